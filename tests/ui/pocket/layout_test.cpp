// The card grid's arithmetic: rows that collapse or stay, spans that grow
// their last row, the See all row under the grid, the fallback flow, hit
// tests on edges, ranks by distance and heights kept steady.

#include "ui/pocket/layout.hpp"

#include <gtest/gtest.h>

namespace quenlo::ui::pocket::layout {
namespace {

// One call of arrange_grid() and what it has to return. The heights go with the spots by index,
// and so do the expected cards.
struct GridCase {
    const char* name;
    std::vector<Spot> spots;
    std::vector<double> heights;
    std::optional<Size> extra;
    // In order: columns, rows, the row height of 88 and whether the grid is fixed. A fixed grid of
    // 2 rows is 88 + 10 + 88 = 186 high even when empty.
    Grid grid;
    std::vector<Rect> cards;  // y up
    double width;
    double height;
};

TEST(PocketLayout, ArrangesTheGrid) {
    // In the fixed 3 x 2 grid, the card of 60 is stretched to its row's 88 and sits at y 98, above
    // the second row and the gap. In the free grid, the empty middle row loses its gap too: 50 +
    // 10 + 40 = 100. The zero-span card in column 1 makes the grid two columns wide, 196 + 10 +
    // 196 = 402, though the grid asks for none.
    const std::vector<GridCase> cases{
        {"nothing on a free grid", {}, {}, {}, {0, 0, 88, false}, {}, 0, 0},
        {"nothing but the See all row", {}, {}, Size{80, 28}, {0, 0, 88, false}, {}, 80, 28},
        {"an empty fixed grid keeps its rows", {}, {}, {}, {2, 2, 88, true}, {}, 402, 186},
        {"a fixed 3 x 2 grid with one card",
         {{0, 0, 1, 1}},
         {60},
         {},
         {3, 2, 88, true},
         {{0, 98, 196, 88}},
         608,
         186},
        {"an empty row of a free grid collapses",
         {{0, 0, 1, 1}, {0, 2, 1, 1}},
         {50, 40},
         {},
         {1, 3, 88, false},
         {{0, 50, 196, 50}, {0, 0, 196, 40}},
         196,
         100},
        {"a tall card grows its last row",
         {{0, 0, 1, 2}},
         {300},
         {},
         {1, 2, 88, false},
         {{0, 0, 196, 300}},
         196,
         300},
        {"a zero span counts as one cell",
         {{1, 0, 0, 0}},
         {70},
         {},
         {0, 0, 88, false},
         {{206, 0, 196, 70}},
         402,
         70},
        {"the See all row sits one gap under the cards, right-aligned",
         {{0, 0, 2, 1}},
         {80},
         Size{90, 28},
         {2, 1, 88, false},
         {{0, 38, 402, 80}},
         402,
         118},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Arrangement a = arrange_grid(c.spots, c.heights, c.extra, c.grid, 196, 10);
        EXPECT_EQ(a.cards, c.cards);
        EXPECT_DOUBLE_EQ(a.width, c.width);
        EXPECT_DOUBLE_EQ(a.height, c.height);
        if (c.extra) {
            ASSERT_TRUE(a.extra);
            // With y up, 0 is the bottom of the grid. In the last case the row starts at x 402 -
            // 90 = 312 and the card above it at y 28 + 10 = 38.
            EXPECT_EQ(*a.extra,
                      (Rect{c.width - c.extra->width, 0, c.extra->width, c.extra->height}));
        }
    }
}

TEST(PocketLayout, ATallCardsLastRowTakesTheExcess) {
    // Beside a 1 x 2 card of 300, the second row's card of 40 lies 202 high.
    const std::vector<Spot> spots{{0, 0, 1, 2}, {1, 0, 1, 1}, {1, 1, 1, 1}};
    const std::vector<double> heights{300, 88, 40};
    const Arrangement a = arrange_grid(spots, heights, {}, {2, 2, 88, false}, 196, 10);
    ASSERT_EQ(a.cards.size(), 3u);
    // The first row keeps its 88 and the gap takes 10, which leaves 300 - 98 = 202 for the second
    // row. Its card fills that height although it asked for 40.
    EXPECT_DOUBLE_EQ(a.cards[2].height, 202);
    EXPECT_DOUBLE_EQ(a.height, 300);
}

TEST(PocketLayout, FlowsInTwoColumns) {
    EXPECT_EQ(flow(0), std::vector<Spot>{});
    // A card left alone on the last row spans both columns, as the third of three does, but a
    // single card keeps to one.
    EXPECT_EQ(flow(1), (std::vector<Spot>{{0, 0, 1, 1}}));
    EXPECT_EQ(flow(3), (std::vector<Spot>{{0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 2, 1}}));
    EXPECT_EQ(flow(4), (std::vector<Spot>{{0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}}));
}

TEST(PocketLayout, HitsAndRanks) {
    const std::vector<Rect> rects{{0, 0, 10, 10}, {20, 0, 10, 10}, {-20, 0, 10, 10}};
    // A point on an edge or a corner counts as inside; (15, 5) misses because it lies in the gap
    // between x 10 and x 20.
    EXPECT_TRUE(over(rects, 10, 10));
    EXPECT_TRUE(over(rects, 20, 0));
    EXPECT_FALSE(over(rects, 15, 5));
    EXPECT_FALSE(over({}, 0, 0));
    // The two side ones lie as far from the middle one: index order decides.
    EXPECT_EQ(ranks(rects, 5, 5), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(ranks(rects, 30, 5), (std::vector<std::size_t>{1, 0, 2}));
}

TEST(PocketLayout, HeightsStaySteadyWhileTheKeyStays) {
    Heights memory;
    const std::vector<HeightKey> keys{{"battery", "card", 196}, {"disk", "card", 196}};
    std::vector<double> first{80, 60};
    // The first call finds an empty memory and fills it with 80 and 60 under their keys.
    steady(first, keys, memory);
    std::vector<double> shorter{70, 90};
    // steady() changes the heights in place, and none falls below the one remembered for its key:
    // 70 goes back up to 80, while 90 passes the remembered 60 and stands.
    EXPECT_DOUBLE_EQ(steady(shorter, keys, memory), 90);
    EXPECT_EQ(shorter, (std::vector<double>{80, 90}));
    // At another width the card is measured afresh; the gone key is forgotten.
    const std::vector<HeightKey> wider{{"battery", "card", 402}};
    std::vector<double> again{50};
    steady(again, wider, memory);
    EXPECT_EQ(again, std::vector<double>{50});
    // The memory keeps only the keys of the latest call, so the entries at width 196 are gone.
    EXPECT_EQ(memory.size(), 1u);
    std::vector<double> none{10};
    // There may be fewer keys than heights: a height without a key is left as it is.
    steady(none, {}, memory);
    EXPECT_TRUE(memory.empty());
    EXPECT_EQ(none, std::vector<double>{10});
}

}  // namespace
}  // namespace quenlo::ui::pocket::layout
