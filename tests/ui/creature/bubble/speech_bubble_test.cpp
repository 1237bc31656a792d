/*
 * Drives a speech bubble through words, typing dots and questions with buttons, and checks its
 * layout, placement, animations and presses. Each test gets a new bubble on one made-up display,
 * over a fixed anchor. Animations are looked up right after the call that starts them, and
 * `settle` or `advance` then moves the clock to see how they end. Positions are in points with y
 * going up, unlike Qt's widget coordinates.
 */
#include "ui/creature/bubble/speech_bubble.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "ui/controls_fixture.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/text_lines.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::speech {
namespace {

using test_support::ControlsTest;

// One screen of 1000 x 800 points; the anchor sits over a head in its middle.
const displays::Rect ANCHOR{480, 300, 40, 30};

class SpeechBubbleTest : public ControlsTest {
  protected:
    // The base set-up comes first so that the bubble is built with the manual clock and the reset
    // palette in place; tear-down runs in the opposite order for the same reason.
    void SetUp() override {
        ControlsTest::SetUp();
        bubble_ = std::make_unique<Bubble>(
            [this] { ++presses_; },
            [] {
                return std::vector<displays::Display>{{{0, 0, 1000, 800}, {0, 0, 1000, 800}, 60}};
            });
    }
    void TearDown() override {
        bubble_.reset();
        ControlsTest::TearDown();
    }
    SpeechView& view() { return bubble_->view(); }
    // A press at a point of the view (y up, points).
    void press_at(QPointF at) {
        // Qt counts y from the top, so the point is flipped: 30 above the bottom of a view 100
        // high is 70 from its top. The event goes to the view itself, not to a button lying over
        // that point.
        const QPointF widget(at.x(), view().height() - at.y());
        QMouseEvent down(QEvent::MouseButtonPress, widget, view().mapToGlobal(widget),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view(), &down);
    }
    static std::vector<Button> answers(std::vector<std::string> labels, std::vector<int>* pressed) {
        std::vector<Button> out;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // Each action records its own index, copied into the lambda. It also keeps the
            // caller's pointer, so the vector must live as long as the buttons can be pressed.
            out.push_back({labels[i], [pressed, i] { pressed->push_back(static_cast<int>(i)); }});
        }
        return out;
    }

    std::unique_ptr<Bubble> bubble_;
    int presses_ = 0;
};

TEST_F(SpeechBubbleTest, WordsAreLaidOutAndPlacedOverTheHead) {
    EXPECT_TRUE(bubble_->set("", ANCHOR));
    // Empty words still give a bubble. Taking off the 16 and 24 points of margin checked below
    // leaves a body of 28 by 18.
    EXPECT_EQ(bubble_->frame().width, 44);
    EXPECT_EQ(bubble_->frame().height, 42);

    EXPECT_TRUE(bubble_->set("Hello there.", ANCHOR));
    const Layout& l = *view().layout();
    EXPECT_EQ(bubble_->frame().width, l.width + 16);
    EXPECT_EQ(bubble_->frame().height, l.height + 24);
    // The panel's bottom is 8 points under the tip, centred on it.
    EXPECT_EQ(bubble_->frame().y, 330 - 8);
    // The anchor's middle is 480 + 40 / 2 = 500 and its top is 300 + 30 = 330. With a layout 100
    // wide the panel is 116 wide and starts at 442, which puts the tip 58 into the view.
    EXPECT_EQ(bubble_->frame().x, std::round(500 - (l.width + 16) / 2));
    EXPECT_EQ(view().tip(), QPointF(500 - bubble_->frame().x, 8));
    ASSERT_EQ(view().words().count(), 1u);
    EXPECT_EQ(view().words().line(0).text(), "Hello there.");
    EXPECT_EQ(view().accessible_value(), "Hello there.");

    // The same words again only follow the head.
    EXPECT_FALSE(bubble_->set("Hello there.", {ANCHOR.x + 100, ANCHOR.y, 40, 30}));
    // The anchor now starts at 580, so its middle is 600. The false result above means the content
    // stayed the same, yet the panel still has to move.
    EXPECT_EQ(bubble_->frame().x, std::round(600 - (l.width + 16) / 2));
}

TEST_F(SpeechBubbleTest, TypingGrowsIntoWords) {
    bubble_->set_typing("Jelly: thinking", std::string("looking it up"), ANCHOR);
    ASSERT_TRUE(view().typing().has_value());
    EXPECT_EQ(view().typing()->size(), 1u);
    EXPECT_FALSE(view().dot(0).model().hidden);
    EXPECT_EQ(view().accessible_value(), "Jelly: thinking");
    bubble_->come_out();
    EXPECT_NE(view().dot(1).animation("hop"), nullptr) << "the dots hop while it thinks";
    EXPECT_TRUE(bubble_->words().empty());
    settle();

    EXPECT_TRUE(bubble_->set("Here is what I found.", ANCHOR));
    // Read before the clock moves, because the growth is over once the bubble has settled.
    EXPECT_NE(view().paper().animation("path"), nullptr) << "the new shape grows from the old";
    EXPECT_NE(view().words().layer()->animation("words-in"), nullptr);
    EXPECT_TRUE(view().dot(0).model().hidden);
    EXPECT_EQ(view().dot(0).animation("hop"), nullptr);

    // The same typing again changes nothing.
    bubble_->set_typing("Jelly: thinking", std::nullopt, ANCHOR);
    // Lets the change from words back to typing finish, so an animation found after the next call
    // could only have been started by that call.
    settle();
    bubble_->set_typing("Jelly: thinking", std::nullopt, ANCHOR);
    EXPECT_EQ(view().paper().animation("path"), nullptr);
}

