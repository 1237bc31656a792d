// The number stepper: one press one step (a held key does not repeat), its
// bounds as its owner gives them, a value column sized from the candidates.

#include "ui/pocket/edit/stepper/stepper.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <array>
#include <vector>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"

namespace quenlo::ui::pocket::edit::stepper {
namespace {

// Clicks and keys a Stepper's two buttons and records the +1 or -1 its action receives, then
// compares the record with what was pressed. The fixture builds a fresh stepper in its window for
// each test; set() gives it a value, the candidate texts that size the column, and whether each
// button is enabled, while set_action() says who hears the steps. These digits are the candidates
// most tests pass.
const std::array<std::string, 5> DIGITS{"1", "2", "3", "4", "5"};

class StepperTest : public test_support::ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        stepper = std::make_unique<Stepper>(window(), "One column less", "One column more");
        stepper->view()->set_frame(
            {20, 20, stepper->view()->size().width(), stepper->view()->size().height()});
        stepper->view()->show();
    }
    void TearDown() override {
        // Does nothing when the action under test has already dropped the stepper; otherwise the
        // view leaves before the base fixture does.
        stepper.reset();
        ControlsTest::TearDown();
    }
    // The view must be larger than 5 by 5 for the point to land on it. Nothing touches v after the
    // release, since the action may have destroyed it by then.
    void click(design::views::View* v) {
        press(v, {5, 5});
        release(v, {5, 5});
    }
    std::unique_ptr<Stepper> stepper;
    std::vector<int> steps;
};

TEST_F(StepperTest, WithoutAnActionPressesDoNothing) {
    stepper->set("3", DIGITS, true, true);
    click(stepper->plus());
    click(stepper->minus());
    stepper->set_action([this](int s) { steps.push_back(s); });
    // Only these later clicks may show up in steps: the two made before an action was set must be
    // neither run nor kept for it.
    click(stepper->minus());
    click(stepper->plus());
    EXPECT_EQ(steps, (std::vector<int>{-1, +1}));
}

TEST_F(StepperTest, AHeldKeyStepsOnce) {
    stepper->set("3", DIGITS, true, true);
    stepper->set_action([this](int s) { steps.push_back(s); });
    stepper->plus()->setFocus(Qt::TabFocusReason);
    key_down(stepper->plus(), Qt::Key_Space);
    for (int i = 0; i < 4; ++i) {
        // The last argument marks an auto-repeat. Qt reports a held key as such release and press
        // pairs, so four rounds stand for one long hold and must add no steps.
        key_up(stepper->plus(), Qt::Key_Space, {}, true);
        key_down(stepper->plus(), Qt::Key_Space, {}, true);
    }
    key_up(stepper->plus(), Qt::Key_Space);
    EXPECT_EQ(steps, std::vector<int>{+1});
}

TEST_F(StepperTest, ButtonsFollowTheBoundsTheOwnerGives) {
    stepper->set_action([this](int s) { steps.push_back(s); });
    // The two flags are for minus and then plus. Both are false although "1" has larger
    // candidates, which shows that the bounds come from the flags and not from the value's
    // position in the list.
    stepper->set("1", DIGITS, false, false);
    EXPECT_FALSE(stepper->minus()->isEnabled());
    EXPECT_FALSE(stepper->plus()->isEnabled());
    click(stepper->minus());
    click(stepper->plus());
    EXPECT_TRUE(steps.empty());
    // The value stays readable and spoken.
    EXPECT_EQ(stepper->value()->text(), "1");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(stepper->view());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("1"));
    stepper->set("2", DIGITS, true, false);
    EXPECT_TRUE(stepper->minus()->isEnabled());
    click(stepper->minus());
    EXPECT_EQ(steps, std::vector<int>{-1});
}

TEST_F(StepperTest, TheValueColumnIsSizedForEveryCandidate) {
    stepper->set("1", DIGITS, true, true);
    // The plus button sits after the value column, so its x would shift if the column followed the
    // current digit.
    const double plus_x = stepper->plus()->frame().x();
    const double column = stepper->value_width();
    for (const std::string& d : DIGITS) {
        stepper->set(d, DIGITS, true, true);
        EXPECT_DOUBLE_EQ(stepper->plus()->frame().x(), plus_x) << d;
        EXPECT_DOUBLE_EQ(stepper->value_width(), column) << d;
    }
    // Without candidates the column is the text's own width; a wider one
    // keeps the text centred in it.
    stepper->set("1", {}, true, true);
    const double alone = stepper->value_width();
    EXPECT_GT(alone, 0);
    // The candidate is wider than the text shown, so the column must grow for a value that is not
    // on display.
    stepper->set("1", std::vector<std::string>{"55555"}, true, true);
    EXPECT_GT(stepper->value_width(), alone);
    const QRectF v = stepper->value()->frame();
    const double left = stepper->minus()->frame().right() + GAP;
    // The column starts one GAP after the minus button. One unit of slack leaves room for rounding
    // of the text's position.
    EXPECT_NEAR(v.center().x(), left + stepper->value_width() / 2, 1);
}

TEST_F(StepperTest, ANewActionServesBothButtons) {
    stepper->set("3", DIGITS, true, true);
    std::vector<int> first;
    // Must be replaced, not joined, by the next call: a click that reached both would also fill
    // first.
    stepper->set_action([&first](int s) { first.push_back(s); });
    stepper->set_action([this](int s) { steps.push_back(s); });
    click(stepper->minus());
    click(stepper->plus());
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(steps, (std::vector<int>{-1, +1}));
}

TEST_F(StepperTest, AnActionMayDropItsStepper) {
    stepper->set("3", DIGITS, true, true);
    // The reset happens while plus is still handling its release, so neither button nor stepper
    // may touch its own members after calling the action.
    stepper->set_action([this](int) { stepper.reset(); });
    click(stepper->plus());
    EXPECT_EQ(stepper, nullptr);
    settle();
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit::stepper
