// The edit marks: what a click, a drag, a double click and a key press are;
// marks that take no presses let the pointer through; a held key presses
// once; setters that change nothing draw nothing; every pill shows the
// keyboard's focus; picker rows keep to two lines.

#include "ui/pocket/edit/spot/edit_spot.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/button.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/pocket/edit/spot/pick_lines.hpp"

namespace quenlo::ui::pocket::edit::spot {
namespace {

class EditSpotTest : public test_support::ControlsTest {
  protected:
    // Makes a shown mark whose action counts into fired. All marks of a test share that counter,
    // so a test with several marks sets it back to 0 or keeps a running total.
    EditSpot* mark(SpotKind kind, QRectF frame = {40, 40, 120, 80}) {
        EditSpot* s = EditSpot::make(window(), kind);
        s->set_label("Battery");
        s->set_frame(frame);
        s->set_action([this] { ++fired; });
        s->show();
        settle();
        return s;
    }
    int fired = 0;
};

TEST_F(EditSpotTest, OnlyPressableKindsTakeTheKeyboardAndThePress) {
    struct Case {
        const char* name;
        SpotKind kind;
        bool pressable;
    };
    // For an entry the third flag says whether it is enabled, and that alone decides if it can be
    // pressed; for the other kinds here the kind decides.
    const Case cases[] = {
        {"plain", {Kind::Plain}, false},
        {"hollow", {Kind::Hollow, true}, false},
        {"entry not enabled", {Kind::Entry, false, false}, false},
        {"entry enabled", {Kind::Entry, false, true}, true},
        {"plus", {Kind::Plus}, true},
        {"outline", {Kind::Outline}, true},
        {"remove", {Kind::Remove}, true},
        {"tag", {Kind::Tag}, true},
        {"pill", {Kind::Pill}, true},
        {"ghost", {Kind::Ghost}, true},
        {"grip", {Kind::Grip}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditSpot* s = mark(c.kind);
        // Tab focus alone, not click focus: the keyboard can reach the mark, but a click leaves
        // the focus where it was.
        EXPECT_EQ(s->focusPolicy() == Qt::TabFocus, c.pressable);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), c.pressable ? QAccessible::Button : QAccessible::Grouping);
        auto* actions = a->actionInterface();
        ASSERT_NE(actions, nullptr);
        fired = 0;
        // Every mark offers the accessibility action interface, so a mark that takes no presses
        // has to refuse the action itself.
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(fired, c.pressable ? 1 : 0);
        // Each case uses the same frame, so the old mark goes before the next one is laid there.
        delete s;
    }
}

TEST_F(EditSpotTest, TheChosenPillSaysItIsChosen) {
    EditSpot* pill = mark({Kind::Pill, true, false});
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(pill);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->state().checked);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Battery"));
    // The interface fetched earlier is asked again after the change, so it must read the mark's
    // present kind and not a state stored when it was made.
    pill->set_kind({Kind::Pill, false, false});
    EXPECT_FALSE(a->state().checked);
    // The third flag makes this the add pill. It is a plain button and no choice among pockets, so
    // it must not be announced as something that can be checked.
    EditSpot* add = mark({Kind::Pill, false, true});
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(add)->state().checkable);
}

// Every pill shows where the keyboard is, the chosen one too, whose outline
// is always drawn: the focus widens it.
TEST_F(EditSpotTest, EveryPillShowsTheKeyboardsFocus) {
    struct Case {
        const char* name;
        SpotKind kind;
    };
    for (const Case& c : {Case{"chosen", {Kind::Pill, true, false}},
                          Case{"another pocket", {Kind::Pill, false, false}},
                          Case{"the add pill", {Kind::Pill, false, true}}}) {
        SCOPED_TRACE(c.name);
        EditSpot* pill = mark(c.kind, {40, 40, 96, 26});
        // The tuple holds copies, so the idle look stays as it was when the rim changes. Any one
        // of the three values may show the focus; the test does not say which.
        const auto look = [&] {
            const auto& rim = pill->rim().model();
            return std::tuple(rim.hidden, rim.stroke_color, rim.line_width);
        };
        const auto idle = look();
        // The look is set directly, so the check does not depend on the platform giving the window
        // the keyboard.
        pill->show_as({0, 0, 1, 0});
        EXPECT_NE(look(), idle);
    }
}

