// The motion of a card's panel: its spring's progress, the step shown at a
// progress, the turn from opening to closing, and the frame's snapping.

#include "ui/pocket/panel/sheet.hpp"

#include <gtest/gtest.h>

namespace quenlo::ui::pocket::sheet {
namespace {

const QRectF CARD(10, 200, 196, 88);
const QRectF PANEL(0, 0, 402, 500);

TEST(SheetMotion, TheSettleThresholdIsATenthOfAPointOfTravel) {
    struct Case {
        QRectF from;
        QRectF to;
        double eps;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {0, 0, 10, 10}, 0.002},   // no travel
        {{0, 0, 10, 10}, {0, 0, 60, 10}, 0.002},   // 50 points
        {{0, 0, 10, 10}, {0, 0, 110, 10}, 0.001},  // 100 points
        {{0, 0, 10, 10}, {0, -390, 10, 400}, 0.1 / 390},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(threshold(c.from, c.to), c.eps) << c.to.width();
    }
}

TEST(SheetMotion, TheSpringsRunFromTheCardToThePanelAndBack) {
    const double opening = settle_time(Phase::opening, threshold(CARD, PANEL), false);
    const double closing = settle_time(Phase::closing, threshold(CARD, PANEL), false);
    EXPECT_GT(opening, 0.3);
    EXPECT_LT(opening, 2);
    EXPECT_GT(closing, 0.2);
    EXPECT_LT(closing, opening) << "the closing is stiffer and not springy";
    const Progress start = progress(Phase::opening, 0, CARD, PANEL, false);
    EXPECT_DOUBLE_EQ(start.p, 0);
    EXPECT_FALSE(start.done);
    const Progress mid = progress(Phase::opening, 0.15, CARD, PANEL, false);
    EXPECT_GT(mid.p, 0.3);
    EXPECT_FALSE(mid.done);
    // The opening overshoots a little; the closing never passes the card.
    double most = 0;
    for (double t = 0; t < opening; t += 1.0 / 60) {
        most = std::max(most, progress(Phase::opening, t, CARD, PANEL, false).p);
        EXPECT_GE(progress(Phase::closing, t, CARD, PANEL, false).p, -1e-9);
    }
    EXPECT_GT(most, 1);
    EXPECT_EQ(progress(Phase::opening, opening, CARD, PANEL, false), (Progress{1, true}));
    EXPECT_EQ(progress(Phase::closing, closing, CARD, PANEL, false), (Progress{0, true}));
    EXPECT_EQ(progress(Phase::settled, 0, CARD, PANEL, false), (Progress{1, true}));
}

TEST(SheetMotion, UnderReducedMotionThePanelFadesInAtItsFinalFrame) {
    struct Case {
        double elapsed;
        double opacity;
        double veil;
    };
    const Case cases[] = {{0, 0, 0}, {0.03, 0, 0.5}, {0.06, 0, 1}, {0.09, 0.5, 1}, {0.12, 1, 1}};
    for (const Case& c : cases) {
        const Progress at = progress(Phase::opening, c.elapsed, CARD, PANEL, true);
        const Step s = step_at(at.p, CARD, PANEL, true);
        EXPECT_EQ(s.frame, PANEL) << c.elapsed;
        EXPECT_NEAR(s.opacity, c.opacity, 1e-9) << c.elapsed;
        EXPECT_NEAR(s.veil, c.veil, 1e-9) << c.elapsed;
        EXPECT_EQ(s.ghost, 0);
    }
    EXPECT_TRUE(progress(Phase::opening, 0.12, CARD, PANEL, true).done);
    EXPECT_DOUBLE_EQ(settle_time(Phase::closing, 0.002, true), 0.12);
}

TEST(SheetMotion, TheStepGrowsFromTheCardAndHandsTheGhostOverToTheContent) {
    const Step at_card = step_at(0, CARD, PANEL, false);
    EXPECT_EQ(at_card.frame, CARD);
    EXPECT_EQ(at_card.ghost, 1);
    EXPECT_EQ(at_card.content, 0);
    EXPECT_EQ(at_card.veil, 0);
    const Step at_panel = step_at(1, CARD, PANEL, false);
    EXPECT_EQ(at_panel.frame, PANEL);
    EXPECT_EQ(at_panel.ghost, 0);
    EXPECT_EQ(at_panel.content, 1);
    EXPECT_EQ(at_panel.veil, 1);
    // The ghost is gone by 0.45, the content starts at 0.4.
    EXPECT_EQ(step_at(0.45, CARD, PANEL, false).ghost, 0);
    EXPECT_EQ(step_at(0.4, CARD, PANEL, false).content, 0);
    EXPECT_GT(step_at(0.5, CARD, PANEL, false).content, 0);
    // A spring past its end never makes the sheet smaller than a point.
    EXPECT_GE(step_at(-0.2, {0, 0, 0, 0}, {0, 0, 1, 1}, false).frame.width(), 1);
}

TEST(SheetMotion, AClosingDuringTheOpeningTurnsBackFromWhereItStands) {
    const double e = settle_time(Phase::closing, threshold(CARD, PANEL), false);
    const double f = settle_time(Phase::opening, threshold(CARD, PANEL), false);
    Timing t{Phase::opening, 100};
    ASSERT_TRUE(closing_from_now(t, 100.1, CARD, PANEL, false));
    EXPECT_EQ(t.phase, Phase::closing);
    EXPECT_NEAR(t.start, 100.1 - e * (1 - 0.1 / f), 1e-9);
    // Asked again while closing: it keeps its start.
    const double start = t.start;
    EXPECT_FALSE(closing_from_now(t, 100.2, CARD, PANEL, false));
    EXPECT_EQ(t.start, start);
    // From rest the closing starts now; a long-finished opening too.
    Timing settled{Phase::settled, 5};
    ASSERT_TRUE(closing_from_now(settled, 50, CARD, PANEL, false));
    EXPECT_EQ(settled.start, 50);
    Timing late{Phase::opening, 0};
    ASSERT_TRUE(closing_from_now(late, 10, CARD, PANEL, false));
    EXPECT_EQ(late.start, 10);
    // Halfway through the opening, the closing is moved back by half its time.
    Timing half{Phase::opening, 0};
    ASSERT_TRUE(closing_from_now(half, f / 2, CARD, PANEL, false));
    EXPECT_NEAR(f / 2 - half.start, e / 2, 1e-9);
}

TEST(SheetMotion, FramesSnapToDevicePixels) {
    EXPECT_EQ(snap({10.3, 20.6, 100.4, 50.2}, 1), QRectF(10, 21, 101, 50));
    EXPECT_EQ(snap({10.3, 20.6, 100.4, 50.2}, 2), QRectF(10.5, 20.5, 100, 50.5));
    EXPECT_EQ(snap({0, 0, 0.1, 0.1}, 1), QRectF(0, 0, 1, 1));
    EXPECT_EQ(snap({0, 0, 0.1, 0.1}, 0.5), QRectF(0, 0, 1, 1)) << "a scale below 1 counts as 1";
}

}  // namespace
}  // namespace quenlo::ui::pocket::sheet
