// The more part laid out in a card: how many columns a frame holds, wider
// columns for fewer blocks, cuts at a frame's bottom, nothing redone for the
// same frame and blocks, what fitting asks, and a big card growing for it.

#include "ui/pocket/more/more_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/pocket/blocks/block_view.hpp"
#include "ui/pocket/blocks/meters.hpp"
#include "ui/pocket/blocks_fixture.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/card/more_part.hpp"
#include "ui/pocket/card/rows.hpp"
#include "ui/pocket/more/read_only.hpp"

namespace quenlo::ui::pocket::more {
namespace {

namespace block = module::ui::block;
using module::ui::Block;

block::Meters meters(std::size_t n) {
    block::Meters m;
    for (std::size_t i = 0; i < n; ++i) {
        m.meters.push_back({"Memory", std::to_string(i) + " %", "", 0.5f, 1, 0, 0});
    }
    return m;
}

class MoreViewTest : public test_support::BlocksTest {
  protected:
    void TearDown() override {
        more_.reset();
        BlocksTest::TearDown();
    }
    MoreView& more(std::vector<Block> blocks) {
        more_ = std::make_unique<MoreView>(column_);
        more_->view()->show();
        more_->set_blocks(std::move(blocks));
        return *more_;
    }
    // The frames of the shown views, in the part's coordinates.
    [[nodiscard]] std::vector<QRectF> frames() const {
        std::vector<QRectF> out;
        for (const auto& [index, view] : more_->laid()->placed) {
            out.push_back(view.view()->frame());
        }
        return out;
    }

    std::unique_ptr<MoreView> more_;
};

TEST(MoreColumns, AColumnIsAtLeast170PointsWide) {
    const std::pair<double, std::size_t> cases[] = {
        {0, 0}, {170, 1}, {351, 1}, {352, 2}, {533, 2}, {534, 3}, {900, 5},
    };
    for (const auto& [width, columns] : cases) {
        EXPECT_EQ(columns_in(width), columns) << width;
    }
}

TEST_F(MoreViewTest, SplitMetersFlowDownTheColumnsSideBySide) {
    MoreView& view = more({meters(6)});
    view.place({0, 0, 700, 400}, 3);
    const Laid& laid = *view.laid();
    // Three columns of 225 points: narrow, so one meter a block.
    EXPECT_EQ(laid.columns, 3u);
    ASSERT_EQ(laid.blocks.size(), 6u);
    const auto f = frames();
    ASSERT_EQ(f.size(), 6u);
    const double tile = f[0].height();
    const std::vector<QPointF> expected = {{0, 0},           {0, tile + 12}, {237, 0},
                                           {237, tile + 12}, {474, 0},       {474, tile + 12}};
    for (std::size_t i = 0; i < f.size(); ++i) {
        EXPECT_EQ(f[i].topLeft(), expected[i]) << i;
        EXPECT_EQ(f[i].width(), 225) << i;
    }
}

TEST_F(MoreViewTest, FewerBlocksThanColumnsWidenTheColumns) {
    MoreView& view = more({meters(1), meters(1)});
    view.place({0, 0, 700, 400}, 3);
    EXPECT_EQ(view.laid()->columns, 2u);
    const auto f = frames();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].width(), 344);
    EXPECT_EQ(f[1].x(), 356);
    // One column allowed: both in it, 12 points apart.
    view.place({0, 0, 700, 400}, 1);
    const auto one = frames();
    EXPECT_EQ(one[1].y(), one[0].bottom() + 12);
    EXPECT_EQ(one[0].width(), 700);
}

TEST_F(MoreViewTest, TheFrameCutsABlockAtARowOfTiles) {
    MoreView& view = more({meters(6)});
    view.place({0, 0, 340, 2000}, 1);
    const auto* whole = view.laid()->placed[0].second.as<blocks::MetersBlock>();
    ASSERT_NE(whole, nullptr);
    const auto ends = whole->line_ends();
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(wanted({meters(6)}, 1, 340), ends[2]);
    // Room for two rows and a little more: two rows shown.
    view.place(QRectF(0, 0, 340, ends[1] + 10), 1);
    ASSERT_EQ(view.laid()->placed.size(), 1u);
    EXPECT_EQ(view.laid()->fitted[0].lines, 2u);
    const auto* cut = view.laid()->placed[0].second.as<blocks::MetersBlock>();
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->tiles().size(), 4u);
    // Not even one row: nothing.
    view.place(QRectF(0, 0, 340, ends[0] - 1), 1);
    EXPECT_TRUE(view.laid()->placed.empty());
}

TEST_F(MoreViewTest, TheSameFrameAndBlocksKeepTheViews) {
    MoreView& view = more({meters(2), meters(3)});
    view.place({0, 0, 340, 600}, 1);
    const auto shown = [&] {
        std::vector<blocks::BlockView*> out;
        for (const auto& [index, v] : view.laid()->placed) {
            out.push_back(v.view());
        }
        return out;
    };
    const auto before = shown();
    view.set_blocks({meters(2), meters(3)});
    view.place({0, 0, 340, 600}, 1);
    EXPECT_EQ(shown(), before);
    // New values in blocks of the same shapes show in the same views.
    block::Meters changed = meters(3);
    changed.meters[0].value = "99 %";
    view.set_blocks({meters(2), changed});
    view.place({0, 0, 340, 600}, 1);
    EXPECT_EQ(shown(), before);
    const auto* tiles = view.laid()->placed[1].second.as<blocks::MetersBlock>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->tiles()[0]->value.text(), "99 %");
    // One meter more is another shape: new views.
    view.set_blocks({meters(2), meters(4)});
    view.place({0, 0, 340, 600}, 1);
    EXPECT_NE(shown()[1], before[1]);
    // A new frame lays them out again.
    view.place({0, 0, 360, 600}, 1);
    EXPECT_EQ(view.laid()->width, 360);
    EXPECT_EQ(frames()[0].width(), 360);
}

TEST_F(MoreViewTest, RowsFlowIntoTheNextColumnAndAHeadingStaysWithItsBlock) {
    block::Rows rows;
    for (int i = 0; i < 6; ++i) {
        module::ui::Row row;
        row.text = "Row " + std::to_string(i);
        row.key = {"row", static_cast<std::uint32_t>(i)};
        rows.rows.push_back(std::move(row));
    }
    MoreView& view = more({block::Heading{"Recent"}, rows});
    view.place({0, 0, 400, 1000}, 2);
    const Laid& laid = *view.laid();
    EXPECT_EQ(laid.columns, 2u);
    ASSERT_EQ(laid.blocks.size(), 7u);  // the heading and one block a row
    const auto f = frames();
    ASSERT_EQ(f.size(), 7u);
    // The heading and the first row share the first column, 4 points apart.
    EXPECT_EQ(f[1].x(), 0);
    EXPECT_EQ(f[1].y(), f[0].bottom() + 4);
    EXPECT_EQ(f[2].y(), f[1].bottom() + 12);
    // The rows go on in the second column from its top.
    const auto second = std::find_if(f.begin(), f.end(), [](const QRectF& r) { return r.x() > 0; });
    ASSERT_NE(second, f.end());
    EXPECT_EQ(second->x(), 194 + 12);
    EXPECT_EQ(second->y(), 0);
    EXPECT_EQ(laid.fitted.back().column, 1u);
}

TEST_F(MoreViewTest, ControlsAloneShowNothing) {
    const std::vector<Block> controls = {block::Toggle{}, block::Choice{}, block::Actions{}};
    EXPECT_EQ(wanted(controls, 1, 300), 0);
    MoreView& view = more(controls);
    view.place({0, 0, 300, 300}, 1);
    EXPECT_TRUE(view.laid()->placed.empty());
}

TEST_F(MoreViewTest, ABigCardGrowsForItsMorePartAsMeasuredWithoutAView) {
    module::ui::Card c;
    c.title = "System";
    c.value = "12 %";
    c.key = {"card", 0};
    CardLook look;
    look.columns = 2;
    look.rows = 2;
    const std::vector<Block> blocks = {meters(4)};
    card::CardView view(column_, "system", c, look, false, 0, {});
    const double plain = view.fit(402);
    view.set_more(blocks);
    const double grown = view.fit(402);
    const double e = wanted(blocks, 1, 402 - 32);
    ASSERT_GT(e, 0);
    EXPECT_EQ(grown, std::ceil(plain + 12 + std::min(e, card::MOST)));
    EXPECT_EQ(card::height_with(c, look, false, blocks, 402), grown);
    // Placed in that height, the part shows every meter under the face.
    view.pebble()->set_frame({0, 0, 402, grown});
    view.place();
    ASSERT_NE(view.more(), nullptr);
    ASSERT_EQ(view.more()->laid()->placed.size(), 1u);
    EXPECT_EQ(view.more()->laid()->fitted[0].lines, 2u);
    // A one-cell card takes no more part.
    CardLook small;
    card::CardView one(column_, "system", c, small, false, 1, {});
    one.set_more(blocks);
    EXPECT_EQ(one.more(), nullptr);
    EXPECT_EQ(card::height_with(c, small, false, blocks, 196),
              card::height_of(c, small, false, 196));
}

}  // namespace
}  // namespace quenlo::ui::pocket::more