TEST_F(EditSpotTest, APressThatTakesNoneGoesToWhatLiesBeneath) {
    int beneath = 0;
    auto* button = design::views::button::PebbleButton::make(
        window(), design::views::button::ButtonKind::Secondary, {"Below"});
    button->set_frame({40, 40, 120, 40});
    button->set_action([&beneath] { ++beneath; });
    button->show();
    EditSpot* hollow = mark({Kind::Hollow});
    // A plain container over it, with a mark of its own inside.
    EditSpot* plain = mark({Kind::Plain}, {0, 0, 300, 200});
    EditSpot* inside = EditSpot::make(plain, {Kind::Remove});
    inside->set_frame({200, 120, 24, 24});
    inside->set_action([this] { ++fired; });
    inside->show();
    settle();
    // The point (60, 60) falls inside the container, the hollow mark and the button, so the press
    // has to pass through two marks to be counted beneath.
    click_routed(plain, {60, 60});
    EXPECT_EQ(beneath, 1);
    click_routed(hollow, {10, 10});
    EXPECT_EQ(beneath, 2);
    // The inner mark's centre is at (212, 132) in the window, clear of the button. It shows that a
    // container that lets presses through does not take them from its own children.
    click_routed(inside, {12, 12});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(beneath, 2);
}

TEST_F(EditSpotTest, AClickIsAPressAndAReleaseInside) {
    EditSpot* s = mark({Kind::Pill});
    press(s, {10, 10});
    EXPECT_TRUE(s->state().pressed);
    // The mark is 120 wide, so x = 200 is outside it. Letting go there cancels the click, while
    // coming back to (20, 20) before the release restores it.
    drag(s, {200, 10});
    EXPECT_FALSE(s->state().pressed);  // the pressed look follows the pointer out
    release(s, {200, 10});
    EXPECT_EQ(fired, 0);
    press(s, {10, 10});
    drag(s, {200, 10});
    drag(s, {20, 20});
    EXPECT_TRUE(s->state().pressed);
    release(s, {20, 20});
    EXPECT_EQ(fired, 1);
    // A click never takes the keyboard.
    click_routed(s, {10, 10});
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(s->hasFocus());
}

TEST_F(EditSpotTest, ADragThatTakesThePressFiresNothing) {
    EditSpot* s = mark({Kind::Outline});
    std::vector<Press> phases;
    s->set_drag([&phases](Press p, QPointF, double) {
        phases.push_back(p);
        // The callback's answer decides who owns the press: true on a move turns it into a drag
        // and gives up the click. Down answers false here, so a press alone does not start a drag.
        return p == Press::Moved;
    });
    press(s, {10, 10});
    drag(s, {14, 10});
    EXPECT_TRUE(s->dragging());
    EXPECT_FALSE(s->state().pressed);
    EXPECT_EQ(s->cursor().shape(), Qt::ClosedHandCursor);
    release(s, {14, 10});
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(s->dragging());
    EXPECT_EQ(s->cursor().shape(), Qt::OpenHandCursor);
    // Up is still reported once the drag has the press, so a drag can always finish what it began.
    EXPECT_EQ(phases, (std::vector<Press>{Press::Down, Press::Moved, Press::Up}));
    // A drag that declines leaves a click.
    s->set_drag([](Press, QPointF, double) { return false; });
    press(s, {10, 10});
    drag(s, {12, 10});
    release(s, {12, 10});
    EXPECT_EQ(fired, 1);
}

TEST_F(EditSpotTest, ADoubleClickRunsItsOwnCallback) {
    EditSpot* s = mark({Kind::Pill});
    int doubles = 0;
    s->set_double([&doubles] { ++doubles; });
    QWindow* handle = window()->windowHandle();
    const QPoint at = s->mapTo(window(), QPoint(20, 20));
    // Sent to the window's handle and not to the mark, so that Qt finds the target and makes up
    // the double click as it does for a real mouse; hence the point is mapped to the window first.
    QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(doubles, 1);
    // Only a lower bound: the single clicks within a double click may fire the action too, and
    // their number is left open.
    EXPECT_GE(fired, 1);
}

TEST_F(EditSpotTest, AWindowThatBecomesActiveDoesNotFocusItsFirstMark) {
    EditSpot* s = mark({Kind::Plus});
    // Qt gives this reason when it hands focus to a widget because its window became active. The
    // mark must turn the focus away, or a ring would show before the user touched the keyboard.
    s->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_FALSE(s->hasFocus());
    EXPECT_FALSE(s->state().focused);
    // From the keyboard it does.
    s->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(s->state().focused);
}

