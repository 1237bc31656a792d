// The editor's local copy: sending, undo with its bound, the keyboard's
// hold on a card, renaming, new pockets and the modules editing switched on,
// on a manual clock.

#include "ui/pocket/edit/model.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "edit_fixture.hpp"
#include "module/pocket/solve.hpp"
#include "ui/pocket/edit/data.hpp"

namespace quenlo::ui::pocket::edit {
namespace {

namespace mp = module::pocket;
using E = PocketEdit;
using testing::english;
using testing::small_pocket;

// Each act one second after the last, out of every echo window.
struct Clock {
    // tick() adds before it returns, so the first act happens at 101 and no two ticks give the
    // same time.
    double now = 100;
    double tick() { return now += 1; }
};

// GoogleTest builds a new fixture for each test, so the model, its undo history and the clock
// start afresh every time.
struct Editor : ::testing::Test {
    EditModel model{small_pocket(), english()};
    Clock clock;
    const mp::Profile& shown() const { return profile_of(model.data()); }
    // The result is empty both for a slot past the end and for a card that has no place, so a test
    // that must tell these apart has to check the number of slots as well.
    std::optional<mp::At> at(std::size_t slot) const {
        return slot < shown().slots.size() ? shown().slots[slot].at : std::nullopt;
    }
};

// Place0At20 and HeldTo20 move the same card to the same cell. They differ in whether the move is
// recorded as an undo step of its own.
enum class Op { Remove0, Place0At20, Lift0, HeldTo20, HeldTo21, PutDown, Escape, Undo, Reset };

// Every operation uses up one tick, even Lift0, which passes no time on. Results are thrown away,
// so a refused act shows only in the state that the caller checks afterwards.
void run(EditModel& model, Clock& clock, Op op) {
    const double now = clock.tick();
    // The edit always moves slot 0 of profile 0 at a size of one by one. A held card's moves go
    // out with record false because the lift has already pushed the step for the whole gesture;
    // recording them too would give one undo step per cell passed.
    const auto place = [&](std::uint8_t column, std::uint8_t row, bool record) {
        (void)model.send_with(E::Place{0, 0, {column, row}, {1, 1}}, record, now);
    };
    switch (op) {
        case Op::Remove0:
            (void)model.take_out(0, now);
            break;
        case Op::Place0At20:
            place(2, 0, true);
            break;
        case Op::Lift0:
            model.lift(0);
            break;
        case Op::HeldTo20:
            place(2, 0, false);
            break;
        case Op::HeldTo21:
            place(2, 1, false);
            break;
        case Op::PutDown:
            (void)model.put_down();
            break;
        case Op::Escape:
            (void)model.put_back(now);
            break;
        case Op::Undo:
            (void)model.undo(false, now);
            break;
        case Op::Reset:
            (void)model.reset(now);
            break;
    }
}

TEST_F(Editor, UndoesStepByStep) {
    // `steps` is the number of undo steps left at the end, not the number of acts made. An empty
    // `first_at` skips the check of the first card's place, and `as_it_began` asks whether all
    // profiles equal those of a new small pocket.
    struct Case {
        const char* name;
        std::vector<Op> ops;
        std::size_t steps;
        std::size_t cards;
        std::optional<mp::At> first_at;
        bool as_it_began;
    };
    const mp::At home{0, 0};
    // Taking out slot 0 twice goes from three cards to two to one; one undo then leaves two cards
    // and one step. A reset is recorded like any other act: after two removals it makes a third
    // step, and undoing it returns to one card with two steps left.
    const std::vector<Case> cases{
        {"undo with nothing to undo", {Op::Undo}, 0, 3, home, true},
        {"a removal undone", {Op::Remove0, Op::Undo}, 0, 3, home, true},
        {"two removals, one undone", {Op::Remove0, Op::Remove0, Op::Undo}, 1, 2, {}, false},
        {"a move undone", {Op::Place0At20, Op::Undo}, 0, 3, home, true},
        {"a lift put down where it was leaves no step", {Op::Lift0, Op::PutDown}, 0, 3, home, true},
        {"a lift with two moves is one step",
         {Op::Lift0, Op::HeldTo20, Op::HeldTo21, Op::PutDown},
         1,
         3,
         mp::At{2, 1},
         false},
        {"a lift with moves undone at once",
         {Op::Lift0, Op::HeldTo20, Op::HeldTo21, Op::PutDown, Op::Undo},
         0,
         3,
         home,
         true},
        {"escape puts a moved card back and leaves no step",
         {Op::Lift0, Op::HeldTo20, Op::Escape},
         0,
         3,
         home,
         true},
        {"everything put back can itself be undone",
         {Op::Remove0, Op::Remove0, Op::Reset, Op::Undo},
         2,
         1,
         {},
         false},
        {"everything put back", {Op::Remove0, Op::Place0At20, Op::Reset}, 3, 3, home, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own model, as steps left by one would change the count of the next.
        // The clock is shared and only moves forward.
        EditModel fresh{small_pocket(), english()};
        for (const Op op : c.ops) {
            run(fresh, clock, op);
        }
        EXPECT_EQ(fresh.undo_steps(), c.steps);
        const auto& slots = profile_of(fresh.data()).slots;
        EXPECT_EQ(slots.size(), c.cards);
        if (c.first_at) {
            ASSERT_FALSE(slots.empty());
            EXPECT_EQ(slots[0].at, c.first_at);
        }
        // Only the profiles are compared, against a newly built pocket, so that nothing the model
        // did to its own copy can reach the expected value.
        EXPECT_EQ(fresh.data().pocket.profiles == small_pocket().pocket.profiles, c.as_it_began);
        // Every list that lifts a card also puts it down or escapes, so no case may end with a
        // card still held.
        EXPECT_FALSE(fresh.held());
    }
}

TEST_F(Editor, KeepsAtMostEightySteps) {
    for (int i = 0; i < 90; ++i) {
        // The column alternates 2, 1, 2, 1 so that each of the ninety edits really moves the card.
        // Sending the same cell twice would be refused as NoChange and the ASSERT below would stop
        // the test.
        const std::uint8_t column = i % 2 == 0 ? 2 : 1;
        ASSERT_TRUE(
            model.send_with(E::Place{0, 0, {column, 1}, {1, 1}}, true, clock.tick()).done());
    }
    // Ninety recorded moves go past the bound, so the count must stop at it instead of growing or
    // starting again.
    EXPECT_EQ(model.undo_steps(), mp::session::MAX_STEPS);
}

TEST_F(Editor, AnEditThatChangesNothingIsNeitherSentNorRecorded) {
    // Card 0 already stands at column 0, row 0 with a size of one by one, so this edit asks for
    // what is there.
    const Act act = model.send_with(E::Place{0, 0, {0, 0}, {1, 1}}, true, clock.tick());
    EXPECT_EQ(act.refused, Refused::NoChange);
    EXPECT_TRUE(act.out.empty());
    EXPECT_EQ(model.undo_steps(), 0U);
    // No time of sending is kept either, so a refused edit opens no echo window and cannot delay
    // the next act.
    EXPECT_FALSE(model.sent_at());
}

TEST_F(Editor, UndoWaitsForTheGesture) {
    run(model, clock, Op::Remove0);
    // The first argument says that a gesture is under way. The refusal must leave the history
    // alone, so the step is still there for a later undo.
    EXPECT_EQ(model.undo(true, clock.tick()).refused, Refused::Busy);
    EXPECT_EQ(model.undo_steps(), 1U);
}

TEST_F(Editor, AFittedPocketIsFittedBeforeItsFirstChange) {
    EditData data = small_pocket();
    data.room = {2, 2};
    // The preview is fitted to the same two by two as the room set above; the two have to agree
    // for the data to describe a pocket shown smaller than it is kept. fit_to may give nothing,
    // hence the check before use.
    data.preview = mp::solve::fit_to(data.pocket.profiles[0], 2, 2);
    ASSERT_TRUE(data.preview);
    EditModel fitted{data, english()};
    const Act act = fitted.send_with(E::Remove{0, 0}, true, clock.tick());
    ASSERT_TRUE(act.done());
    // One request sends two edits and their order counts: the fit comes first, then the removal
    // that was asked for.
    ASSERT_EQ(act.out.edits.size(), 2U);
    EXPECT_TRUE(std::holds_alternative<E::Fit>(act.out.edits[0].what));
    EXPECT_EQ(act.out.edits[1], PocketEdit(E::Remove{0, 0}));
}

// An echo that put an edit back leaves the history ending with the state
// now shown; a lift then adds no step, and putting down must take none.
TEST_F(Editor, PuttingDownKeepsTheStepTheLiftDidNotPush) {
    const EditData before = small_pocket();
    run(model, clock, Op::Place0At20);
    // The update arrives a full second after the move, outside the echo window, so the old data is
    // taken at once and the card jumps back while the step of the move stays in the history.
    ASSERT_EQ(model.update(before, clock.tick()), Echo::Taken);
    ASSERT_EQ(model.undo_steps(), 1U);
    // Lifting normally pushes the state before the gesture. Here the last step already equals what
    // is shown, so nothing is pushed, and put_down has to know this: dropping the last step
    // without asking would lose the move made earlier.
    model.lift(1);
    EXPECT_TRUE(model.put_down());
    EXPECT_EQ(model.undo_steps(), 1U) << "the earlier move stays undoable";
}

TEST_F(Editor, EscapingKeepsTheStepTheLiftDidNotPush) {
    run(model, clock, Op::Place0At20);
    ASSERT_EQ(model.update(small_pocket(), clock.tick()), Echo::Taken);
    model.lift(0);
    // Unlike the test before, the held card really moves, so escaping has to send an edit that
    // takes it from column 2, row 1 back to column 0, row 0.
    run(model, clock, Op::HeldTo21);
    ASSERT_EQ(at(0), (mp::At{2, 1}));
    ASSERT_TRUE(model.put_back(clock.tick()).done());
    EXPECT_EQ(at(0), (mp::At{0, 0})) << "back where it was lifted";
    // The one step left belongs to the first move. Escaping may remove only a step that its own
    // lift pushed.
    EXPECT_EQ(model.undo_steps(), 1U);
}

TEST_F(Editor, DeleteInsideTheEchoWindowSaysItWasNotDone) {
    // The time of sending is kept so that the later calls can be placed at exact distances from
    // it: 0.2 seconds is still inside the echo window, 0.5 is past it.
    const double sent = clock.tick();
    ASSERT_TRUE(model.send_with(E::Place{0, 0, {2, 0}, {1, 1}}, true, sent).done());
    model.lift(1);
    const Act act = model.take_out(1, sent + 0.2);
    EXPECT_EQ(act.refused, Refused::TooSoon);
    EXPECT_TRUE(act.out.empty());
    // The removal is refused, yet the hold is released all the same, so the card does not stay
    // lifted after a key that did nothing.
    EXPECT_FALSE(model.held());
    // All three cards are still shown, so the refusal did not change the local copy before giving
    // up.
    EXPECT_EQ(shown().slots.size(), 3U);
    EXPECT_NE(english()->not_yet, "core.pocket.edit.not_yet") << "the refusal has words";
    EXPECT_TRUE(model.take_out(1, sent + 0.5).done());
}

TEST_F(Editor, DataHeldInTheWindowIsTakenWhenItCloses) {
    const double sent = clock.tick();
    ASSERT_TRUE(model.send_with(E::Remove{0, 0}, true, sent).done());
    // The app core refused the removal: its data still holds three cards.
    EXPECT_EQ(model.update(small_pocket(), sent + 0.1), Echo::Held);
    // Held data is set aside and not shown: the local copy keeps its two cards, so the removed
    // card does not flash back while an answer may still be on its way.
    EXPECT_EQ(shown().slots.size(), 2U);
    // Settling is refused at 0.3 seconds and works at 0.5, so the window closes somewhere between
    // the two. The return value tells whether waiting data was taken.
    EXPECT_FALSE(model.settle(sent + 0.3));
    EXPECT_TRUE(model.settle(sent + 0.5));
    EXPECT_EQ(shown().slots.size(), 3U);
}

TEST_F(Editor, TakenDataDropsAHoldOnACardThatIsGone) {
    EditData fewer = small_pocket();
    // One slot is left, so the hold on slot 2 points past the end once this data is taken and has
    // to be dropped with it.
    fewer.pocket.profiles[0].slots.resize(1);
    model.lift(2);
    ASSERT_EQ(model.update(fewer, clock.tick()), Echo::Taken);
    EXPECT_FALSE(model.held());
}

TEST_F(Editor, UndoSwitchesOffOnlyWhatEditingSwitchedOn) {
    // The model is a parameter because each block below works on one of its own; only the clock is
    // shared, which keeps the adds and undos out of each other's echo windows.
    const auto add_radio = [&](EditModel& m) {
        return m.send_with(E::Add{0, mp::CardId("radio/station"), {1, 1}}, true, clock.tick());
    };
    {
        EditModel m{small_pocket(), english()};
        ASSERT_TRUE(add_radio(m).done());
        // Adding a card whose module is off also switches that module on, and the model remembers
        // that it was editing that did so.
        EXPECT_EQ(m.switched_on(), std::vector<std::string>{"radio"});
        const Act undo = m.undo(false, clock.tick());
        // Undo sends more than the pocket's edits: an input with Toggle false for the radio
        // module. Once that is sent the model forgets the module, so it cannot be switched off a
        // second time.
        ASSERT_EQ(undo.out.inputs.size(), 1U);
        EXPECT_EQ(undo.out.inputs[0].first, "radio");
        EXPECT_EQ(undo.out.inputs[0].second.key.id, testing::RADIO);
        EXPECT_EQ(undo.out.inputs[0].second.value, module::Value{module::Toggle{false}});
        EXPECT_TRUE(m.switched_on().empty());
    }
    {
        EditModel m{small_pocket(), english()};
        ASSERT_TRUE(add_radio(m).done());
        // The user then turned the module on themselves.
        m.switched_by_user("radio");
        const Act undo = m.undo(false, clock.tick());
        ASSERT_TRUE(undo.done());
        EXPECT_TRUE(undo.out.inputs.empty());
    }
    {
        // A card of a module that is on is the user's: nothing to switch back.
        EditModel m{small_pocket(), english()};
        ASSERT_TRUE(
            m.send_with(E::Add{0, mp::CardId("battery/other"), {1, 1}}, true, clock.tick()).done());
        EXPECT_TRUE(m.switched_on().empty());
    }
}

TEST_F(Editor, ANewPocketIsShownAndRenamedAndUndoneInOneStep) {
    // new_pocket reports through this argument which pocket to rename; it stays empty when none
    // was added.
    std::optional<std::size_t> rename;
    const double now = clock.tick();
    const Act act = model.new_pocket(now, rename);
    ASSERT_TRUE(act.done());
    ASSERT_EQ(model.data().pocket.profiles.size(), 3U);
    // The small pocket has two profiles, so the new one goes to index 2, and the rename, the
    // active index and the switch below all have to name it.
    EXPECT_EQ(rename, 2U);
    EXPECT_EQ(model.renaming(), 2U);
    EXPECT_EQ(model.data().active, 2U);
    EXPECT_EQ(model.data().names.back(), "New pocket");
    ASSERT_EQ(act.out.edits.size(), 2U);
    // The last edit switches to the new pocket. Creating and switching are sent together and count
    // as a single step, which is why one undo takes back both.
    EXPECT_EQ(act.out.edits[1], PocketEdit(E::Profile{2}));
    EXPECT_EQ(model.undo_steps(), 1U);

    std::optional<std::size_t> again;
    // A second call 0.1 seconds later falls inside the echo window. It must neither add a pocket
    // nor set `again`, or a rename would start on a pocket that does not exist.
    EXPECT_EQ(model.new_pocket(now + 0.1, again).refused, Refused::TooSoon);
    EXPECT_FALSE(again);
    EXPECT_EQ(model.data().pocket.profiles.size(), 3U);

    model.end_rename();
    ASSERT_TRUE(model.undo(false, clock.tick()).done());
    EXPECT_EQ(model.data().pocket.profiles.size(), 2U);
    // Undo also brings back which pocket was active, as an id in the pocket and as an index in the
    // data, and the two have to agree.
    EXPECT_EQ(model.data().pocket.active, "everyday");
    EXPECT_EQ(model.data().active, 0U);
}

// Without a profile to copy the model brings back the built-ins instead of
// a new pocket: neither a switch nor a rename may land on one of them.
TEST_F(Editor, ANewPocketThatAddsNothingRenamesNothing) {
    EditData empty = small_pocket();
    empty.pocket.profiles.clear();
    EditModel m{empty, english()};
    std::optional<std::size_t> rename;
    const Act act = m.new_pocket(clock.tick(), rename);
    EXPECT_FALSE(rename);
    EXPECT_FALSE(m.renaming());
    // Other edits are allowed here; the loop only rules out a switch to another profile.
    for (const auto& edit : act.out.edits) {
        EXPECT_FALSE(std::holds_alternative<E::Profile>(edit.what));
    }
}

TEST_F(Editor, ARenameGoesOnlyToThePocketItWasStartedOn) {
    // The rename is started by index but must follow the pocket itself, since an update can
    // reorder or shorten the list before the name is committed.
    model.start_rename(1);
    EditData fewer = small_pocket();
    fewer.pocket.profiles.pop_back();
    // The names run parallel to the profiles, so both lose their last entry.
    fewer.names.pop_back();
    ASSERT_EQ(model.update(fewer, clock.tick()), Echo::Taken);
    const Act gone = model.commit_rename("Holidays", clock.tick());
    EXPECT_EQ(gone.refused, Refused::Gone);
    EXPECT_TRUE(gone.out.empty());

    EditModel moved{small_pocket(), english()};
    moved.start_rename(1);
    EditData more = small_pocket();
    // A pocket put in at the front moves the one being renamed from index 1 to index 2. Committing
    // to the old index would rename its neighbour.
    more.pocket.profiles.insert(more.pocket.profiles.begin(), mp::Profile::first("evening"));
    more.active = 1;
    ASSERT_EQ(moved.update(more, clock.tick()), Echo::Taken);
    const Act renamed = moved.commit_rename("Holidays", clock.tick());
    ASSERT_TRUE(renamed.done());
    // Only the last edit is looked at, so the test does not depend on whether others are sent
    // ahead of it.
    EXPECT_EQ(renamed.out.edits.back(), PocketEdit(E::Rename{2, "Holidays"}));
    EXPECT_EQ(moved.data().pocket.profiles[2].name, "Holidays");
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit

namespace quenlo::ui::pocket::edit {
namespace {

namespace mp = module::pocket;
using E = PocketEdit;
using testing::english;
using testing::small_pocket;

TEST(EditEscape, StepsBackOnceInOrder) {
    struct Case {
        Escaping now;
        EscapeStep want;
    };
    // Each row turns on states that compete. The order they prove is rename, gesture, popover,
    // held card, and leaving the editor only when none of them is on. One press takes back one
    // thing, so with all four set only the rename ends.
    const std::vector<Case> cases{
        {{}, EscapeStep::Finish},
        {{.holding = true}, EscapeStep::PutBack},
        {{.popover = true, .holding = true}, EscapeStep::ClosePopover},
        {{.gesture = true, .popover = true}, EscapeStep::CancelGesture},
        {{.renaming = true, .gesture = true, .popover = true, .holding = true},
         EscapeStep::EndRename},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // These cases have no names, so the index is printed to find the row that failed.
        EXPECT_EQ(escape_step(cases[i].now), cases[i].want) << "case " << i;
    }
}

TEST(EditEnd, TrimsOnlyAFreeGridWithEmptyEdges) {
    EditData data = small_pocket();
    // The third column holds no card.
    EXPECT_EQ(EditModel(data, english()).on_end(), PocketEdit(E::Trim{0}));
    // Only the mode changes here; the empty third column is still there, so it is the fixed grid
    // alone that stops the trim.
    data.pocket.profiles[0].mode = mp::GridMode::Fixed;
    EXPECT_FALSE(EditModel(data, english()).on_end());
    // The data is built anew to get the first mode back; otherwise the next check would pass
    // because of the fixed grid and not because of its size.
    data = small_pocket();
    data.pocket.profiles[0].grid = {2, 2};
    EXPECT_FALSE(EditModel(data, english()).on_end()) << "nothing to take back";
}

TEST(EditEnd, KeepsABubbleOnlyOverWhatStillExists) {
    mp::Profile profile = small_pocket().pocket.profiles[0];
    profile.ask_field = true;
    // The pocket has slots 0 to 2, so 2 is the last one a bubble can stand over and 3 is already
    // past the end.
    EXPECT_TRUE(bubble_stays(2, profile));
    EXPECT_FALSE(bubble_stays(3, profile));
    // ASK_FIELD stands for the field and not for a slot, so it is judged by the profile's flag and
    // by the lack of a chat card, not by the number of slots.
    EXPECT_TRUE(bubble_stays(ASK_FIELD, profile));
    profile.slots.push_back(mp::Slot::of(mp::CardId::chat(), {2, 2}, mp::At{1, 0}));
    EXPECT_FALSE(bubble_stays(ASK_FIELD, profile)) << "a chat card takes the field's place";
    // The chat card is taken out again so that the last check fails on the flag alone.
    profile.slots.pop_back();
    profile.ask_field = false;
    EXPECT_FALSE(bubble_stays(ASK_FIELD, profile));
}

TEST(EditSaid, SpeaksOfACardByTitleAndPlace) {
    const EditData data = small_pocket();
    const auto texts = english();
    // Places are counted from zero inside and from one when spoken: the card in column 1, row 0 is
    // read as row 1, column 2. A slot that does not exist, such as 9, gives an empty answer.
    EXPECT_EQ(said(data, 1, *texts), (Said{"Today", "row 1, column 2"}));
    EXPECT_EQ(said(data, 9, *texts), Said{});
}

// A put above a free grid grows it by a row that the card fills; moving the
// card down empties that row again, and a Fold takes it back.
TEST(EditGrowth, TakesBackTheRowAPutAddedOnceItEmpties) {
    // The set-up leaves two cards, at column 0, row 0 and column 1, row 1, so a two by two grid
    // has no empty row or column that could be folded by itself.
    EditData data = small_pocket();
    data.pocket.profiles[0].grid = {2, 2};
    data.pocket.profiles[0].slots[1].at = mp::At{1, 1};
    data.pocket.profiles[0].slots.pop_back();
    EditModel model{data, english()};
    const Act put = model.send_with(
        E::Put{0, mp::CardId("radio/station"), {0, 0}, {5, 4}, mp::place::Grow::Top}, true, 1);
    ASSERT_TRUE(put.done());
    ASSERT_EQ(put.out.edits.size(), 1U) << "the new row holds the card";
    const auto& grown = profile_of(model.data());
    ASSERT_EQ(grown.grid.rows, 3U);
    // The card's index is looked up because the edit below needs it and the slot order is not
    // promised here. If the card were not found the index would equal the number of slots, which
    // the next ASSERT catches before it is used.
    const auto slot = static_cast<std::size_t>(
        std::ranges::find(grown.slots, mp::CardId("radio/station"), &mp::Slot::card) -
        grown.slots.begin());
    ASSERT_LT(slot, grown.slots.size());
    // Row 2 is the last of the three rows now there, and its column 0 is free, so the move leaves
    // the added top row without a card. The times 1 and 2 are a second apart, clear of the echo
    // window.
    const Act down = model.send_with(E::Place{0, slot, {0, 2}, {1, 1}}, true, 2);
    ASSERT_TRUE(down.done());
    // The move goes out first and the Fold after it, since the row is empty only once the card has
    // left.
    ASSERT_EQ(down.out.edits.size(), 2U);
    EXPECT_TRUE(std::holds_alternative<E::Fold>(down.out.edits[1].what));
    EXPECT_EQ(profile_of(model.data()).grid.rows, 2U);
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit
