/*
 * Drives a settings row's thought bubble through a clock the test controls, and reads the outcome
 * from last_play() and the layer tree instead of from pixels. Each test builds its row with the
 * same helper, then calls play(), reports the pointer, or sends a mouse event. A play needs both
 * an entry of the pointer and 1.2 s since the last play, so the tests move time on purpose before
 * they expect a second one.
 */
#include "ui/detail/settings/bubble/bubble.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "ui/controls_fixture.hpp"
#include "ui/design/motion.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::settings_page::bubble {
namespace {

using module::ui::Bubble;

class BubbleTest : public test_support::ControlsTest {
  protected:
    // The anchor has to be set before lay_out(). It is in the row's own coordinates: the bubble
    // ends up at (381, 38), without the frame's 100 added.
    BubbleRow* row(Bubble kind) {
        auto* b = BubbleRow::make(window(), kind);
        b->set_frame({0, 100, 400, 44});
        b->anchor = {381, 38};
        b->lay_out();
        b->show();
        return b;
    }
};

// A refused call must not restart the wait. The calls at 0.5 and 1.19 are refused, yet 1.2 plays,
// and from there 2.0 is only 0.8 s later while 2.5 is 1.3 s later.
TEST_F(BubbleTest, PlaysAtMostOncePerPlayTime) {
    BubbleRow* b = row(Bubble::Doze);
    struct Step {
        double at;  // seconds after the first
        bool plays;
    };
    const double start = clock_->now();
    for (const Step s : {Step{0, true}, Step{0.5, false}, Step{1.19, false}, Step{1.2, true},
                         Step{2.0, false}, Step{2.5, true}}) {
        SCOPED_TRACE(s.at);
        clock_->set(start + s.at);
        const auto before = b->last_play();
        b->play();
        EXPECT_EQ(b->last_play() != before, s.plays);
    }
    EXPECT_NE(b->bubble().animation("opacity"), nullptr);
    EXPECT_EQ(b->bubble().model().opacity, 0) << "it ends invisible, as it began";
}

// The five entries fall at 0, 0.2, 0.4, 0.6 and 0.8 s, all within 1.2 s of the first, so only that
// one plays.
TEST_F(BubbleTest, InAndOutQuicklyPlaysOnce) {
    BubbleRow* b = row(Bubble::Look);
    int plays = 0;
    std::optional<double> last;
    for (int i = 0; i < 5; ++i) {
        b->pointer_inside(true);
        b->pointer_inside(false);
        advance(0.2);
        if (b->last_play() != last) {
            ++plays;
            last = b->last_play();
        }
    }
    EXPECT_EQ(plays, 1);
    b->pointer_inside(true);
    EXPECT_EQ(b->last_play(), last) << "no second entry while inside";
}

TEST_F(BubbleTest, ReducedMotionShowsNothing) {
    design::motion::forced() = true;
    BubbleRow* b = row(Bubble::Yawn);
    b->play();
    EXPECT_FALSE(b->last_play());
    EXPECT_EQ(b->bubble().animation("opacity"), nullptr);
}

// restyle() runs twice because it must reuse the icon layer; a second icon would make five
// sublayers.
TEST_F(BubbleTest, ASignOrTheMusicIcon) {
    EXPECT_EQ(sign_of(Bubble::Hush), "…");
    EXPECT_EQ(sign_of(Bubble::Dance), std::nullopt);
    BubbleRow* dance = row(Bubble::Dance);
    dance->restyle();
    dance->restyle();
    ASSERT_NE(dance->icon_layer(), nullptr);
    // Cast, face, the unused text layer and one icon.
    EXPECT_EQ(dance->bubble().sublayers().size(), 4u);
    EXPECT_TRUE(dance->text().text().isEmpty());
    BubbleRow* doze = row(Bubble::Doze);
    EXPECT_EQ(doze->icon_layer(), nullptr);
    EXPECT_EQ(doze->text().text(), QStringLiteral("z"));
    EXPECT_EQ(doze->bubble().model().position, QPointF(381, 38));
}

// The row exists before the desktop turns dark, so the outline must follow a theme change on a
// living row.
TEST_F(BubbleTest, TheFaceIsOutlinedOnlyInTheDark) {
    BubbleRow* b = row(Bubble::Doze);
    EXPECT_EQ(b->face().model().stroke_color.alpha(), 0);
    desktop_.set({.dark = true});
    const auto dark = design::palette::current();
    ASSERT_TRUE(dark.dark());
    EXPECT_EQ(b->face().model().stroke_color, dark.color(design::palette::Token::Outline));
    EXPECT_EQ(b->face().model().line_width, 1);
}

// childAt() must pass over the raised row although (320, 120) lies inside its frame. The move
// events go to the widget beneath, so the row has to notice moves that are not delivered to it.
TEST_F(BubbleTest, ClicksReachTheRowBeneath) {
    auto* beneath = new QWidget(window());
    beneath->setGeometry(300, 110, 60, 30);
    beneath->show();
    BubbleRow* b = row(Bubble::Doze);
    b->raise();
    EXPECT_EQ(window()->childAt(320, 120), beneath);
    // The pointer moving over the row, on its way to the widget beneath, plays.
    const auto move_to = [&](QPointF local) {
        const QPointF global = beneath->mapToGlobal(local);
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(beneath, &move);
    };
    move_to({20, 10});
    EXPECT_TRUE(b->last_play());
    // Above the row, in the bubble's headroom, is not over the row.
    const auto first = b->last_play();
    move_to({20, -30});
    // Lets the 1.2 s run out, so that only the pointer's place can keep the next move from
    // playing.
    advance(2);
    move_to({20, -20});
    EXPECT_EQ(b->last_play(), first);
    move_to({20, 10});
    EXPECT_NE(b->last_play(), first);
}

}  // namespace
}  // namespace quenlo::ui::settings_page::bubble
