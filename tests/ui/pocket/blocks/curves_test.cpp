// The curves of the pocket's charts, the shift detector that makes them
// glide, and the colour rules of bars and traces.

#include "ui/pocket/blocks/curves.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "ui/controls_fixture.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/card/inks.hpp"

namespace quenlo::ui::pocket::blocks {
namespace {

// Checks the curve helpers, the shift detector and the ink rules by calling them directly with
// small inputs whose results can be worked out by hand. Coordinates that come out as thirds go
// through this helper, which allows an error of 1e-9 per axis, while values that floating point
// holds exactly are compared with plain equality. Size assertions come before indexing, so a wrong
// count ends the test instead of reading past the end. The colour tests take their expectations
// from the current palette, not from fixed colours.
void expect_near(QPointF a, QPointF b) {
    EXPECT_NEAR(a.x(), b.x(), 1e-9);
    EXPECT_NEAR(a.y(), b.y(), 1e-9);
}

TEST(Curves, SmoothIsFlatAtPeaksAndNeverOvershoots) {
    const std::vector<QPointF> p{{0, 0}, {1, 1}, {2, 0}};
    const auto s = curves::smooth(p);
    ASSERT_EQ(s.size(), 2u);
    // Three points give two cubics, with control points a third of the gap along x. The end slope
    // is 1, so c1 rises 1/3; the peak's slope is 0, so c2 is already at height 1.
    expect_near(s[0].c1, {1.0 / 3, 1.0 / 3});
    expect_near(s[0].c2, {2.0 / 3, 1});
    expect_near(s[0].to, {1, 1});
    expect_near(s[1].c1, {4.0 / 3, 1});
    expect_near(s[1].c2, {5.0 / 3, 1.0 / 3});
    expect_near(s[1].to, {2, 0});
    EXPECT_TRUE(curves::smooth(std::vector<QPointF>{{3, 3}}).empty());
    // Points at the same x have no slope.
    const auto vertical = curves::smooth(std::vector<QPointF>{{0, 0}, {0, 5}});
    ASSERT_EQ(vertical.size(), 1u);
    expect_near(vertical[0].c1, {0, 0});
}

TEST(Curves, TheLeadInEntersFromOneStepLeft) {
    // The first step is 20 - 10 = 10, so the added point is at x = 0 and repeats the first height,
    // 5. A single point has no step to copy and comes back unchanged.
    EXPECT_EQ(curves::lead_in({{10, 5}, {20, 7}}),
              (std::vector<QPointF>{{0, 5}, {10, 5}, {20, 7}}));
    EXPECT_EQ(curves::lead_in({{10, 5}}), (std::vector<QPointF>{{10, 5}}));
}

TEST(Curves, PointsClampTheirValuesAndCountNaNAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> series{0.5f, 2, -1, nan, std::numeric_limits<float>::infinity()};
    const auto p = curves::chart_points(series, 10, 4, 100);
    ASSERT_EQ(p.size(), 5u);
    // Step 10, base 4, height 100: 0.5 gives 4 + 50 = 54. 2 is clamped to 1, giving 104, but
    // infinity falls to the base like NaN, not to the top.
    EXPECT_EQ(p[0], QPointF(0, 54));
    EXPECT_EQ(p[1], QPointF(10, 104));
    EXPECT_EQ(p[2], QPointF(20, 4));
    EXPECT_EQ(p[3], QPointF(30, 4));
    EXPECT_EQ(p[4], QPointF(40, 4));
    // Mirrored halves go down from the base, after their lead-in.
    const auto down = curves::half_points(std::vector<float>{0.5f, 1}, 100, 50, 40, -1);
    EXPECT_EQ(down, (std::vector<QPointF>{{-100, 30}, {0, 30}, {100, 10}}));
    EXPECT_TRUE(curves::half_points({}, 100, 0, 1, 1).empty());
    EXPECT_TRUE(curves::chart_paths({}).line.isEmpty());
}

TEST(Curves, AHistoryMovedOnByAFewSamplesIsFound) {
    const std::vector<float> old{1, 2, 3, 4, 5};
    // A shift of 1 fits because the old samples from the second on, 2 to 5, open the new history.
    EXPECT_EQ(moved_on(old, std::vector<float>{2, 3, 4, 5, 9}), (Moved{true, 1}));
    EXPECT_EQ(moved_on(old, std::vector<float>{3, 4, 5, 6, 7}), (Moved{true, 2}));
    EXPECT_EQ(moved_on(old, old), Moved{});
    const std::vector<float> flat{2, 2, 2, 2};
    // An unchanged flat history still counts as moved by one, since a new equal sample would look
    // just the same.
    EXPECT_EQ(moved_on(flat, flat), (Moved{true, 1}));
    // One shared sample, the 2, is too little to count as a shift.
    EXPECT_EQ(moved_on(std::vector<float>{1, 2}, std::vector<float>{2, 3}), Moved{});
    EXPECT_EQ(moved_on(old, std::vector<float>{2, 3, 4, 5}), Moved{});
    // Glides last at least 0.1 s, which also stands in for NaN.
    EXPECT_EQ(glide_seconds(0.05), 0.1);
    EXPECT_EQ(glide_seconds(std::numeric_limits<double>::quiet_NaN()), 0.1);
    EXPECT_EQ(glide_seconds(2), 2);
}

TEST(Curves, TheRingStartsAtTheTopAndTheBoltSitsInItsRect) {
    const QPainterPath ring = curves::clockwise_circle({66, 66}, 61);
    // With y up, the top is 66 + 61 = 127.
    EXPECT_EQ(ring.pointAtPercent(0), QPointF(66, 127));
    // A quarter of the way round, clockwise with y up: the right.
    EXPECT_NEAR(ring.pointAtPercent(0.25).x(), 127, 0.5);
    EXPECT_NEAR(ring.pointAtPercent(0.25).y(), 66, 0.5);
    const QRectF inner(7.5, 7.5, 222, 47);
    EXPECT_TRUE(inner.contains(curves::bolt_path(inner).boundingRect()));
    // A radius larger than the sides allow must not push the outline beyond its rectangle.
    EXPECT_EQ(curves::rounded({0, 0, 10, 4}, 12).boundingRect(), QRectF(0, 0, 10, 4));
}

class Inks : public test_support::ControlsTest {};

TEST_F(Inks, TintInksReachTheirContrastOrFallToTheInk) {
    const auto p = design::palette::current();
    using design::Rgb;
    using design::palette::Token;
    EXPECT_FALSE(card::tint_ink(0, p, 3).has_value());
    for (std::uint8_t tint = 1; tint <= 4; ++tint) {
        const Rgb ink = *card::tint_ink(tint, p, 3);
        EXPECT_GE(Rgb::contrast(ink, p.rgb(Token::Paper)), 3);
    }
    // A contrast nothing reaches gives the ink.
    EXPECT_EQ(*card::tint_ink(1, p, 50), p.rgb(Token::Ink));
    // The accent already reads against the paper: it is its own ink.
    if (Rgb::contrast(p.rgb(Token::Accent), p.rgb(Token::Paper)) >= 3) {
        EXPECT_EQ(token_ink(Token::Accent, p), p.rgb(Token::Accent));
    }
    EXPECT_EQ(ink_of(0, p), ink_of(1, p));
    // Measured against the surface here, not the paper.
    EXPECT_GE(Rgb::contrast(ink_of(2, p), p.rgb(Token::Surface)), 3);
    const card::GaugeInks g = card::gauge_inks(0, 3, p);
    EXPECT_EQ(g.fill, *card::tint_ink(3, p, 3));
    EXPECT_EQ(g.track, Rgb::mix(p.rgb(Token::Paper), p.rgb(Token::Ink), 0.12));
}

}  // namespace
}  // namespace quenlo::ui::pocket::blocks
