// Pointer gestures scripted on a hand-kept clock: a click that never moved
// 3 pt, a card put back on its own cell or outside, a sweep that rests
// nowhere, a landing held a tenth of a second, a grip that finds no room
// and shakes once, and a second drag inside the echo window.

#include "ui/pocket/edit/hands.hpp"

#include <gtest/gtest.h>

#include "edit_fixture.hpp"
#include "ui/pocket/edit/data.hpp"

namespace quenlo::ui::pocket::edit {
namespace {

using E = mp::edit::PocketEdit;
using testing::grid_cells;

// The small pocket's free 3 x 2 grid: cards at (0, 0), (1, 0) and (0, 1),
// each 100 x 80, row 0 on top.
struct Gestures : ::testing::Test {
    EditData data = testing::small_pocket();
    std::shared_ptr<const EditTexts> texts = testing::english();
    cells::Cells cells = grid_cells(3, 2);
    // Pairs of slot index and frame. The y axis runs upwards, so row 0 lies at 90 to 170 and row 1
    // at 0 to 80, with a gap of 10 between cells.
    std::vector<std::pair<std::size_t, layout::Rect>> frames{
        {0, {0, 90, 100, 80}}, {1, {110, 90, 100, 80}}, {2, {0, 0, 100, 80}}};
    bool too_soon = false;
    // Keeps the gesture from one press to the next, so the steps of a test build on each other and
    // their order counts.
    Hands hands;
    double now = 10;

