/*
 * Drives a switch through its setter, pointer, keys and accessibility interface, and checks the
 * layers it is drawn with. Model values tell where a layer ends up, and presentation values what
 * shows at the current moment of an animation. Tests start a change, move the clock with advance()
 * or run it out with settle(), then compare the two. The switch's action records each flip it
 * reports, which separates flips by the user from those made in code.
 */
#include "ui/design/views/toggle.hpp"

#include <gtest/gtest.h>

#include <QAccessible>

#include "ui/controls_fixture.hpp"
#include "ui/design/keyframes.hpp"
#include "ui/design/motion.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::design::views::toggle {
namespace {

using palette::Token;

class ToggleTest : public test_support::ControlsTest {
  protected:
    // Builds a shown switch in the given state whose action appends each new state to told_.
    // Several made in one test share that list, in the order they report.
    Toggle* toggle(bool on) {
        auto* t = Toggle::make(window(), "Sounds", on);
        t->set_frame({100, 100, WIDTH, HEIGHT});
        t->set_action([this](bool now) { told_.push_back(now); });
        t->show();
        return t;
    }
    // Reads what is on screen now, part way through an animation included. The key must hold a
    // number, since the result is dereferenced unchecked; colours are read with std::get instead.
    static double shown(const layer::Layer& l, const char* key) {
        return *layer::number(l.presentation_value(key));
    }
    std::vector<bool> told_;
};

TEST_F(ToggleTest, OffAndOnLooks) {
    const auto p = palette::current();
    struct Case {
        bool on;
        double knob_x;
        Token track;
        Token knob;
        bool rim;
    };
    // Knob and shadow share the same x in both states, and the shadow's y is 9 against the knob's
    // 11. Only the off state shows a rim.
    for (const Case c : {Case{false, OFF_X, Token::Surface, Token::Paper, true},
                         Case{true, ON_X, Token::AccentFixed, Token::OnAccentFixed, false}}) {
        SCOPED_TRACE(c.on);
        Toggle* t = toggle(c.on);
        EXPECT_EQ(t->skin().body().model().bounds, QRectF(0, 0, 38, 22));
        EXPECT_EQ(t->knob().model().position, QPointF(c.knob_x, 11));
        EXPECT_EQ(t->shadow().model().position, QPointF(c.knob_x, 9));
        EXPECT_EQ(t->skin().fill().model().fill_color, p.color(c.track));
        EXPECT_EQ(t->knob_shape().model().fill_color, p.color(c.knob));
        EXPECT_EQ(t->shadow().model().fill_color, p.color(Token::Cast));
        EXPECT_EQ(t->skin().rim().model().hidden, !c.rim);
        EXPECT_TRUE(t->skin().cast().model().hidden);
    }
    // A taller view keeps the track centred, to the nearest whole point.
    Toggle* tall = toggle(false);
    tall->set_frame({100, 200, WIDTH, 31});
    // (31 - 22) / 2 is 4.5, which rounds up to 5.
    EXPECT_EQ(tall->skin().body().model().frame(), QRectF(0, 5, 38, 22));
}

TEST_F(ToggleTest, TheKnobSlidesStretchingThenRestsOnTheTarget) {
    Toggle* t = toggle(false);
    t->set_on(false);
    EXPECT_TRUE(t->knob().animation_keys().empty()) << "the same state starts nothing";
    t->set_on(true);
    EXPECT_TRUE(told_.empty()) << "set_on tells no one";
    const double d = keyframes::slide_settle_time();
    // About 0.479 seconds, the length the slide below must have.
    EXPECT_NEAR(d, 115.0 / 240, 1e-9);
    const auto* slide =
        dynamic_cast<const layer::KeyframeAnimation*>(t->knob().animation("position.x").get());
    // The cast gives null both when nothing is animating and when the animation is of another
    // kind, so this stops the test before the values are read.
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->values.size(), 30u);
    EXPECT_DOUBLE_EQ(slide->duration, d);
    EXPECT_DOUBLE_EQ(*layer::number(slide->values.back()), ON_X);
    // Part way the knob is past half way, stretched wide and flat.
    advance(0.1);
    // 19 is the middle of the 38 point track. The knob is past it after 0.1 seconds, only about a
    // fifth of the slide's time.
    EXPECT_GT(shown(t->knob(), "position.x"), 19);
    EXPECT_GT(shown(t->knob(), "transform.scale.x"), 1.05);
    EXPECT_LT(shown(t->knob(), "transform.scale.y"), 0.98);
    EXPECT_NEAR(shown(t->shadow(), "position.x"), shown(t->knob(), "position.x"), 1e-9);
    // The track's colour holds for a tenth, then turns by 45 % of the slide.
    const auto* ease = dynamic_cast<const layer::KeyframeAnimation*>(
        t->skin().fill().animation("fillColor").get());
    ASSERT_NE(ease, nullptr);
    // Times are fractions of the whole: with a slide of 0.479 seconds, the colour holds until
    // about 0.048 and has turned by about 0.216.
    EXPECT_EQ(ease->key_times, (std::vector<double>{0, 0.1, 0.45, 1}));
    settle();
    EXPECT_DOUBLE_EQ(shown(t->knob(), "position.x"), ON_X);
    EXPECT_DOUBLE_EQ(shown(t->knob(), "transform.scale.x"), 1);
    EXPECT_DOUBLE_EQ(shown(t->knob(), "transform.scale.y"), 1);
    EXPECT_EQ(std::get<QColor>(t->skin().fill().presentation_value("fillColor")),
              palette::current().color(Token::AccentFixed));
}

