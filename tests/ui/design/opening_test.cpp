// The opening and closing frames against the habitats' own numbers.
#include "ui/design/opening.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ui/design/habitat.hpp"

namespace quenlo::ui::design::opening {
namespace {

using design::habitat::Emergence;

// Shortens the lookup to the part these tests need. The reference points into the habitat's own
// entry, so it can be kept.
const Emergence& of(std::string_view key) {
    return design::habitat::of(key).emergence;
}

TEST(Opening, JellyGrowsFromItsStartScalesToExactlyOneIn49Pairs) {
    const Frames frames = opening(of("jelly"));
    // Frames are 1/60 s apart and the first is at time zero, so 49 pairs last 48/60 = 0.8 s.
    ASSERT_EQ(frames.size(), 49u);
    EXPECT_EQ(frames.front(), (Pair{0.06, 0.14}));
    // Compared exactly: the last pair must be full size itself, not the spring's nearly settled
    // value, so no slight scale is left over.
    EXPECT_EQ(frames.back(), (Pair{1.0, 1.0}));
    // The springs overshoot on the way: a bouncy habitat passes full size.
    double most = 0;
    for (const auto& [x, y] : frames) {
        most = std::max({most, x, y});
    }
    EXPECT_GT(most, 1.0);
}

TEST(Opening, EveryHabitatEndsAtOneWithinTheLongestList) {
    for (const auto* h : design::habitat::all()) {
        const Frames frames = opening(h->emergence);
        // At most two seconds: 120 steps of 1/60 s and the starting pair.
        EXPECT_LE(frames.size(), 121u) << h->key;
        EXPECT_EQ(frames.back(), (Pair{1.0, 1.0})) << h->key;
        EXPECT_EQ(frames.front(), (Pair{h->emergence.width_start, h->emergence.height_start}));
    }
}

// A lag holds one axis at its start for the frames not past it: 0.07 s and
// 0.08 s are past 4/60 s, not 5/60 s.
struct LagCase {
    std::string_view key;
    bool vertical_waits;
};
// Runs the same check for a habitat whose height lags and for one whose width does.
class Lag : public testing::TestWithParam<LagCase> {};

TEST_P(Lag, TheLaggingAxisWaitsFourFrames) {
    const Emergence& e = of(GetParam().key);
    const Frames frames = opening(e);
    const auto waiting = [&](const Pair& p) {
        return GetParam().vertical_waits ? p.second : p.first;
    };
    const auto moving = [&](const Pair& p) {
        return GetParam().vertical_waits ? p.first : p.second;
    };
    const double start = GetParam().vertical_waits ? e.height_start : e.width_start;
    // Frame i stands for i/60 s, so frames 1 to 4 lie within the lag and frame 5 is the first
    // beyond it. Frame 0 is left out because both axes are at their start there.
    for (std::size_t i = 1; i <= 4; ++i) {
        // Exact equality, since a waiting axis repeats its start value and does not creep.
        EXPECT_EQ(waiting(frames[i]), start) << "frame " << i;
        EXPECT_NE(moving(frames[i]), moving(frames[0])) << "frame " << i;
    }
    EXPECT_NE(waiting(frames[5]), start);
}

INSTANTIATE_TEST_SUITE_P(Habitats, Lag,
                         testing::Values(LagCase{"verazuv", true}, LagCase{"zuvur", false}));

TEST(Closing, JellyShrinksToItsEndScaleIn14Pairs) {
    const Emergence& e = of("jelly");
    const Frames frames = closing(e);
    // Fourteen pairs are 13 steps, a little over 0.2 s, so closing is much shorter than the 0.8 s
    // opening.
    ASSERT_EQ(frames.size(), 14u);
    EXPECT_EQ(frames.front(), (Pair{1.0, 1.0}));
    EXPECT_EQ(frames.back(), (Pair{e.closing_scale, e.closing_scale}));
}

TEST(Closing, AnAxisPastTheEndScaleHoldsItAndNeverComesBack) {
    for (const auto* h : design::habitat::all()) {
        const double end = h->emergence.closing_scale;
        const Frames frames = closing(h->emergence);
        EXPECT_LE(frames.size(), 120u);
        bool x_down = false;
        bool y_down = false;
        for (const auto& [x, y] : frames) {
            EXPECT_GE(x, end) << h->key;
            EXPECT_GE(y, end) << h->key;
            // From the first frame on which an axis has reached the end scale, each later frame
            // must repeat that value exactly. Without the hold, a bouncy spring would dip below
            // the end scale and swing back.
            if (x_down) {
                EXPECT_EQ(x, end) << h->key;
            }
            if (y_down) {
                EXPECT_EQ(y, end) << h->key;
            }
            // Updated after the checks, so the flags describe the earlier frames only.
            x_down = x_down || x == end;
            y_down = y_down || y == end;
        }
        EXPECT_TRUE(x_down && y_down) << h->key << " ends at its end scale";
    }
}

TEST(Lean, MelowStartsTurnedByItsLeanAndStandsStraightAtFullSize) {
    const Emergence& e = of("zerov");
    ASSERT_EQ(e.lean, 4.5);
    const Frames frames = opening(e);
    // Positive angles turn counter-clockwise, so a positive lean starts the case turned clockwise,
    // by 4.5 degrees here.
    EXPECT_DOUBLE_EQ(angle_of(e, frames.front()), -4.5 * std::numbers::pi / 180);
    EXPECT_DOUBLE_EQ(angle_of(e, frames.back()), 0.0);
    // Half the lean the other way at most, however far it overshoots.
    EXPECT_DOUBLE_EQ(angle_of(e, {1, 5}), 0.5 * 4.5 * std::numbers::pi / 180);
    EXPECT_EQ(angle_of(of("jelly"), {0.2, 0.3}), 0.0);
}

TEST(Lean, SprigFollowsTheHorizontalScale) {
    const Emergence& e = of("zuvur");
    ASSERT_TRUE(e.lean_follows_width);
    // f = min(from x, end) = 0.1: q = 0 at 0.1, whatever the vertical scale.
    EXPECT_DOUBLE_EQ(angle_of(e, {0.1, 0.9}), -5 * -std::numbers::pi / 180);
    // Halfway between the start 0.1 and full size: (0.55 - 0.1) / (1 - 0.1) = 0.5, so half the
    // lean is left. The lean is -5, which makes the angle positive.
    EXPECT_DOUBLE_EQ(angle_of(e, {0.55, 0.1}), -5 * -std::numbers::pi / 180 * 0.5);
}

TEST(Around, LeavesRoomForTheOvershootAroundTheCase) {
    // The window reaches 64 beyond the case at the left, right and bottom: 200 - 64 = 136 and 150
    // - 64 = 86. The top gets more, 885 against the case's 770, because the case grows upwards
    // from an anchor just below it. The case box and the anchor are then given relative to the
    // window: 630 - 136 = 494 and 144 - 86 = 58.
    const Around got = around({200, 150, 860, 620}, of("jelly"), 630, 144);
    EXPECT_EQ(got.window, (Box{136, 86, 988, 799}));
    EXPECT_EQ(got.case_box, (Box{64, 64, 860, 620}));
    EXPECT_EQ(got.anchor, (Point{494, 58}));
}

TEST(Around, EveryHabitatGivesWholePointsHoldingEveryLeaningFrame) {
    // Fractional on purpose, so that whole numbers in the result show the window was rounded
    // outwards and not just passed through.
    const Box c{300.5, 120.25, 700, 500};
    for (const auto* h : design::habitat::all()) {
        const Around got = around(c, h->emergence, 650.5, 114.25);
        for (double v : {got.window.x, got.window.y, got.window.width, got.window.height}) {
            EXPECT_EQ(v, std::floor(v)) << h->key;
        }
        // Goes through the real frames, overshoot and lean included, because the largest extent
        // need not occur at the start or the end.
        for (const Pair& p : opening(h->emergence)) {
            const Box leant =
                leaning(c, {650.5, 114.25}, p.first, p.second, angle_of(h->emergence, p));
            EXPECT_GE(leant.x, got.window.x) << h->key;
            EXPECT_GE(leant.y, got.window.y) << h->key;
            EXPECT_LE(leant.right(), got.window.right()) << h->key;
            EXPECT_LE(leant.top(), got.window.top()) << h->key;
        }
    }
}

TEST(Leaning, ScalesAboutTheAnchorThenTurnsCounterClockwise) {
    EXPECT_EQ(leaning({0, 0, 10, 10}, {0, 0}, 0.5, 2, 0), (Box{0, 0, 5, 20}));
    // A quarter turn counter-clockwise carries the square from the right of the anchor to its
    // left, so x becomes -10 and y stays 0. A clockwise turn would give 0 and -10 instead.
    const Box turned = leaning({0, 0, 10, 10}, {0, 0}, 1, 1, std::numbers::pi / 2);
    EXPECT_NEAR(turned.x, -10, 1e-9);
    EXPECT_NEAR(turned.y, 0, 1e-9);
    EXPECT_NEAR(turned.width, 10, 1e-9);
}

TEST(Transform, KeepsTheAnchorWhereItIs) {
    const Point d{40, -25};
    for (const double angle : {0.0, 0.3, -0.08}) {
        const layer::Transform3D t = transform_of({0.3, 1.2}, angle, d);
        // The anchor has to map to itself for any scale and angle. Scaling about the origin alone
        // would move its x from 40 to 0.3 * 40 = 12, so the transform must shift it back.
        const QPointF kept = t.map({d.x, d.y});
        EXPECT_NEAR(kept.x(), d.x, 1e-9);
        EXPECT_NEAR(kept.y(), d.y, 1e-9);
    }
    const QPointF scaled = transform_of({0.5, 2}, 0, {0, 0}).map({10, 10});
    EXPECT_NEAR(scaled.x(), 5, 1e-12);
    EXPECT_NEAR(scaled.y(), 20, 1e-12);
}

}  // namespace
}  // namespace quenlo::ui::design::opening
