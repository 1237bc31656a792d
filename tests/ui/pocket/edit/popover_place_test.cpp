// Where the editor's popovers go, and when a wish for one changes nothing
// or the open one may stay.

#include <gtest/gtest.h>

#include "edit_fixture.hpp"
#include "ui/pocket/edit/popover/picking.hpp"
#include "ui/pocket/edit/popover/placement.hpp"
#include "ui/pocket/edit/popover/wanted.hpp"

namespace quenlo::ui::pocket::edit::popover {
namespace {

namespace mp = module::pocket;

TEST(PopoverPlacement, ABubbleOpensWhereThereIsRoom) {
    struct Case {
        const char* name;
        QRectF anchor;
        double width;
        double height;
        Side side;
        QSizeF limit;
    };
    const std::vector<Case> cases{
        {"right of a card with room", {20, 20, 100, 80}, 700, 400, Side::Right, {320, 400}},
        {"left when the right is short", {400, 20, 100, 80}, 560, 400, Side::Left, {320, 400}},
        {"below when the sides are short", {100, 20, 200, 80}, 400, 400, Side::Below, {320, 288}},
        {"above when it has more", {100, 300, 200, 80}, 400, 400, Side::Above, {320, 288}},
        {"the roomier side at its own width", {10, 10, 100, 80}, 420, 200, Side::Right, {298, 200}},
        // The last column of a narrow editor: less than 160 above and below,
        // less than 280 either side.
        {"the roomier side at the full limit",
         {230, 10, 100, 80},
         340,
         150,
         Side::Left,
         {320, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BubbleRoom room = bubble_room(c.anchor, c.width, c.height);
        EXPECT_EQ(room.side, c.side);
        EXPECT_EQ(room.limit, c.limit);
    }
}

TEST(PopoverPlacement, ABubbleIsAlignedToItsCardThenClampedIntoTheEditor) {
    const auto fit = [](QSizeF limit) { return QSizeF(std::min(limit.width(), 300.0), 120); };
    // Right: bottoms aligned.
    EXPECT_EQ(place_bubble({20, 100, 100, 80}, 700, 400, fit), QRectF(132, 60, 300, 120));
    // Below: centred under the card.
    EXPECT_EQ(place_bubble({100, 20, 200, 80}, 400, 400, fit), QRectF(50, 112, 300, 120));
    // Narrow: opens left at the full limit, then clamped to the editor's left edge.
    EXPECT_EQ(place_bubble({230, 10, 100, 80}, 340, 150, fit), QRectF(0, 0, 300, 120));
}

TEST(PopoverPlacement, TheGridPopoverHangsUnderTheBarAtItsTool) {
    // Its top on the backdrop's top, just under the bar, at the tool's x.
    EXPECT_EQ(place_grid(40, 90, {280, 200}, 600), QRectF(40, 90, 280, 200));
    // Past the right edge it moves left; taller than the room below, it
    // still leaves the bar alone and reaches past the editor's height.
    EXPECT_EQ(place_grid(400, 90, {280, 500}, 600), QRectF(320, 90, 280, 500));
    // Wider than the editor: from its left edge.
    EXPECT_EQ(place_grid(40, 90.4, {700, 100}, 600), QRectF(0, 90, 700, 100));
}

TEST(PopoverPlacement, ClampsAndRoundsHalfAwayFromZero) {
    EXPECT_EQ(clamped({10.5, 20.5}, {100, 100}, 600, 400), QRectF(11, 21, 100, 100));
    EXPECT_EQ(clamped({-30, -4}, {100, 100}, 600, 400), QRectF(0, 0, 100, 100));
    EXPECT_EQ(clamped({580, 390}, {100, 100}, 600, 400), QRectF(500, 300, 100, 100));
    EXPECT_DOUBLE_EQ(width_limit(600), 320);
    EXPECT_DOUBLE_EQ(width_limit(200), 184);
}

TEST(PopoverWish, ChangesNothingOnlyForTheSamePopover) {
    const Target cell{Target::Kind::Cell, 1, 2};
    const Target other_row{Target::Kind::Cell, 1, 3};
    const Target top{Target::Kind::Top, 1, 2};
    const Target top_other_second{Target::Kind::Top, 1, 9};
    struct Case {
        const char* name;
        std::optional<Wanted> now;
        std::optional<Wanted> next;
        bool nothing;
    };
    const std::vector<Case> cases{
        {"none and none", {}, {}, true},
        {"none to the grid", {}, Wanted::grid(), false},
        {"the grid to none", Wanted::grid(), {}, false},
        {"the grid again", Wanted::grid(), Wanted::grid(), true},
        {"the keys again", Wanted::keys(), Wanted::keys(), true},
        {"the grid to the keys", Wanted::grid(), Wanted::keys(), false},
        {"the same card's bubble", Wanted::bubble(2), Wanted::bubble(2), true},
        {"another card's bubble", Wanted::bubble(2), Wanted::bubble(3), false},
        {"the ask field's bubble", Wanted::bubble(ASK_FIELD_SLOT), Wanted::bubble(ASK_FIELD_SLOT),
         true},
        {"the picker at the same cell", Wanted::picker(cell), Wanted::picker(cell), true},
        {"the picker at another row", Wanted::picker(cell), Wanted::picker(other_row), false},
        {"a cell and the top edge differ", Wanted::picker(cell), Wanted::picker(top), false},
        {"the edges compare their first byte only", Wanted::picker(top),
         Wanted::picker(top_other_second), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(changes_nothing(c.now, c.next), c.nothing);
    }
}

TEST(PopoverWish, TheToolsToggleTheirPopover) {
    EXPECT_FALSE(toggled(Wanted::grid(), Wanted::grid()).has_value());
    const auto keys = toggled(Wanted::grid(), Wanted::keys());
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(keys->kind, PopKind::Keys);
    EXPECT_EQ(toggled(std::nullopt, Wanted::grid())->kind, PopKind::Grid);
}

TEST(PopoverWish, TheOpenViewStaysWhileItShowsTheSamePocket) {
    const mp::Pocket pocket;
    mp::Pocket changed = pocket;
    changed.profiles[0].grid = {4, 3};
    const BuiltFor grid{Wanted::grid(), 0, pocket};
    const BuiltFor picker{Wanted::picker({Target::Kind::Cell, 0, 0}), 0, pocket};
    EXPECT_EQ(keep_or_rebuild(std::nullopt, Wanted::grid(), 0, pocket), Keep::Rebuild);
    EXPECT_EQ(keep_or_rebuild(grid, Wanted::grid(), 0, pocket), Keep::Stay);
    EXPECT_EQ(keep_or_rebuild(grid, Wanted::grid(), 0, changed), Keep::Rebuild);
    EXPECT_EQ(keep_or_rebuild(grid, Wanted::keys(), 0, pocket), Keep::Rebuild);
    EXPECT_EQ(keep_or_rebuild(grid, Wanted::grid(), 1, pocket), Keep::Rebuild);
    // The picker takes new data in place.
    EXPECT_EQ(keep_or_rebuild(picker, picker.wanted, 0, changed), Keep::Update);
    EXPECT_EQ(keep_or_rebuild(picker, Wanted::picker({Target::Kind::Cell, 0, 1}), 0, pocket),
              Keep::Rebuild);
}

TEST(PopoverWish, ThePickerAddsAtItsTargetsCell) {
    EXPECT_EQ((Target{Target::Kind::Cell, 2, 1}.cell(3)), (mp::At{2, 1}));
    EXPECT_EQ((Target{Target::Kind::Top, 2, 0}.cell(3)), (mp::At{2, 0}));
    EXPECT_EQ((Target{Target::Kind::Right, 1, 0}.cell(3)), (mp::At{3, 1}));
}

TEST(PopoverPick, PutsThePickAtThePlaceOrTurnsTheAskFieldOn) {
    using E = mp::edit::PocketEdit;
    using mp::place::Grow;
    EditData data = testing::small_pocket();
    mp::Profile& p = data.pocket.profiles[0];
    const mp::CardId radio("radio/station");
    const Target cell{Target::Kind::Cell, 2, 1};
    const Target top{Target::Kind::Top, 1, 0};
    const Target right{Target::Kind::Right, 1, 0};
    const mp::Grid room{5, 4};
    EXPECT_EQ(pick_edit(data, cell, Picked::Card, radio),
              E(E::Put{0, radio, {2, 1}, room, Grow::None}));
    EXPECT_EQ(pick_edit(data, top, Picked::Choice),
              E(E::Put{0, mp::CardId("pocket/choice"), {1, 0}, room, Grow::Top}));
    EXPECT_EQ(pick_edit(data, right, Picked::Card, radio),
              E(E::Put{0, radio, {3, 1}, room, Grow::Right}));
    // With the ask field on, the chat card comes to the place.
    p.ask_field = true;
    EXPECT_EQ(pick_edit(data, cell, Picked::Chat),
              E(E::Put{0, mp::CardId("pocket/chat"), {2, 1}, room, Grow::None}));
    // With neither, the ask field turns on and no card comes.
    p.ask_field = false;
    EXPECT_EQ(pick_edit(data, cell, Picked::Chat), E(E::AskField{0, true}));
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit::popover