TEST_F(ToggleTest, ASecondFlipStartsWhereTheKnobIs) {
    Toggle* t = toggle(false);
    t->set_on(true);
    advance(0.08);
    // Taken before the second flip, while the first slide is still running, as the place the new
    // one must start from.
    const double mid = shown(t->knob(), "position.x");
    t->set_on(false);
    const auto* slide =
        dynamic_cast<const layer::KeyframeAnimation*>(t->knob().animation("position.x").get());
    ASSERT_NE(slide, nullptr);
    EXPECT_NEAR(*layer::number(slide->values.front()), mid, 1e-9);
    const auto* ease = dynamic_cast<const layer::KeyframeAnimation*>(
        t->skin().fill().animation("fillColor").get());
    ASSERT_NE(ease, nullptr);
    // The first two times coincide, so there is no hold here: the inner times are each a tenth
    // earlier than the 0.1 and 0.45 of the flip from rest.
    EXPECT_EQ(ease->key_times, (std::vector<double>{0, 0, 0.35, 1}));
    settle();
    EXPECT_DOUBLE_EQ(shown(t->knob(), "position.x"), OFF_X);
}

TEST_F(ToggleTest, UnderReducedMotionTheKnobJumpsWithAFade) {
    // Set before the flip, so that set_on() already finds reduced motion in force.
    motion::forced() = true;
    Toggle* t = toggle(false);
    t->set_on(true);
    EXPECT_EQ(t->knob().animation("position.x"), nullptr);
    EXPECT_TRUE(t->knob().has_transition("reduced-fade"));
    EXPECT_EQ(t->skin().fill().animation("fillColor"), nullptr);
    // Read without advancing the clock: the knob is at its target at once, and only the fade takes
    // time.
    EXPECT_DOUBLE_EQ(shown(t->knob(), "position.x"), ON_X);
}

TEST_F(ToggleTest, PointerAndKeys) {
    Toggle* t = toggle(false);
    // Pressed inside, dragged out: still pressed; released outside: no flip.
    press(t, {10, 10});
    drag(t, {-40, 10});
    EXPECT_TRUE(t->flags().pressed);
    release(t, {-40, 10});
    EXPECT_FALSE(t->flags().pressed);
    EXPECT_FALSE(t->on());
    // Released on the very edge: a flip.
    press(t, {10, 10});
    release(t, {38, 28});
    EXPECT_TRUE(t->on());
    EXPECT_EQ(told_, std::vector<bool>{true});
    // A flip by pointer leaves the keyboard focus alone.
    EXPECT_FALSE(t->hasFocus());
    // Every key-down of Space or Return flips, repeats included; key-ups do nothing.
    told_.clear();
    key_down(t, Qt::Key_Space);
    key_down(t, Qt::Key_Space, {}, true);
    key_up(t, Qt::Key_Space);
    key_down(t, Qt::Key_Return, Qt::ShiftModifier);
    // The switch was on after the pointer flip, so Space turns it off, the repeat turns it on and
    // Shift with Return turns it off again. The key-up adds no entry.
    EXPECT_EQ(told_, (std::vector<bool>{false, true, false}));
    // Qt reports the keypad's Enter as a key apart from Return, and it does not flip: the count
    // stays at three.
    key_down(t, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(told_.size(), 3u);
    // A disabled switch is dimmed and does not flip.
    t->set_enabled(false);
    key_down(t, Qt::Key_Space);
    EXPECT_EQ(told_.size(), 3u);
    EXPECT_DOUBLE_EQ(t->skin().body().model().opacity, 0.5);
}

TEST_F(ToggleTest, HoverLiftsTheKnobAndAPressSquashesIt) {
    Toggle* t = toggle(false);
    hover(t, {19, 14});
    settle();
    EXPECT_DOUBLE_EQ(shown(t->knob(), "transform.translation.y"), 1);
    // The track never moves.
    EXPECT_DOUBLE_EQ(shown(t->skin().body(), "transform.translation.y"), 0);
    press(t, {19, 14});
    settle();
    // The press takes the place of the hover's lift: the knob drops back to 0 while it widens to
    // 1.06 and flattens to 0.9.
    EXPECT_DOUBLE_EQ(shown(t->knob(), "transform.translation.y"), 0);
    EXPECT_DOUBLE_EQ(shown(t->knob(), "transform.scale.x"), 1.06);
    EXPECT_DOUBLE_EQ(shown(t->knob(), "transform.scale.y"), 0.9);
}

TEST_F(ToggleTest, AssistiveTechnologiesHearASwitchAndMayFlipIt) {
    Toggle* t = toggle(true);
    // Qt keeps and owns the interface, so the test must not delete it.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(t);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::CheckBox);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Sounds"));
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("1"));
    EXPECT_TRUE(a->state().checkable);
    EXPECT_TRUE(a->state().checked);
    // Counts as a flip by the user: the action is told, unlike with set_on().
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(t->on());
    EXPECT_EQ(told_, std::vector<bool>{false});
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("0"));
    EXPECT_FALSE(a->state().checked);
}

}  // namespace
}  // namespace quenlo::ui::design::views::toggle
