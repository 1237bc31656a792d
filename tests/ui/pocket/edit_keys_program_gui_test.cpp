// The pocket's editor driven from the keyboard alone in the real program,
// on a real X display with a compositor, the keys pressed through XTEST as a
// user's: Tab takes the keyboard from the grid to the bar's first pocket
// pill, and after a resize that orders the cards anew the focus stays on
// the resized card, so the next key acts on it. The settings file says what
// each key did.

#include <gtest/gtest.h>

#include <QTest>

#include "ui/pocket/edit_program_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
namespace pp = ks::pocket_program;

using ks::PATIENCE_MS;

// Two pockets, the second one shown: its pill is the bar's second.
constexpr const char* TWO_POCKETS = R"({"creature": {"pocket": {"active": "work", "profiles": [
    {"id": "everyday", "v": 3, "mode": "fixed", "grid": "2x1", "ask_field": false,
     "slots": [{"card": "timer/timer", "at": "0,0", "size": "1x1"},
               {"card": "note/note", "at": "1,0", "size": "1x1"}]},
    {"id": "work", "v": 3, "mode": "fixed", "grid": "2x1", "ask_field": false,
     "slots": [{"card": "note/note", "at": "0,0", "size": "1x1"},
               {"card": "timer/timer", "at": "1,0", "size": "1x1"}]}]}},
    "welcome": {"done": true}})";

// A free 2 x 2 grid: the timer at (1, 0), the note at (0, 1), a choice tile
// at (1, 1) and (0, 0) free. Widening the note pushes the choice tile into
// (0, 0), ahead of the others in the pocket's order of cards.
constexpr const char* THREE_CARDS = R"({"creature": {"pocket": {"active": "everyday", "profiles": [
    {"id": "everyday", "v": 3, "mode": "free", "grid": "2x2", "ask_field": false,
     "slots": [{"card": "timer/timer", "at": "1,0", "size": "1x1"},
               {"card": "note/note", "at": "0,1", "size": "1x1"},
               {"card": "pocket/choice", "at": "1,1", "size": "1x1", "urgent": true}]}]}},
    "welcome": {"done": true}})";

class TabInProgram : public pp::EditProgram {
  protected:
    TabInProgram() : EditProgram(TWO_POCKETS) {}
};

class ResizeInProgram : public pp::EditProgram {
  protected:
    ResizeInProgram() : EditProgram(THREE_CARDS) {}
};

TEST_F(TabInProgram, TabTakesTheKeyboardFromTheGridToTheFirstPocketPill) {
    start_editing(open_pocket());
    ASSERT_EQ(pp::active(settings()), "work");
    // An arrow puts the focus on the grid's first place; Tab takes it to the
    // first pill, whose Return shows that pocket.
    press({pp::XK_RIGHT});
    press({pp::XK_TAB});
    press({ks::XK_RETURN});
    EXPECT_TRUE(QTest::qWaitFor([&] { return pp::active(settings()) == "everyday"; }, PATIENCE_MS))
        << "Return on the first pill should show the first pocket\n"
        << ks::read_text(settings()) << "\n"
        << log();
}

TEST_F(ResizeInProgram, AfterAResizeThatOrdersTheCardsAnewTheNextKeyActsOnTheSameCard) {
    start_editing(open_pocket());
    // From the first place (the edge above the grid's first column) down to
    // the free cell, then to the note.
    press({pp::XK_RIGHT});
    press({ks::XK_DOWN});
    press({ks::XK_DOWN});
    // Shift+Right widens the note to 2 x 1; the choice tile makes way.
    press({ks::XK_SHIFT_L, pp::XK_RIGHT}, 0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return pp::kept(settings(), "everyday", "note/note").size == "2x1"; }, PATIENCE_MS))
        << "Shift+Right should widen the note\n"
        << ks::read_text(settings()) << "\n"
        << log();
    ASSERT_EQ(pp::kept(settings(), "everyday", "pocket/choice").at, "0,0")
        << "the choice tile went ahead of the others";
    QTest::qWait(1000);  // the core's echo has come and gone
    // Shift+Down acts on the note again: 2 x 2, the grid grown to three rows.
    press({ks::XK_SHIFT_L, ks::XK_DOWN}, 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return pp::kept(settings(), "everyday", "note/note").size == "2x2"; }, PATIENCE_MS))
        << "Shift+Down should make the note taller\n"
        << ks::read_text(settings()) << "\n"
        << log();
    EXPECT_EQ(pp::kept(settings(), "everyday", "timer/timer").size, "1x1")
        << "the timer is left as it was";
}

}  // namespace
