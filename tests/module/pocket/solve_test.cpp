/*
 * Checks how a profile laid out for one grid is solved for the room at hand and the cards on
 * offer. Profiles built with the fixture helpers go through solve, whose result sorts slots into
 * placed, left out and absent and lists the open cells; the placed ones are compared as short
 * texts. The later tests cover refitting a profile to a smaller room, the final spans of the
 * placed cards, and stepping from one span to another.
 */
#include "module/pocket/solve.hpp"

#include <gtest/gtest.h>

#include "pocket_fixture.hpp"

namespace quenlo::module::pocket::solve {
namespace {

using testing::at;
using testing::cell;
using testing::grid;
using testing::loose;
using testing::urgent;

// The order of the list matters, since choice tiles pick in offered order. Urgencies are narrowed
// to a byte, so they must stay within 0 to 255.
std::vector<Offered> offer(std::initializer_list<std::pair<const char*, int>> cards) {
    std::vector<Offered> out;
    for (const auto& [id, urgency] : cards) {
        out.push_back({CardId(id), static_cast<std::uint8_t>(urgency)});
    }
    return out;
}

// "card@column,row" for each placed entry, in order.
std::vector<std::string> shown(const std::vector<Placed>& placed) {
    std::vector<std::string> out;
    for (const Placed& p : placed) {
        out.push_back(p.card.text + "@" + std::to_string(p.at.column) + "," +
                      std::to_string(p.at.row));
    }
    return out;
}

using Strings = std::vector<std::string>;

TEST(SolvedGridTest, FewerColumnsGetMoreRows) {
    // The ten cells of a 5x2 profile need 4 rows in 3 columns, but stop at 2 when the room has no
    // more. A larger room adds nothing: 2x2 in 5x4 stays 2x2. A stored 0x9 is bounded to 1x4, and
    // a room without columns gives 0 columns while the rows stay.
    const struct {
        Grid profile;
        Grid room;
        Grid solved;
    } cases[] = {
        {{5, 2}, {3, 4}, {3, 4}}, {{5, 2}, {3, 2}, {3, 2}}, {{2, 2}, {5, 4}, {2, 2}},
        {{4, 1}, {2, 4}, {2, 2}}, {{0, 9}, {5, 4}, {1, 4}}, {{3, 3}, {0, 4}, {0, 3}},
        {{2, 2}, {1, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.profile << " in " << c.room);
        Profile p;
        p.grid = c.profile;
        EXPECT_EQ(solved_grid(p, c.room), c.solved);
    }
}

TEST(SolveTest, NarrowRoomsKeepReadingOrder) {
    const Profile p =
        grid(4, 1, {at("a/a", 0, 0), at("b/b", 1, 0), at("c/c", 2, 0), at("d/d", 3, 0)});
    const auto offered = offer({{"a/a", 0}, {"b/b", 0}, {"c/c", 0}, {"d/d", 0}});
    const Solved s = solve(p, 2, 4, offered, false, false);
    EXPECT_EQ(s.columns, 2);
    EXPECT_EQ(s.rows, 2);
    // Reading index i lands at column i % 2, row i / 2: c/c has index 2 and goes from 2,0 to 0,1.
    EXPECT_EQ(shown(s.placed), (Strings{"a/a@0,0", "b/b@1,0", "c/c@0,1", "d/d@1,1"}));
    EXPECT_TRUE(s.left_out.empty());
    EXPECT_TRUE(s.open.empty());
}

TEST(SolveTest, CardsBeyondTheRoomAreLeftOutInSlotOrder) {
    std::vector<Slot> slots;
    // The ten cards fill the 5x2 grid row by row, so slot index and reading order agree; m/c7 sits
    // at 2,1.
    for (int i = 0; i < 10; ++i)
        slots.push_back(at("m/c" + std::to_string(i), i % 5, i / 5));
    slots.push_back(at("pocket/choice", 4, 1));  // overlaps m/c9: a tile without room is not told
    const Profile p = grid(5, 2, slots);
    std::vector<Offered> offered;
    for (int i = 0; i < 10; ++i)
        offered.push_back({CardId("m/c" + std::to_string(i)), 0});

    // 3x4 has 12 cells for ten cards. The choice tile adds no eleventh entry, because every
    // offered card already has a slot of its own.
    const Solved tall = solve(p, 3, 4, offered, false, false);
    EXPECT_EQ(tall.columns, 3);
    EXPECT_EQ(tall.rows, 4);
    EXPECT_EQ(tall.placed.size(), 10u);

    // Six cells take slots 0 to 5, which leaves 6 to 9 without room.
    const Solved small = solve(p, 3, 2, offered, false, false);
    EXPECT_EQ(small.placed.size(), 6u);
    ASSERT_EQ(small.left_out.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(small.left_out[i].why, LeftOut::NoRoom);
        EXPECT_EQ(small.left_out[i].slot, 6 + i);
    }
    // Every card slot is placed or left out, never both.
    EXPECT_EQ(small.placed.size() + small.left_out.size(), 10u);
}

TEST(SolveTest, AbsentCards) {
    const Profile p = grid(2, 1, {at("a/a", 0, 0), at("gone/gone", 1, 0)});
    const auto offered = offer({{"a/a", 0}});
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing);
        const Solved s = solve(p, 5, 4, offered, false, editing);
        ASSERT_EQ(s.left_out.size(), 1u);
        EXPECT_EQ(s.left_out[0].why, LeftOut::Absent);
        EXPECT_EQ(s.left_out[0].slot, 1u);
        EXPECT_EQ(shown(s.absent), (Strings{"gone/gone@1,0"}));
        EXPECT_TRUE(s.free.empty()) << "an absent card covers its cells";
        // Outside editing the cell of the absent card is listed as open; while editing it is
        // reported through absent alone.
        EXPECT_EQ(s.open.empty(), editing);
    }
}

TEST(SolveTest, ChoiceTilesPickInOfferedOrder) {
    const auto offered = offer({{"a/a", 0}, {"b/b", 0}, {"c/c", 0}});
    // a/a has its own slot, so the tiles pass over it: the first picks b/b and the second c/c.
    const Profile two =
        grid(3, 1, {at("a/a", 0, 0), at("pocket/choice", 1, 0), at("pocket/choice#1", 2, 0)});
    EXPECT_EQ(shown(solve(two, 5, 4, offered, false, false).placed),
              (Strings{"a/a@0,0", "b/b@1,0", "c/c@2,0"}));

    const Profile three = grid(4, 1,
                               {at("a/a", 0, 0), at("pocket/choice", 1, 0),
                                at("pocket/choice#1", 2, 0), at("pocket/choice#2", 3, 0)});
    // Three tiles share two cards, so the tile at 3,0 stays empty. It is an open cell when shown,
    // but an absent entry marked as picked while editing.
    const Solved shown_only = solve(three, 5, 4, offered, false, false);
    EXPECT_EQ(shown_only.placed.size(), 3u);
    EXPECT_EQ(shown_only.open, (std::vector<At>{cell(3, 0)}));
    EXPECT_TRUE(shown_only.absent.empty());
    const Solved editing = solve(three, 5, 4, offered, false, true);
    EXPECT_TRUE(editing.open.empty());
    ASSERT_EQ(editing.absent.size(), 1u);
    EXPECT_TRUE(editing.absent[0].picked);
    EXPECT_EQ(editing.absent[0].card, CardId("pocket/choice#2"));
    EXPECT_EQ(editing.absent[0].slot, 3u);
    EXPECT_TRUE(editing.placed[1].picked);
    EXPECT_EQ(editing.placed[1].slot, 1u);

    // With nothing offered, no tile picks.
    EXPECT_TRUE(solve(two, 5, 4, {}, false, false).placed.empty());
}

TEST(SolveTest, TheUrgentTile) {
    // The profile's urgency is the bar a card has to reach: with a bar of 2, c/c at 2 takes the
    // only-urgent tile, with a bar of 3 it does not. The last two cases differ in only_urgent
    // alone. An only-urgent tile shows b/b, the first pressing card after x/x. A tile that also
    // takes ordinary cards ends up with c/c, as if x/x and b/b had been picked first and the
    // pressing card still left over then took the urgent tile.
    const struct {
        const char* name;
        std::uint8_t urgency;
        std::vector<Offered> offered;
        bool only_urgent;
        Strings placed;
    } cases[] = {
        {"a pressing card goes to the urgent tile",
         2,
         offer({{"b/b", 1}, {"d/d", 1}, {"c/c", 3}}),
         false,
         {"b/b@0,0", "c/c@1,0"}},
        {"a card picked already is not taken back",
         2,
         offer({{"c/c", 3}, {"b/b", 1}}),
         false,
         {"c/c@0,0", "b/b@1,0"}},
        {"an only-urgent tile without a pressing card stays empty",
         3,
         offer({{"b/b", 1}, {"c/c", 2}}),
         true,
         {"b/b@0,0"}},
        {"an only-urgent tile takes a pressing card",
         2,
         offer({{"b/b", 1}, {"c/c", 2}}),
         true,
         {"b/b@0,0", "c/c@1,0"}},
        {"on equal urgency the first offered wins",
         1,
         offer({{"x/x", 0}, {"b/b", 2}, {"c/c", 2}}),
         true,
         {"x/x@0,0", "b/b@1,0"}},
        {"the urgent tile may take a card an ordinary tile would have shown",
         1,
         offer({{"x/x", 0}, {"b/b", 2}, {"c/c", 2}}),
         false,
         {"x/x@0,0", "c/c@1,0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Profile p = grid(
            2, 1, {at("pocket/choice", 0, 0), urgent(at("pocket/choice#1", 1, 0), c.only_urgent)});
        p.urgency = c.urgency;
        EXPECT_EQ(shown(solve(p, 5, 4, c.offered, false, false).placed), c.placed);
    }
}

TEST(SolveTest, ChatCollapsesWithoutTalk) {
    const Profile p =
        grid(3, 2, {at("pocket/chat", 0, 0, 2, 2), at("a/a", 2, 0), at("b/b", 2, 1), loose("c/c")});
    const auto offered = offer({{"a/a", 0}, {"b/b", 0}, {"c/c", 0}});
    // Without the chat, a/a and b/b move to column 0 of their own rows, and c/c, which has no
    // cell, takes the gap at 1,0. Placed entries come in reading order, so c/c stands before b/b
    // although its slot is last.
    const Solved quiet = solve(p, 3, 2, offered, false, false);
    EXPECT_FALSE(quiet.chat);
    EXPECT_EQ(shown(quiet.placed), (Strings{"a/a@0,0", "c/c@1,0", "b/b@0,1"}));
    EXPECT_TRUE(quiet.left_out.empty()) << "the card left out before finds room";

    // Talk or editing alone is enough to keep the chat. Its 2x2 cells and the two cards fill the
    // 3x2 grid, so c/c has no room.
    for (const auto& [talk, editing] : {std::pair{true, false}, std::pair{false, true}}) {
        SCOPED_TRACE(::testing::Message() << talk << editing);
        const Solved s = solve(p, 3, 2, offered, talk, editing);
        ASSERT_TRUE(s.chat);
        EXPECT_EQ(*s.chat, (place::Span{0, 0, 2, 2}));
        EXPECT_EQ(s.columns, 3);
        ASSERT_EQ(s.left_out.size(), 1u);
        EXPECT_EQ(s.left_out[0].card, CardId("c/c"));
        EXPECT_EQ(s.left_out[0].why, LeftOut::NoRoom);
    }
}

TEST(SolveTest, TheProfileIsNotChanged) {
    // b/b overlaps a/a and the room used below is a single cell, so this layout cannot be solved
    // as it stands.
    const Profile p = grid(3, 1, {at("a/a", 2, 0), at("b/b", 0, 0, 3, 1)});
    const Profile copy = p;  // NOLINT(performance-unnecessary-copy-initialization): kept to compare
    (void)solve(p, 1, 1, offer({{"a/a", 0}}), false, false);
    EXPECT_EQ(p, copy);
    // A room of 0x0 is accepted. Both slots are reported as left out, including b/b, which is not
    // offered either.
    const Solved nothing = solve(p, 0, 0, offer({{"a/a", 0}}), false, false);
    EXPECT_TRUE(nothing.placed.empty());
    EXPECT_EQ(nothing.left_out.size(), 2u);
}

TEST(FitToTest, Cases) {
    const Profile five = grid(5, 2, {at("a/a", 0, 0), at("b/b", 4, 0), at("c/c", 0, 1, 5, 1)});
    // No value means the profile fits already, also when its rows match the room exactly.
    EXPECT_FALSE(fit_to(five, 5, 4));
    EXPECT_FALSE(fit_to(five, 5, 2));
    const auto fitted = fit_to(five, 3, 4);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->grid, (Grid{3, 4}));
    ASSERT_EQ(fitted->slots.size(), 3u);
    EXPECT_EQ(fitted->slots[1].at, cell(1, 1)) << "b keeps its reading order: index 4 in 3 columns";
    // c/c started at reading index 5, which is 2,1 in 3 columns. One column is left there, so its
    // width goes from 5 to 1.
    EXPECT_EQ(fitted->slots[2].at, cell(2, 1)) << "c shrinks to fit after b";
    EXPECT_EQ(fitted->slots[2].size, (Size{1, 1}));
    const auto tight = fit_to(five, 2, 1);
    ASSERT_TRUE(tight);
    EXPECT_EQ(tight->grid, (Grid{2, 1}));
    ASSERT_EQ(tight->slots.size(), 3u);
    // Index 4 in 2 columns would be 0,2, outside the single row, so b/b takes the free cell 1,0.
    EXPECT_EQ(tight->slots[1].at, cell(1, 0));
    EXPECT_FALSE(tight->slots[2].at) << "c finds no room and keeps everything but its cell";
    EXPECT_EQ(tight->slots[2].size, (Size{5, 1}));
    // An unclamped stored grid always refits.
    const auto wild = fit_to(grid(9, 9, {}), 5, 4);
    ASSERT_TRUE(wild);
    EXPECT_EQ(wild->grid, (Grid{5, 4}));
}

TEST(SpotsTest, LoneLastCardFillsItsRow) {
    const Profile p =
        grid(2, 2, {at("a/a", 0, 0), at("b/b", 1, 0), at("c/c", 0, 1), at("pocket/choice", 1, 1)});
    const auto offered = offer({{"a/a", 0}, {"b/b", 0}, {"c/c", 0}});
    // The tile at 1,1 finds no card, because all three have their own slots. c/c, last and alone
    // in its row, is widened over that cell.
    const auto spots = solve(p, 5, 4, offered, false, false).spots();
    ASSERT_EQ(spots.size(), 3u);
    EXPECT_EQ(spots[2], (place::Span{0, 1, 2, 1}));
    EXPECT_EQ(spots[0], (place::Span{0, 0, 1, 1}));

    // Without a tile the cell at 1,1 is merely unused and c/c keeps its width. The same holds
    // while editing, where the empty tile still counts.
    const Profile bare = grid(2, 2, {at("a/a", 0, 0), at("b/b", 1, 0), at("c/c", 0, 1)});
    EXPECT_EQ(solve(bare, 5, 4, offered, false, false).spots()[2], (place::Span{0, 1, 1, 1}));
    EXPECT_EQ(solve(p, 5, 4, offered, false, true).spots()[2], (place::Span{0, 1, 1, 1}));
}

TEST(StepSpansTest, Directions) {
    // Two single cells above one span two columns wide. Going up from span 2, both are equally
    // near and 0 wins. Index 3 names no span and gives no step.
    const std::vector<place::Span> spans{{0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 2, 1}};
    const struct {
        std::size_t from;
        Direction direction;
        std::optional<std::size_t> to;
    } cases[] = {
        {0, Direction::Right, 1},
        {0, Direction::Down, 2},
        {2, Direction::Up, 0},
        {1, Direction::Right, std::nullopt},
        {1, Direction::Left, 0},
        {1, Direction::Down, 2},
        {0, Direction::Up, std::nullopt},
        {3, Direction::Up, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " " << int(c.direction));
        EXPECT_EQ(step_spans(spans, c.from, c.direction), c.to);
    }
    // Overlap beats distance; then the smaller gap; then the smaller offset.
    const std::vector<place::Span> far{{0, 0, 1, 1}, {1, 1, 1, 1}, {3, 0, 1, 1}, {2, 0, 1, 2}};
    // Span 1 begins right beside span 0 but one row below, so it loses. Spans 2 and 3 share row 0
    // with gaps of 2 and 1 columns, and 3 wins.
    EXPECT_EQ(step_spans(far, 0, Direction::Right), 3u);
}

}  // namespace
}  // namespace quenlo::module::pocket::solve
