// The pocket's editor driven from the keyboard alone in the real program,
// on a real X display with a compositor, the keys pressed through XTEST as a
// user's: Down takes the keyboard from the bar to the grid, Tab from the
// grid to the bar's first pocket pill, Shift+Tab from there stays among the editor's own controls
// (never the cards' buttons under it), Escape hands the keyboard back where it was, and after a
// resize that orders the cards anew the focus stays on the resized card, so the next key acts on
// it. The settings file, or the pocket's picture, says what each key did.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "ui/pocket/edit_program_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
namespace pp = ks::pocket_program;

using ks::PATIENCE_MS;

QImage screen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// What differs between two pictures inside a rectangle: how many pixels,
// and where.
struct Changed {
    int count = 0;
    QRect where;
};
Changed changed(const QImage& a, const QImage& b, const QRect& in) {
    Changed out;
    for (int y = in.top(); y <= in.bottom(); ++y) {
        for (int x = in.left(); x <= in.right(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++out.count;
                out.where |= QRect(x, y, 1, 1);
            }
        }
    }
    return out;
}

// Two pockets, the second one shown: its pill is the bar's second.
constexpr const char* TWO_POCKETS = R"({"creature": {"pocket": {"active": "work", "profiles": [
    {"id": "everyday", "v": 3, "mode": "fixed", "grid": "2x1", "ask_field": false,
     "slots": [{"card": "timer/timer", "at": "0,0", "size": "1x1"},
               {"card": "note/note", "at": "1,0", "size": "1x1"}]},
    {"id": "work", "v": 3, "mode": "fixed", "grid": "2x1", "ask_field": false,
     "slots": [{"card": "note/note", "at": "0,0", "size": "1x1"},
               {"card": "timer/timer", "at": "1,0", "size": "1x1"}]}]}}})";

// A free 2 x 2 grid: the timer at (1, 0), the note at (0, 1), a choice tile
// at (1, 1) and (0, 0) free. Widening the note pushes the choice tile into
// (0, 0), ahead of the others in the pocket's order of cards.
constexpr const char* THREE_CARDS = R"({"creature": {"pocket": {"active": "everyday", "profiles": [
    {"id": "everyday", "v": 3, "mode": "free", "grid": "2x2", "ask_field": false,
     "slots": [{"card": "timer/timer", "at": "1,0", "size": "1x1"},
               {"card": "note/note", "at": "0,1", "size": "1x1"},
               {"card": "pocket/choice", "at": "1,1", "size": "1x1", "urgent": true}]}]}}})";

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
    // The editor opens with the keyboard on its bar: Down takes it to the
    // grid's first place; Tab takes it to the first pill, whose Return shows
    // that pocket.
    press_shown({ks::XK_DOWN}, "Down taking the keyboard to the grid");
    press_shown({pp::XK_TAB}, "Tab taking the keyboard to the first pill");
    keys.type({ks::XK_RETURN});
    EXPECT_TRUE(QTest::qWaitFor([&] { return pp::active(settings()) == "everyday"; }, PATIENCE_MS))
        << "Return on the first pill should show the first pocket\n"
        << ks::read_text(settings()) << "\n"
        << log();
}

// The timer's card under the editor keeps its "+", "−" and Start: had
// Shift+Tab from the first pill reached the "+", Space would change the
// card's minutes. The pocket opened with the keyboard on its first card:
// Escape hands it back there, ring and all, not to another card's button.
// The pocket after editing looks as it did.
TEST_F(TabInProgram, ShiftTabStaysAmongTheEditorsControlsAndEscapeGivesTheKeyboardBack) {
    const QRect shown = open_pocket();
    const auto away = [] { pp::xdotool({"mousemove", "0", "0"}); };
    away();
    // What the pointer left (a card's hover) is drawn away.
    EXPECT_TRUE(ks::wait_until_still(around_pocket(), "the pocket without the pointer"));
    const QImage before = screen();
    const QRect editing = start_editing(shown);
    press_shown({ks::XK_DOWN}, "Down taking the keyboard to the grid");
    press_shown({pp::XK_TAB}, "Tab taking the keyboard to the first pill");
    press_shown({ks::XK_SHIFT_L, pp::XK_TAB}, "Shift+Tab moving the keyboard back");
    press_shown({ks::XK_SPACE}, "Space acting on what has the keyboard");
    // Stepped back out of whatever Space started, until editing ends.
    for (int i = 0; i < 4 && pocket().width() >= editing.width() - 10; ++i) {
        press_shown({ks::XK_ESCAPE}, "Escape stepping back");
    }
    ASSERT_LT(pocket().width(), editing.width() - 10) << "editing should end\n" << log();
    away();
    // The cards settle.
    EXPECT_TRUE(ks::wait_until_still(around_pocket(), "the cards after editing"));
    const QImage after = screen();
    const Changed differ = changed(before, after, shown);
    // A changed reading or a focus ring on a card's button is hundreds of
    // pixels; a loaded machine may leave a few of the last frame's behind.
    EXPECT_LT(differ.count, 150) << "a key reached a card while editing: the pocket changed in "
                                 << differ.where.x() - shown.x() << ", "
                                 << differ.where.y() - shown.y() << ", " << differ.where.width()
                                 << " x " << differ.where.height();
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        before.copy(shown).save("/tmp/edit_keys_before.png");
        after.copy(shown).save("/tmp/edit_keys_after.png");
    }
}

TEST_F(ResizeInProgram, AfterAResizeThatOrdersTheCardsAnewTheNextKeyActsOnTheSameCard) {
    start_editing(open_pocket());
    // From the bar to the first place (the edge above the grid's first
    // column), down to the free cell, then to the note.
    press_shown({ks::XK_DOWN}, "Down taking the keyboard to the grid's first place");
    press_shown({ks::XK_DOWN}, "Down moving to the free cell");
    press_shown({ks::XK_DOWN}, "Down moving to the note");
    // Shift+Right widens the note to 2 x 1; the choice tile makes way.
    keys.type({ks::XK_SHIFT_L, pp::XK_RIGHT});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return pp::kept(settings(), "everyday", "note/note").size == "2x1"; }, PATIENCE_MS))
        << "Shift+Right should widen the note\n"
        << ks::read_text(settings()) << "\n"
        << log();
    ASSERT_EQ(pp::kept(settings(), "everyday", "pocket/choice").at, "0,0")
        << "the choice tile went ahead of the others";
    // The core's echo has come and gone: the cards stand still again.
    EXPECT_TRUE(ks::wait_until_still(around_pocket(), "the cards after the resize"));
    // Shift+Down acts on the note again: 2 x 2, the grid grown to three rows.
    keys.type({ks::XK_SHIFT_L, ks::XK_DOWN});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return pp::kept(settings(), "everyday", "note/note").size == "2x2"; }, PATIENCE_MS))
        << "Shift+Down should make the note taller\n"
        << ks::read_text(settings()) << "\n"
        << log();
    EXPECT_EQ(pp::kept(settings(), "everyday", "timer/timer").size, "1x1")
        << "the timer is left as it was";
}

}  // namespace
