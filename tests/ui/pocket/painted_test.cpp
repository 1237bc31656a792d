// Painted views paint once when given a routine and again on every palette
// change; the card switch reports hover, press and focus and presses on a
// release inside; a text link's underline strengthens under the pointer.

#include "ui/design/views/painted.hpp"

#include <gtest/gtest.h>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/pocket/blocks/shared.hpp"

namespace quenlo::ui::pocket {
namespace {

using design::palette::Token;

class PaintedTest : public test_support::ControlsTest {};

// Giving a view a routine replaces the one it had, so two counters tell which routine a paint
// reached.
TEST_F(PaintedTest, ARoutinePaintsOnceAtOnceAndAgainOnPaletteChanges) {
    auto* view = design::views::painted::Painted::make(window());
    int first = 0;
    int second = 0;
    bool dark = false;
    view->set_paint([&](const design::palette::Palette&) { ++first; });
    EXPECT_EQ(first, 1);
    view->set_paint([&](const design::palette::Palette& p) {
        ++second;
        dark = p.dark();
    });
    // The first count stays at 1 while the new routine gets its own immediate run; a view that
    // kept both routines would show 2 here.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The test waits for nothing after this change, so the repaint must have happened by the time
    // the call returns. The routine is handed the new palette, which is how dark turns true.
    desktop_.set({.dark = true});
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(dark);
}

TEST_F(PaintedTest, TheSwitchReportsStatesAndPressesOnReleaseInside) {
    auto* s = design::views::card_switch::CardSwitch::make(
        window(), design::views::card_switch::Role::button);
    s->set_frame({20, 20, 100, 40});
    std::vector<design::views::skin::Flags> states;
    int presses = 0;
    s->set_handlers([&](const design::views::skin::Flags& f) { states.push_back(f); },
                    [&] { ++presses; });
    // Points are in the switch's own coordinates: it is 100 wide, so x 150 lies outside and x 50
    // inside. Leaving and coming back before the release still makes one press.
    press(s, {10, 10});
    drag(s, {150, 10});
    drag(s, {50, 10});
    release(s, {50, 10});
    EXPECT_EQ(presses, 1);
    // A lower bound, so further reports do not fail the test. It is an ASSERT because back() on an
    // empty vector is undefined.
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states.back().pressed, 0);
    // A release outside presses nothing.
    press(s, {10, 10});
    drag(s, {150, 10});
    release(s, {150, 10});
    EXPECT_EQ(presses, 1);
    // Space presses on its release, from the keyboard.
    key_down(s, Qt::Key_Space);
    key_up(s, Qt::Key_Space);
    EXPECT_EQ(presses, 2);
}

TEST_F(PaintedTest, ASwitchSpeaksItsStateAndAButtonNone) {
    auto* toggle = design::views::card_switch::CardSwitch::make(
        window(), design::views::card_switch::Role::toggle);
    toggle->set_spoken("Keep awake", true);
    EXPECT_EQ(toggle->spoken().role, QAccessible::CheckBox);
    EXPECT_TRUE(toggle->spoken().checked);
    auto* button = design::views::card_switch::CardSwitch::make(
        window(), design::views::card_switch::Role::button);
    // The button is handed true just like the toggle, yet on() stays false: the role decides
    // whether the state counts.
    button->set_spoken("Open", true);
    EXPECT_FALSE(button->on());
    EXPECT_EQ(button->spoken().role, QAccessible::Button);
    EXPECT_EQ(button->spoken().label, QStringLiteral("Open"));
}

TEST_F(PaintedTest, ALinkIsLaidAtItsNaturalWidthAndItsLineStrengthens) {
    auto* owner = design::views::painted::Painted::make(window());
    owner->set_frame({0, 0, 300, 100});
    design::views::painted::TextLink link(*owner, "Clear everything", blocks::styles::line(),
                                          Token::Ink);
    int pressed = 0;
    link.set_action([&] { ++pressed; });
    const double h = link.place(10, 80, 100);
    // The height that place returns is the label's own plus 3, so whatever is laid below the link
    // must use this value and not the label's height.
    EXPECT_EQ(h, link.label().size().height() + 3);
    EXPECT_EQ(link.label().size().width(), link.label().natural_width());
    const auto palette = design::palette::current();
    // The same ink draws the line in both states and only its strength changes, from 0.45 at rest
    // to 0.9 under the pointer.
    EXPECT_EQ(link.underline()->model().background_color, palette.color(Token::Ink, 0.45));
    design::views::card_switch::CardSwitch* surface = link.press_surface();
    hover(surface, {5, 5});
    EXPECT_TRUE(link.strong());
    EXPECT_EQ(link.underline()->model().background_color, palette.color(Token::Ink, 0.9));
    // The link is pressed through its surface, and a press and release there run the action once.
    press(surface, {5, 5});
    release(surface, {5, 5});
    EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace quenlo::ui::pocket
