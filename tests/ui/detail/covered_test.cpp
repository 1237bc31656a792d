// Which pixels an opaque outline hides: every pixel said to be covered is
// drawn wholly opaque by the outline's antialiased fill, wherever the
// widget holding it falls and whatever the pixel ratio, and at whole
// ratios the straight sides' last points count.
#include "ui/detail/covered.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "ui/design/pebble_outline.hpp"

namespace quenlo::ui::detail::covered {
namespace {

design::pebble::Radii radii(double r, double shape) {
    design::pebble::Radii out = design::pebble::uniform(r);
    out.shape = shape;
    return out;
}

// The first device pixel of `region`, offset by `at`, that the outline's
// antialiased fill at that offset leaves less than opaque; none: (-1, -1).
QPoint first_seen_through(const QPainterPath& outline, const QRegion& region, QPoint at,
                          double ratio) {
    const QSize points(240, 160);
    QImage image((QSizeF(points) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(outline.translated(at), Qt::white);
    }
    for (const QRect& r : region.translated(at)) {
        // The device pixels a repaint of these points reaches.
        const int x0 = static_cast<int>(std::floor(r.left() * ratio));
        const int y0 = static_cast<int>(std::floor(r.top() * ratio));
        const int x1 = static_cast<int>(std::ceil((r.right() + 1) * ratio));
        const int y1 = static_cast<int>(std::ceil((r.bottom() + 1) * ratio));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (qAlpha(image.pixel(x, y)) != 255) {
                    return {x, y};
                }
            }
        }
    }
    return {-1, -1};
}

TEST(Covered, EveryCoveredPixelIsDrawnOpaqueAtAnyPlaceAndRatio) {
    struct Outline {
        const char* name;
        QRectF rect;
        double radius;
        double shape;
    };
    const Outline outlines[] = {
        {"plain", {10, 10, 200, 120}, 24, 0},
        {"bulging", {10, 10, 200, 120}, 18, 1.2},
        {"tucked", {10, 10, 200, 120}, 18, -0.2},
        {"soft", {10, 10, 200, 120}, 30, 0.6},
        {"between points", {10.5, 10.25, 199.5, 120}, 24, 0},
    };
    for (const Outline& o : outlines) {
        const QPainterPath outline = design::pebble::path(o.rect, radii(o.radius, o.shape));
        for (const double ratio : {1.0, 2.0, 1.25, 1.5}) {
            const QRegion region = inside(outline, ratio == std::floor(ratio));
            ASSERT_FALSE(region.isEmpty());
            for (const QPoint at : {QPoint(0, 0), QPoint(1, 1), QPoint(3, 2)}) {
                SCOPED_TRACE(::testing::Message() << o.name << " at ratio " << ratio << " moved by "
                                                  << at.x() << ", " << at.y());
                EXPECT_EQ(first_seen_through(outline, region, at, ratio), QPoint(-1, -1));
            }
        }
    }
}

TEST(Covered, AtWholeRatiosTheStraightSidesLastPointsAreCovered) {
    const QPainterPath outline = design::pebble::path({0, 0, 200, 120}, radii(24, 0));
    const QRegion whole = inside(outline, true);
    const QRegion eroded_only = inside(outline, false);
    // The sides' last points, away from the corners.
    for (const QPoint p : {QPoint(0, 60), QPoint(199, 60), QPoint(100, 0), QPoint(100, 119)}) {
        EXPECT_TRUE(whole.contains(p)) << p.x() << ", " << p.y();
        EXPECT_FALSE(eroded_only.contains(p)) << p.x() << ", " << p.y();
    }
    // A corner's own pixel is seen through at any ratio.
    EXPECT_FALSE(whole.contains(QPoint(0, 0)));
    EXPECT_FALSE(whole.contains(QPoint(2, 2)));
    // Between points, a side's last point is shared with the one beyond it.
    const QRegion shifted = inside(design::pebble::path({0.5, 0, 200, 120}, radii(24, 0)), true);
    EXPECT_FALSE(shifted.contains(QPoint(0, 60)));
    EXPECT_TRUE(shifted.contains(QPoint(1, 60)));
}

}  // namespace
}  // namespace quenlo::ui::detail::covered
