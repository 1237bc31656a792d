// What a key does to the grid: focus moving between cards and "+" places,
// a held card stepping over cells it cannot take, and sizes growing one step,
// a free grid by one line when it must.

#include "ui/pocket/edit/gesture.hpp"

#include <gtest/gtest.h>

#include "edit_fixture.hpp"
#include "ui/pocket/edit/data.hpp"

namespace quenlo::ui::pocket::edit::gesture {
namespace {

using cells::Target;
using testing::grid_cells;

mp::Profile three_cards() {
    return profile_of(testing::small_pocket());  // free 3 x 2: (0,0) (1,0) (0,1)
}

mp::Profile one_wide(mp::GridMode mode, std::uint8_t columns) {
    mp::Profile p = mp::Profile::first("everyday");
    p.mode = mode;
    p.grid = {columns, 2};
    p.slots = {mp::Slot::of(mp::CardId("battery/level"), {columns, 1}, mp::At{0, 0})};
    return p;
}

TEST(EditGesture, KeysActOnTheGridAsTheTableSays) {
    const mp::Profile p = three_cards();
    const mp::Grid g = p.grid;
    const std::vector<Target> plus{Target::cell(2, 0), Target::cell(1, 1), Target::cell(2, 1)};
    const auto card = [](std::size_t s) { return std::optional(Focus::card(s)); };
    struct Case {
        const char* name;
        Intent intent;
        Dir dir;
        std::optional<Focus> focus;
        std::optional<std::size_t> held;
        Act want;
    };
    const std::vector<Case> cases{
        {"no focus: an arrow focuses the top-left place",
         Intent::Step,
         Dir::Down,
         {},
         {},
         acts::FocusOn{Focus::card(0)}},
        {"no focus: Space is not the editor's", Intent::Lift, Dir::Left, {}, {}, acts::Nothing{}},
        {"no focus: Shift-arrow neither", Intent::Grow, Dir::Right, {}, {}, acts::Nothing{}},
        {"no focus: Delete neither", Intent::TakeOut, Dir::Left, {}, {}, acts::Nothing{}},
        {"a focus that matches nothing starts over",
         Intent::Step,
         Dir::Left,
         card(9),
         {},
         acts::FocusOn{Focus::card(0)}},
        {"right of the first card",
         Intent::Step,
         Dir::Right,
         card(0),
         {},
         acts::FocusOn{Focus::card(1)}},
        {"below the first card",
         Intent::Step,
         Dir::Down,
         card(0),
         {},
         acts::FocusOn{Focus::card(2)}},
        {"on to a + place",
         Intent::Step,
         Dir::Right,
         card(1),
         {},
         acts::FocusOn{Focus::spot(Target::cell(2, 0))}},
        {"nothing further left", Intent::Step, Dir::Left, card(0), {}, acts::Nothing{}},
        {"Space lifts the focused card", Intent::Lift, Dir::Left, card(1), {}, acts::Lift{1}},
        {"Delete takes it out", Intent::TakeOut, Dir::Left, card(2), {}, acts::TakeOut{2}},
        {"Space on a + place is not the editor's",
         Intent::Lift,
         Dir::Left,
         Focus::spot(Target::cell(2, 0)),
         {},
         acts::Nothing{}},
        {"a held card moves right, the other making way", Intent::Step, Dir::Right, card(0), 0,
         acts::Move{0, {1, 0}}},
        {"a held card at the edge is blocked", Intent::Step, Dir::Left, card(0), 0,
         acts::Blocked{}},
        {"Space puts the held card down", Intent::Lift, Dir::Left, card(0), 0, acts::PutDown{0}},
        {"Delete takes the held card out", Intent::TakeOut, Dir::Left, {}, 2, acts::TakeOut{2}},
        {"wider: the nearest size that way",
         Intent::Grow,
         Dir::Right,
         card(0),
         {},
         acts::Resize{0, {2, 1}}},
        {"taller", Intent::Grow, Dir::Down, card(0), {}, acts::Resize{0, {1, 2}}},
        {"no narrower than one cell", Intent::Grow, Dir::Left, card(0), {}, acts::Blocked{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(act(c.intent, c.dir, c.focus, c.held, p, g, plus), c.want);
    }
}

TEST(EditGesture, AHeldCardJumpsOverCellsItCannotTake) {
    // A 2 x 1 card in the second row of a 3 x 2 grid whose first row is full
    // of a 3 x 1 card: it can never go up.
    mp::Profile p = mp::Profile::first("everyday");
    p.mode = mp::GridMode::Fixed;
    p.grid = {3, 2};
    p.slots = {mp::Slot::of(mp::CardId("a/a"), {3, 1}, mp::At{0, 0}),
               mp::Slot::of(mp::CardId("b/b"), {1, 1}, mp::At{0, 1})};
    EXPECT_EQ(step_tile(p, 1, Dir::Right, p.grid), (mp::At{1, 1}));
    EXPECT_EQ(step_tile(p, 1, Dir::Left, p.grid), std::nullopt) << "the grid's edge";
    EXPECT_EQ(step_tile(p, 7, Dir::Right, p.grid), std::nullopt) << "a slot that is gone";
}

TEST(EditGesture, FullWidthGrowsOnlyOnAFreeGridWithRoom) {
    const mp::Profile fixed = one_wide(mp::GridMode::Fixed, 3);
    EXPECT_EQ(grow_tile(fixed, 0, Dir::Right, fixed.grid), Act(acts::Blocked{}));
    const mp::Profile free = one_wide(mp::GridMode::Free, 4);
    EXPECT_EQ(grow_tile(free, 0, Dir::Right, free.grid), Act(acts::Resize{0, {5, 1}}));
    const mp::Profile full = one_wide(mp::GridMode::Free, 5);
    EXPECT_EQ(grow_tile(full, 0, Dir::Right, full.grid), Act(acts::Blocked{}));
    EXPECT_EQ(grow_tile(full, 3, Dir::Right, full.grid), Act(acts::Nothing{}));
}

TEST(EditGesture, SizesBreakTiesByTheAllowedOrder) {
    // From 2 x 2 narrower: 1 x 2 keeps the height (1 x 1 would change it).
    EXPECT_EQ(next_size(mp::Tile::Card, {3, 2}, {2, 2}, Dir::Left), (mp::Size{1, 2}));
    // The chat grows from 2 x 2 only to 3 x 2 in a 3 x 2 grid.
    EXPECT_EQ(next_size(mp::Tile::Chat, {3, 2}, {2, 2}, Dir::Right), (mp::Size{3, 2}));
    EXPECT_EQ(next_size(mp::Tile::Chat, {3, 2}, {2, 2}, Dir::Down), std::nullopt);
    // A choice tile is at most 2 x 1.
    EXPECT_EQ(next_size(mp::Tile::Choice, {3, 2}, {2, 1}, Dir::Right), std::nullopt);
    EXPECT_EQ(kind_of(mp::CardId("pocket/choice#3")), mp::Tile::Choice);
    EXPECT_EQ(kind_of(mp::CardId("pocket/chatter")), mp::Tile::Card);
}

TEST(EditGesture, AnEdgeRowOnTopShiftsThePlaces) {
    const mp::Profile p = three_cards();
    const std::vector<Target> plus{Target::top(0), Target::right(1)};
    const std::vector<Place> all = places(p, p.grid, plus);
    ASSERT_EQ(all.size(), 5U);
    EXPECT_EQ(all[0].rect, (mp::place::Span{0, 1, 1, 1})) << "the first card a row lower";
    EXPECT_EQ(all[3].rect, (mp::place::Span{0, 0, 1, 1}));
    EXPECT_EQ(all[4].rect, (mp::place::Span{3, 2, 1, 1}));
    // From the top place, down reaches the first card.
    EXPECT_EQ(act(Intent::Step, Dir::Down, Focus::spot(Target::top(0)), {}, p, p.grid, plus),
              Act(acts::FocusOn{Focus::card(0)}));
}

TEST(EditGesture, LandingsAreTheCellsAPushCanMake) {
    const mp::Profile p = three_cards();
    // The 1 x 1 first card can go anywhere on the 3 x 2 grid.
    EXPECT_EQ(landings(p, 0, {1, 1}, p.grid).size(), 6U);
    // As 3 x 1 only the rows are left, and only where the others can be pushed.
    const auto wide = landings(p, 0, {3, 1}, p.grid);
    EXPECT_EQ(wide, (std::vector<mp::At>{{0, 0}, {0, 1}}));
    // A span bigger than the grid still tries the first cell.
    EXPECT_TRUE(landings(p, 0, {4, 3}, p.grid).empty());
}

TEST(EditGesture, TheGripAsksForWhatThePointerCovers) {
    const cells::Cells c = grid_cells(3, 2);  // row 0 at y 90..170, row 1 at 0..80
    const mp::Grid room{5, 4};
    struct Case {
        const char* name;
        double x, y;
        bool free;
        mp::Size want;
    };
    const std::vector<Case> cases{
        {"inside its own cell", 50, 130, false, {1, 1}},
        {"past 35 % of the next cell", 150, 130, false, {2, 1}},
        {"short of 35 %", 140, 130, false, {1, 1}},
        {"more than 35 % into the next row", 50, 50, false, {1, 2}},
        {"beyond the right edge of a fixed grid", 420, 130, false, {3, 1}},
        {"beyond the right edge of a free grid", 420, 130, true, {4, 1}},
        {"below the bottom of a free grid", 50, -50, true, {1, 3}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(wanted_span(c, 0, 0, k.free, room, k.x, k.y), k.want);
    }
    // A free grid at the room's limit does not grow.
    EXPECT_EQ(wanted_span(grid_cells(5, 2), 0, 0, true, room, 700, 130), (mp::Size{5, 1}));
}

TEST(EditGesture, AnEdgePickerPreviewsTheGrownGrid) {
    const auto top = cells::previewed(3, 2, cells::Kind::Top);
    EXPECT_EQ(top.rows, 3);
    EXPECT_TRUE(top.shifted);
    EXPECT_EQ(top.added, (std::vector<mp::At>{{0, 0}, {1, 0}, {2, 0}}));
    const auto right = cells::previewed(3, 2, cells::Kind::Right);
    EXPECT_EQ(right.columns, 4);
    EXPECT_EQ(right.added, (std::vector<mp::At>{{3, 0}, {3, 1}}));
    EXPECT_TRUE(cells::previewed(3, 2, std::nullopt).added.empty());
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit::gesture