    // Put together anew for each press, so a test can change the data, frames, cells or too_soon
    // between two presses. The 320 x 170 is three cells of 100 and two of 80, with their gaps.
    Scene scene() const { return {data, *texts, false, too_soon, frames, cells, 320, 170}; }
    // Drags the card in slot 0. The clock moves on before the press is handed over, so later is
    // the time since the previous one; the default 0.02 s stays well under the tenth of a second a
    // landing must be held.
    Outcome drag(Press press, double x, double y, double later = 0.02) {
        now += later;
        return hands.drag_press(scene(), 0, press, {x, y}, now);
    }
    Outcome grip(Press press, double x, double y) {
        return hands.grip_press(scene(), 0, press, {x, y});
    }
};

TEST_F(Gestures, APressThatMovesLessThanThreePointsIsAClick) {
    EXPECT_FALSE(drag(Press::Down, 50, 130).taken);
    // 2 to the side and 1 up is about 2.2 points from the press, short of the 3 that make a drag.
    EXPECT_FALSE(drag(Press::Moved, 52, 131).taken);
    const Outcome up = drag(Press::Up, 52, 131);
    EXPECT_FALSE(up.taken) << "the mark's own click";
    EXPECT_FALSE(up.send);
    EXPECT_FALSE(hands.gesture());
}

TEST_F(Gestures, ACardLetGoOnItsOwnCellGoesBack) {
    drag(Press::Down, 50, 130);
    // 6 points from the press: this move lifts the card, and the outcome carries everything that
    // happens once at that moment.
    const Outcome lifted = drag(Press::Moved, 56, 130);
    EXPECT_TRUE(lifted.taken);
    EXPECT_TRUE(lifted.raise_card);
    EXPECT_TRUE(lifted.close_popover);
    // The preview has two layers. The outer one says whether the shown layout changes at all; the
    // inner one holds the new layout, or is empty when the preview ends, as after the release
    // below.
    ASSERT_TRUE(lifted.preview && *lifted.preview);
    EXPECT_EQ((*lifted.preview)->slots, profile_of(data).slots) << "nothing moves yet";
    EXPECT_EQ(lifted.say, "Charge in hand: let go where it goes");
    EXPECT_TRUE(hands.under_way());
    const Outcome up = drag(Press::Up, 56, 130);
    EXPECT_TRUE(up.taken);
    EXPECT_FALSE(up.send);
    EXPECT_EQ(up.say, "Back in its place: Charge");
    EXPECT_EQ(up.settling, mp::CardId(testing::FIRST));
    EXPECT_TRUE(up.preview && !*up.preview);
}

TEST_F(Gestures, ALandingHeldATenthOfASecondMovesTheCards) {
    drag(Press::Down, 50, 130);
    drag(Press::Moved, 60, 130);
    // Over the second cell: the landing waits.
    const Outcome wait = drag(Press::Moved, 165, 130);
    // The card was taken at its centre, (50, 130), so at x 165 it lies almost on the second cell,
    // whose centre is 160. The landing is noted, but the other cards wait.
    EXPECT_TRUE(wait.wait_dwell);
    EXPECT_FALSE(wait.preview);
    EXPECT_TRUE(wait.follow) << "the card follows the pointer meanwhile";
    // Still there 0.1 s later: the other card makes way.
    const Outcome moved = drag(Press::Moved, 166, 131, 0.1);
    ASSERT_TRUE(moved.preview && *moved.preview);
    EXPECT_EQ((*moved.preview)->slots[0].at, (mp::At{1, 0}));
    // The other card must have left the cell, wherever the push put it.
    EXPECT_NE((*moved.preview)->slots[1].at, (mp::At{1, 0}));
    EXPECT_TRUE(moved.relayout);
    const Outcome up = drag(Press::Up, 166, 131);
    ASSERT_TRUE(up.send);
    // Pocket 0, slot 0, the new cell and the unchanged size. The spoken text counts from one, so
    // cell (1, 0) is read out as row 1, column 2.
    EXPECT_EQ(*up.send, E(E::Place{0, 0, {1, 0}, {1, 1}}));
    EXPECT_EQ(up.say, "Put down: Charge, row 1, column 2");
}

TEST_F(Gestures, TheDwellTimerSettlesALandingWithoutAMove) {
    drag(Press::Down, 50, 130);
    drag(Press::Moved, 60, 130);
    drag(Press::Moved, 275, 40);  // over (2, 1)
    // The time is passed in and now stays put, so both calls measure from the last move: 0.05 s is
    // short of the tenth, 0.11 s is past it.
    EXPECT_FALSE(hands.dwell_due(scene(), now + 0.05).preview) << "too early";
    const Outcome due = hands.dwell_due(scene(), now + 0.11);
    ASSERT_TRUE(due.preview && *due.preview);
    EXPECT_EQ((*due.preview)->slots[0].at, (mp::At{2, 1}));
    // The landing that was waiting has become the target, which a release would then use.
    EXPECT_EQ(hands.drag()->target, (mp::At{2, 1}));
}

TEST_F(Gestures, ASweepThatRestsNowhereMovesNoCard) {
    drag(Press::Down, 50, 130);
    drag(Press::Moved, 60, 130);
    // The five moves take 0.15 s in all, longer than the dwell, but each is over another cell than
    // the one before, so the wait starts over. The last is back over the card's own cell.
    for (const auto& [x, y] :
         {std::pair{165.0, 130.0}, {275.0, 130.0}, {275.0, 40.0}, {165.0, 40.0}, {60.0, 125.0}}) {
        const Outcome o = drag(Press::Moved, x, y, 0.03);
        EXPECT_FALSE(o.preview) << x << ", " << y;
    }
    const Outcome up = drag(Press::Up, 60, 125);
    EXPECT_FALSE(up.send);
    EXPECT_EQ(up.say, "Back in its place: Charge");
}

TEST_F(Gestures, NearTwoLandingsTheCurrentOneIsKept) {
    drag(Press::Down, 50, 130);
    drag(Press::Moved, 60, 130);
    // Halfway between (0, 0) and (1, 0), a little nearer the second: kept.
    const Outcome o = drag(Press::Moved, 110, 130, 0.2);
    EXPECT_FALSE(o.wait_dwell);
    EXPECT_FALSE(o.preview);
}

TEST_F(Gestures, LetGoFarOutsideGoesBackWhateverWasShown) {
    drag(Press::Down, 50, 130);
    drag(Press::Moved, 60, 130);
    drag(Press::Moved, 165, 130);
    // 0.15 s over the same cell settles the landing, so there is a changed layout to take back.
    drag(Press::Moved, 166, 130, 0.15);  // the cards moved
    // The grid ends at x 320. Going back needs no dwell: the preview comes with this very move,
    // 0.02 s after the last.
    const Outcome out = drag(Press::Moved, 400, 130);
    ASSERT_TRUE(out.preview && *out.preview) << "away, the card goes back";
    EXPECT_EQ((*out.preview)->slots[0].at, (mp::At{0, 0}));
    const Outcome up = drag(Press::Up, 400, 130);
    EXPECT_FALSE(up.send);
    EXPECT_EQ(up.say, "Back in its place: Charge");
}

TEST_F(Gestures, ASecondDragWhileTheFirstIsOnItsWayIsNoClick) {
    too_soon = true;
    // A press inside the echo window starts no gesture, yet its movement is still followed. That
    // is how the release can be taken once the pointer has gone 8 points, which keeps the mark
    // from clicking.
    EXPECT_FALSE(drag(Press::Down, 50, 130).taken);
    EXPECT_FALSE(hands.gesture()) << "nothing starts";
    EXPECT_FALSE(drag(Press::Moved, 51, 130).taken);
    EXPECT_TRUE(drag(Press::Moved, 58, 130).taken) << "moved like a drag: the mark will not click";
    const Outcome up = drag(Press::Up, 58, 130);
    EXPECT_TRUE(up.taken);
    EXPECT_FALSE(up.send);
    // The next press, once the window closed, is a gesture again.
    too_soon = false;
    drag(Press::Down, 50, 130);
    EXPECT_TRUE(hands.drag());
}

TEST_F(Gestures, AGripThatFindsNoRoomShakesOnce) {
    // A fixed 2 x 1 grid full of two cards: the first cannot grow.
    mp::Profile& p = data.pocket.profiles[0];
    p.mode = mp::GridMode::Fixed;
    // Cells and frames below are set to match this grid; with one row, both cards lie at y 0 to
    // 80.
    p.grid = {2, 1};
    p.slots = {mp::Slot::of(mp::CardId(testing::FIRST), {1, 1}, mp::At{0, 0}),
               mp::Slot::of(mp::CardId(testing::SECOND), {1, 1}, mp::At{1, 0})};
    cells = grid_cells(2, 1);
    frames = {{0, {0, 0, 100, 80}}, {1, {110, 0, 100, 80}}};
    EXPECT_FALSE(grip(Press::Down, 100, 0).taken);
    EXPECT_FALSE(grip(Press::Moved, 101, 1).taken) << "under 3 pt";
    // The second cell starts at 110, so x 180 is 70 % into it and asks for 2 x 1. The grid is
    // fixed and full, so the other card has nowhere to go.
    const Outcome first = grip(Press::Moved, 180, 40);
    EXPECT_TRUE(first.taken);
    EXPECT_TRUE(first.shake);
    EXPECT_EQ(first.say, "No room for that size here");
    // Further right, but still asking for the same 2 x 1, so neither the shake nor the text is
    // repeated.
    const Outcome again = grip(Press::Moved, 190, 40);
    EXPECT_FALSE(again.shake) << "once, not on every move";
    EXPECT_FALSE(again.say);
    const Outcome up = grip(Press::Up, 190, 40);
    EXPECT_TRUE(up.taken);
    EXPECT_FALSE(up.send) << "released at its starting size";
}

TEST_F(Gestures, AGripSendsTheSizeItShowed) {
    // The press is at the card's lower right corner. Moving to (180, 130) goes 70 % into the next
    // column and stays within row 0, so the card gets wider and no taller.
    grip(Press::Down, 100, 90);
    const Outcome wide = grip(Press::Moved, 180, 130);
    ASSERT_TRUE(wide.preview && *wide.preview);
    EXPECT_EQ((*wide.preview)->slots[0].size, (mp::Size{2, 1}));
    EXPECT_EQ(wide.say, "Wide");
    const Outcome up = grip(Press::Up, 180, 130);
    ASSERT_TRUE(up.send);
    // Pocket 0, slot 0, the size last shown, and the small pocket's room of 5 x 4.
    EXPECT_EQ(*up.send, E(E::Size{0, 0, {2, 1}, {5, 4}}));
}

TEST_F(Gestures, APressIsRefusedWhileACardIsHeldOrItsFrameIsGone) {
    Scene held = scene();
    held.holding = true;
    EXPECT_FALSE(hands.drag_press(held, 0, Press::Down, {50, 130}, now).taken);
    EXPECT_FALSE(hands.gesture());
    // No frame is listed for slot 7, so the press has no card to start from and is refused without
    // leaving a gesture behind.
    EXPECT_FALSE(hands.drag_press(scene(), 7, Press::Down, {50, 130}, now).taken);
    EXPECT_FALSE(hands.gesture());
    drag(Press::Down, 50, 130);
    drag(Press::Moved, 60, 130);
    // Ends a drag that is under way without a release: the card is named as settling, the layout
    // is asked for again, and the next press starts afresh.
    const Outcome cancelled = hands.cancel();
    EXPECT_TRUE(cancelled.relayout);
    EXPECT_EQ(cancelled.settling, mp::CardId(testing::FIRST));
    EXPECT_FALSE(hands.gesture());
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit
