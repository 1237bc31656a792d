/*
 * Pins down the numbers behind the pebble shape and the thought bubble built on it. The first
 * tests read an outline element by element or ask a path which points it contains; the last ones
 * paint a bubble into an image and look at pixels. Geometry counts y upward, so a rect's top edge
 * is its largest y, and the drawn helper flips the painter to match.
 */
#include "ui/design/pebble_outline.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/design/thoughts.hpp"

namespace quenlo::ui::design {
namespace {

using pebble::Kind;

// The height decides here: two radii of 10 need 20 but have 10, so the factor is 0.5 and each
// radius becomes 5. The width would have allowed the full 10. Scaling them together keeps the
// corners alike.
TEST(PebbleOutline, RadiiLargerThanTheRectScaleDownTogether) {
    const auto o = pebble::outline(QRectF(0, 0, 20, 10), pebble::uniform(10));
    // The top edge runs from x + 5 to x + w - 5 at factor 0.5.
    EXPECT_EQ(o[0].kind, Kind::Move);
    EXPECT_NEAR(o[0].v[0], 5, 1e-9);
    EXPECT_NEAR(o[0].v[1], 10, 1e-9);
    EXPECT_EQ(o[1].kind, Kind::Line);
    EXPECT_NEAR(o[1].v[0], 15, 1e-9);
    EXPECT_NEAR(o[3].v[1], 5, 1e-9);  // right edge ends r6 = 5 above the bottom
    EXPECT_EQ(o[9].kind, Kind::Close);
}

// A cubic edge whose two controls share one offset reaches three quarters of it at its middle. The
// bulge lowers the top line by 4 and puts the controls at 30, so the curve peaks at 29. The tuck
// is 0.05 of height 28, which is 1.4, and dividing by 0.75 makes the curve dip exactly that far.
TEST(PebbleOutline, BulgeAndTuckOfTheTopEdge) {
    struct Case {
        const char* name;
        double shape;
        double height;
        double top;        // the straight top line
        double control_y;  // both controls of the top edge
    };
    const std::vector<Case> cases = {
        {"bulge capped at 4", 1.2, 30, 26, 30},
        {"tuck of 1.4", -0.05, 28, 28, 28 - 1.4 / 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pebble::Radii radii = pebble::uniform(4);
        radii.shape = c.shape;
        const auto o = pebble::outline(QRectF(0, 0, 60, c.height), radii);
        EXPECT_NEAR(o[0].v[1], c.top, 1e-9);
        ASSERT_EQ(o[1].kind, Kind::Curve);
        EXPECT_NEAR(o[1].v[1], c.control_y, 1e-9);
        EXPECT_NEAR(o[1].v[3], c.control_y, 1e-9);
        // The drawn path stays within the rect.
        const QRectF bounds = pebble::path(QRectF(0, 0, 60, c.height), radii).boundingRect();
        EXPECT_LE(bounds.bottom(), c.height + 1e-9);
    }
}

// Shapes above 1 carry a bulge in the part past 1, so 1.07 halfway to plain is 1.035, and only the
// end drops to 0. Softness and tuck have opposite signs and take half the way each: 0.48 shrinks
// to 0.24 at t 0.25, and the tuck is at half of -0.05 at 0.75.
TEST(PebbleOutline, Toward) {
    struct Case {
        const char* name;
        double from, to, t, shape;
    };
    const std::vector<Case> cases = {
        {"half the bulge", 1.07, 0, 0.5, 1.035},
        {"bulge to plain at the end", 1.07, 0, 1, 0},
        {"softness fading toward a tuck", 0.48, -0.05, 0.25, 0.24},
        {"then the tuck growing", 0.48, -0.05, 0.75, -0.025},
        {"plain toward softness", 0, 0.6, 0.5, 0.3},
        {"t past 1 is clamped", 0.2, 0.4, 3, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pebble::Radii a = pebble::uniform(2);
        a.shape = c.from;
        pebble::Radii b = pebble::uniform(6);
        b.shape = c.to;
        const auto r = pebble::toward(a, b, c.t);
        EXPECT_NEAR(r.shape, c.shape, 1e-9);
        EXPECT_NEAR(r.radii[0], 2 + 4 * std::clamp(c.t, 0.0, 1.0), 1e-9);
    }
}

// The pebble's top is y 30, so a gap of 2 and a band of 2 put the ring between 32 and 34.
TEST(PebbleOutline, RingIsTheBandOutsideThePebble) {
    const QRectF rect(10, 10, 40, 20);
    const QPainterPath ring = pebble::ring(rect, pebble::uniform(6), 2, 2);
    EXPECT_FALSE(ring.contains(QPointF(30, 20)));  // inside the pebble
    EXPECT_FALSE(ring.contains(QPointF(30, 31)));  // 1 point above: the gap
    EXPECT_TRUE(ring.contains(QPointF(30, 33)));   // 3 points above: the band
    EXPECT_FALSE(ring.contains(QPointF(30, 35)));  // 5 points above: outside
    EXPECT_TRUE(ring.contains(QPointF(7, 20)));    // 3 points left
}

TEST(Thoughts, TailBaseStaysOnThePaper) {
    const QRectF rect(100, 50, 46, 28);
    const QPainterPath path = thought::outline(rect, pebble::uniform(8), 0, 40);
    // The tail's base sits 12 points in from the left end, slanting to the tip.
    EXPECT_TRUE(path.contains(QPointF(112, 50.5)));
    EXPECT_TRUE(path.boundingRect().contains(QPointF(0.5, 40.5)) ||
                path.boundingRect().left() <= 0.01);
}

TEST(Thoughts, BadgeWidths) {
    EXPECT_DOUBLE_EQ(thought::badge_rect({}, 100, 0).width(), 33);
    EXPECT_DOUBLE_EQ(thought::badge_rect({}, 100, 0).x(), 100 - 16.5);
    EXPECT_DOUBLE_EQ(thought::badge_rect({}, 100, 0).y(), 8);
}

// The flip sends y to 60 - y, so the bubble is drawn with y up while pixels are still read from
// the top row down.
QImage drawn(bool alert, int step, bool dark) {
    QImage image(80, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(0, 60);
    painter.scale(1, -1);
    thought::draw(painter, alert, step, thought::Colours::current(dark), 40, 10);
    painter.end();
    return image;
}

TEST(Thoughts, StepsZeroAndOneDrawTheSameDots) {
    EXPECT_EQ(drawn(false, 0, false), drawn(false, 1, false));
    EXPECT_NE(drawn(false, 1, false), drawn(false, 2, false));
    EXPECT_EQ(drawn(false, 3, false), drawn(false, 9, false));
}

// The paper is 46 wide around x 40, so it ends at 63 and pixel column 63 lies wholly outside it.
TEST(Thoughts, OnlyTheDarkPaperHasARim) {
    // Just outside the paper's right edge (x 63 + 0.5), at mid height.
    const QPoint beside(63, 60 - 32);
    EXPECT_EQ(qAlpha(drawn(false, 1, false).pixel(beside)), 0);
    EXPECT_GT(qAlpha(drawn(false, 1, true).pixel(beside)), 0);
}

}  // namespace
}  // namespace quenlo::ui::design