TEST_F(EditSpotTest, AHeldKeyPressesOnceOnKeyUp) {
    struct Case {
        const char* name;
        SpotKind kind;
        int key;
        int fires;
    };
    const Case cases[] = {
        {"space on a pill", {Kind::Pill}, Qt::Key_Space, 1},
        {"return on a pill", {Kind::Pill}, Qt::Key_Return, 1},
        {"return on an outline", {Kind::Outline}, Qt::Key_Return, 1},
        {"space on an outline goes to the editor", {Kind::Outline}, Qt::Key_Space, 0},
        {"space on a ghost goes to the editor", {Kind::Ghost}, Qt::Key_Space, 0},
        {"the keypad's enter is no return", {Kind::Pill}, Qt::Key_Enter, 0},
        {"a disabled entry", {Kind::Entry, false, false}, Qt::Key_Return, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditSpot* s = mark(c.kind);
        s->setFocus(Qt::TabFocusReason);
        fired = 0;
        QKeyEvent down(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(s, &down);
        // A key the mark does not use stays unaccepted, so that it can travel on to the editor,
        // which has its own meaning for Space.
        EXPECT_EQ(down.isAccepted(), c.fires == 1);
        // A held key arrives as pairs of release and press, both flagged as repeats. Firing on
        // such a release would press the mark five times before the key is let go; only the final
        // unflagged release counts.
        for (int i = 0; i < 5; ++i) {
            key_up(s, c.key, {}, true);
            key_down(s, c.key, {}, true);
        }
        EXPECT_EQ(fired, 0);
        key_up(s, c.key);
        EXPECT_EQ(fired, c.fires);
        delete s;
    }
}

TEST_F(EditSpotTest, SettersThatChangeNothingDrawNothing) {
    EditSpot* s = mark({Kind::Ghost});
    s->set_row({"Battery", "Charge", "", false, false, std::nullopt});
    s->set_radii(design::pebble::uniform(6));
    // Taken after the first real changes, so only the repeated values below are measured.
    // set_current(false) belongs to them because a mark starts out not current.
    const int before = s->restyles();
    s->set_label("Battery");
    s->set_kind({Kind::Ghost});
    s->set_radii(design::pebble::uniform(6));
    s->set_current(false);
    s->set_row({"Battery", "Charge", "", false, false, std::nullopt});
    EXPECT_EQ(s->restyles(), before);
    s->set_current(true);
    // One real change costs exactly one restyle, which also proves that the counter works and the
    // check above is not empty.
    EXPECT_EQ(s->restyles(), before + 1);
}

TEST_F(EditSpotTest, SmallBoundsKeepRoundButtonsWithinAndTheAddButtonReadable) {
    EditSpot* plus = mark({Kind::Plus}, {10, 10, 10, 10});
    // The round face follows its frame between limits: a 10-point frame still draws 12, a 16-point
    // remove mark draws 16, and the large add button stops at 52 in a frame of 200.
    EXPECT_NEAR(plus->face().model().path.boundingRect().width(), 12, 0.01);
    EditSpot* remove = mark({Kind::Remove}, {40, 10, 16, 16});
    EXPECT_NEAR(remove->face().model().path.boundingRect().width(), 16, 0.01);
    EditSpot* big = mark({Kind::Plus, false, true}, {80, 10, 200, 200});
    EXPECT_NEAR(big->face().model().path.boundingRect().width(), 52, 0.01);
}

TEST_F(EditSpotTest, APickerRowKeepsToTwoLines) {
    SpotRow row;
    row.title = "A card whose title is long enough to take three lines or more in a narrow row";
    row.note = "Short";
    const PickLines lines = pick_lines(row, 200);
    // Asserted first because the next line reads the second title line, which ends in an ellipsis
    // when text was cut.
    ASSERT_EQ(lines.title.size(), 2U);
    EXPECT_TRUE(lines.title[1].endsWith(QStringLiteral("\u2026")));
    const PickHeight h = pick_height(row, 200);
    EXPECT_DOUBLE_EQ(h.lower, 17 + 8);
    // A title of two lines takes a block of 42, the row adds 24, and the note below adds its 17 +
    // 8, so the row is 91 high.
    EXPECT_DOUBLE_EQ(h.row, 42 + 24 + 25);
    // One title line still takes a 30-point block; a badge adds a line below.
    row.title = "Clock";
    row.note.clear();
    row.badge = "In the pocket";
    EXPECT_DOUBLE_EQ(pick_height(row, 200).row, 30 + 24 + 25);
    row.badge.clear();
    // With neither note nor badge the lower part falls away entirely, leaving 30 + 24; with the
    // badge it was 79.
    EXPECT_DOUBLE_EQ(pick_height(row, 200).row, 54);
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit::spot