TEST_F(SpeechBubbleTest, QuestionsKeepTheirButtonsWhenTheLabelsStay) {
    std::vector<int> pressed;
    EXPECT_TRUE(bubble_->set_asking("Keep this watch?", ANCHOR, answers({"Keep", "No"}, &pressed)));
    // Holds the button pointers, so equality means the very same buttons were kept. After the
    // labels change, the old ones are only compared and must not be followed.
    const auto before = view().buttons();
    ASSERT_EQ(before.size(), 2u);
    // A copy, because the view's layout is replaced by the later questions while this height is
    // still needed below.
    const Layout with = *view().layout();
    EXPECT_FALSE(
        bubble_->set_asking("Keep this watch?", ANCHOR, answers({"Keep", "No"}, &pressed)));
    EXPECT_EQ(view().buttons(), before) << "unchanged labels keep the buttons";
    EXPECT_TRUE(
        bubble_->set_asking("Keep this watch?", ANCHOR, answers({"Keep", "Not now"}, &pressed)));
    EXPECT_NE(view().buttons()[1], before[1]);

    // The row keeps 14 points inside the body on both sides; it adds 44 of height.
    const auto* first = view().buttons()[0];
    const auto* second = view().buttons()[1];
    EXPECT_EQ(first->kind(), design::views::button::ButtonKind::Primary);
    EXPECT_EQ(second->kind(), design::views::button::ButtonKind::Secondary);
    // 22 is the 8 points of margin beside the body plus the 14 inside it. A first button 50 wide
    // puts the second at 22 + 50 + 8 = 80.
    EXPECT_EQ(first->frame().x(), 22);
    EXPECT_EQ(second->frame().x(), 22 + first->frame().width() + 8);
    EXPECT_GE(view().layout()->width, first->frame().width() + second->frame().width() + 8 + 28);
    EXPECT_EQ(with.height, layout("Keep this watch?", body_style(), LINE).height + 44);

    // Only the buttons take presses; between them nothing happens.
    bubble_->set_ignores_mouse(false);
    press_at({22 + first->frame().width() + 4, 25 + 18});
    EXPECT_EQ(presses_, 0);
    EXPECT_TRUE(pressed.empty());

    // Words alone: a press on the body runs the press action, unless clicks pass through.
    bubble_->set("Done.", ANCHOR);
    EXPECT_TRUE(view().buttons().empty());
    press_at({30, 30});
    EXPECT_EQ(presses_, 1);
    bubble_->set_ignores_mouse(true);
    press_at({30, 30});
    EXPECT_EQ(presses_, 1);
}

TEST_F(SpeechBubbleTest, ComingOutAndHiding) {
    bubble_->set("Hi!", ANCHOR);
    EXPECT_FALSE(bubble_->is_out());
    bubble_->come_out();
    EXPECT_TRUE(bubble_->is_out());
    EXPECT_TRUE(view().isVisible());
    EXPECT_NE(view().content().animation("transform"), nullptr) << "it springs out of its tail";
    EXPECT_NE(view().content().animation("alpha"), nullptr);
    settle();
    EXPECT_EQ(view().content().presentation().transform, layer::Transform3D::identity());

    bubble_->hide();
    EXPECT_FALSE(bubble_->is_out());
    // The bubble counts as hidden at once, but the view stays visible until its fade is over,
    // which 0.2 seconds covers.
    advance(0.2);
    EXPECT_FALSE(view().isVisible()) << "the fade's end orders it out";

    // Coming out again during the fade keeps it up when the fade ends.
    bubble_->come_out();
    settle();
    bubble_->hide();
    // Stops part of the way through the fade. The half second after coming out again then passes
    // the moment at which the old fade would have hidden the view.
    advance(0.05);
    bubble_->come_out();
    advance(0.5);
    EXPECT_TRUE(view().isVisible());
    EXPECT_TRUE(bubble_->is_out());
    EXPECT_EQ(view().content().presentation().opacity, 1);
    bubble_->hide();
    bubble_->hide();  // harmless when hidden
    settle();
    EXPECT_FALSE(view().isVisible());
}

TEST_F(SpeechBubbleTest, ReducedMotionFadesOnly) {
    // Set before the first content so that every animation here is chosen under reduced motion.
    // The base tear-down clears it for the next test.
    design::motion::forced() = true;
    bubble_->set_typing("Jelly: thinking", std::nullopt, ANCHOR);
    bubble_->come_out();
    EXPECT_EQ(view().content().animation("transform"), nullptr);
    const auto fade = view().content().animation("alpha");
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->duration, 0.12);
    EXPECT_EQ(view().dot(0).animation("hop"), nullptr) << "the dots stay still";
    settle();
    bubble_->set("Found it.", ANCHOR);
    EXPECT_EQ(view().paper().animation("path"), nullptr);
    EXPECT_EQ(view().words().layer()->animation("words-in"), nullptr);
}

TEST_F(SpeechBubbleTest, TooLongFollowsTheLayout) {
    EXPECT_FALSE(bubble_->too_long("A short remark."));
    // Length alone does not decide: one short line of code in a fenced block is already too much
    // for the bubble.
    EXPECT_TRUE(bubble_->too_long("```\ncode\n```"));
}

}  // namespace
}  // namespace quenlo::ui::speech
