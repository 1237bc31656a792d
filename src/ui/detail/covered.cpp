#include "ui/detail/covered.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace quenlo::ui::detail::covered {

namespace {

// Adds the parts of `r` wholly inside `shape`, halving a part that crosses
// the edge along its longer side while the halves stay long: the straight
// stretches of a border are found in a few tests, a corner's stairs are
// left to the eroded polygon.
void add_inside(QRegion& into, const QPainterPath& shape, const QRect& r) {
    // Clear of the edge by a hair: a side lying on a pixel's edge crosses
    // nothing.
    constexpr double HAIR = 0.01;
    constexpr int SHORTEST = 8;
    if (shape.contains(QRectF(r).adjusted(HAIR, HAIR, -HAIR, -HAIR))) {
        into += r;
        return;
    }
    if (std::max(r.width(), r.height()) < 2 * SHORTEST) {
        return;
    }
    if (r.height() >= r.width()) {
        const int half = r.height() / 2;
        add_inside(into, shape, QRect(r.x(), r.y(), r.width(), half));
        add_inside(into, shape, QRect(r.x(), r.y() + half, r.width(), r.height() - half));
    } else {
        const int half = r.width() / 2;
        add_inside(into, shape, QRect(r.x(), r.y(), half, r.height()));
        add_inside(into, shape, QRect(r.x() + half, r.y(), r.width() - half, r.height()));
    }
}

QRegion eroded(const QRegion& region, int by) {
    return region & region.translated(by, 0) & region.translated(-by, 0) &
           region.translated(0, by) & region.translated(0, -by);
}

QRegion polygon_of(const QPainterPath& outline) {
    return QRegion(outline.toFillPolygon().toPolygon());
}

// The polygon's points are rounded to whole points and its edge is
// antialiased.
QRegion clear_of_edge(const QRegion& polygon, bool whole_ratios) {
    return eroded(polygon, whole_ratios ? 2 : 3);
}

}  // namespace

QRegion clear_of_edge(const QPainterPath& outline, bool whole_ratios) {
    return clear_of_edge(polygon_of(outline), whole_ratios);
}

QRegion inside(const QPainterPath& outline, bool whole_ratios) {
    const QRegion polygon = polygon_of(outline);
    QRegion out = clear_of_edge(polygon, whole_ratios);
    if (!whole_ratios) {
        return out;
    }
    // Odd-even, so that a part the edge crosses never counts as inside.
    QPainterPath shape = outline;
    shape.setFillRule(Qt::OddEvenFill);
    for (const QRect& r : QRegion(polygon.boundingRect()) - out) {
        add_inside(out, shape, r);
    }
    return out;
}

bool whole_pixel_ratios() {
    const auto screens = QGuiApplication::screens();
    return std::ranges::all_of(screens, [](const QScreen* screen) {
        const double ratio = screen->devicePixelRatio();
        return ratio == std::floor(ratio);
    });
}

}  // namespace quenlo::ui::detail::covered
