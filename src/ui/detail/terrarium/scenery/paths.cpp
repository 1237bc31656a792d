/*
 * Builds vector outlines for the scenery's ground, tufts, motes and window from plain numbers. The
 * functions share no state: each takes its sizes and returns a new path, so they can be called in
 * any order. bank is the chooser for ground shapes and hands over to foliage or swell when their
 * lists are filled, while facet_path picks its outline through shape_of. Input that runs y down or
 * is measured from the top edge is flipped here.
 */
#include "ui/detail/terrarium/scenery/paths.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/design/pebble_outline.hpp"

namespace quenlo::ui::terrarium::scenery {

namespace {

// Starts from 0, so an empty list or one with only negative heights gives 0.
double highest(Points points) {
    double m = 0;
    for (const auto& p : points) {
        m = std::max(m, p.second);
    }
    return m;
}

QRectF square(double size) {
    return {0, 0, size, size};
}

}  // namespace

QPainterPath bank(Points points, Points foliage_list, Points swell_list, double width,
                  double height, double cut, const BankRadii& r, double shape) {
    // A cut deeper than the height gives a bank of no height rather than one below the floor.
    const double top = std::max(height - cut, 0.0);
    if (!foliage_list.empty()) {
        return foliage(foliage_list, width, top);
    }
    if (swell_list.size() > 1) {
        return swell(swell_list, width, top, 0);
    }
    QPainterPath path;
    if (points.size() > 1) {
        path.moveTo(0, 0);
        for (const auto& [x, y] : points) {
            // The y here is a depth, unlike the heights that swell and foliage take: with height
            // 100, cut 20 and y 30 the vertex stands at 50. Depths beyond the top stop at the
            // floor.
            path.lineTo(width * x, std::max(top - y, 0.0));
        }
        path.lineTo(width, 0);
        path.closeSubpath();
        return path;
    }
    if (top <= 0 || width <= 0) {
        return path;
    }
    // Corners that would overlap in a low bank shrink together.
    const design::pebble::Radii radii = design::pebble::fitted(
        {{width * r.e, r.v, width * r.f, r.u, 0, 0, 0, 0}, shape}, width, top);
    return design::pebble::path(QRectF(0, 0, width, top), radii);
}

QPainterPath swell(Points points, double width, double height, double overhang) {
    QPainterPath path;
    if (points.empty()) {
        return path;
    }
    // The base is placed so that the highest point just touches the height: for height 50 and a
    // highest point of 12 it lies at 38. When the points are taller than the height the base stays
    // at 0 and the line rises past it.
    const double base = std::max(height - highest(points), 0.0);
    // Signed indices are needed because the loop asks for i - 1 and i + 2. Both are clamped to the
    // list, so an end point stands in for its missing neighbour.
    const auto at = [&](std::ptrdiff_t i) {
        const auto n = static_cast<std::ptrdiff_t>(points.size());
        const auto& p = points[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, n - 1))];
        return QPointF(width * p.first, base + p.second);
    };
    path.moveTo(-overhang, 0);
    path.lineTo(-overhang, base + points.front().second);
    path.lineTo(at(0));
    const auto n = static_cast<std::ptrdiff_t>(points.size());
    // Each span is a Catmull-Rom segment written as a cubic: the tangent at a point follows the
    // line between its two neighbours, so adjoining spans meet without a kink. For heights 10, 16,
    // 10 the tangent at the middle is level. A single point skips the loop and leaves a flat line.
    for (std::ptrdiff_t i = 0; i + 1 < n; ++i) {
        const QPointF c1 = at(i) + (at(i + 1) - at(i - 1)) / 6;
        const QPointF c2 = at(i + 1) - (at(i + 2) - at(i)) / 6;
        path.cubicTo(c1, c2, at(i + 1));
    }
    path.lineTo(width + overhang, base + points.back().second);
    path.lineTo(width + overhang, 0);
    path.closeSubpath();
    return path;
}

QPainterPath foliage(Points points, double width, double height) {
    QPainterPath path;
    if (points.empty()) {
        return path;
    }
    const double base = std::max(height - highest(points), 0.0);
    path.moveTo(0, 0);
    path.lineTo(0, base);
    double previous = 0;
    // Each point's x is the right end of its bump and the left end of the next, so the points must
    // run from left to right.
    for (const auto& [fx, y] : points) {
        const double x = width * fx;
        const double d = (x - previous) * 0.04;
        // A cubic with both controls at one height peaks at three quarters of it, hence the 4/3:
        // for y 12 the controls stand 16 above the base and the bump tops out at 12.
        const double top = base + y * 4 / 3;
        path.cubicTo(previous + d, top, x - d, top, x, base);
        previous = x;
    }
    path.lineTo(width, 0);
    path.closeSubpath();
    return path;
}

QPainterPath facet_path(const habitat::Facet& facet, double h) {
    QPainterPath path;
    const auto at = [&](const habitat::Point& p) { return QPointF(p.first, h - p.second); };
    switch (shape_of(facet)) {
        case FacetShape::Polygon:
            if (facet.points.empty()) {
                return path;
            }
            path.moveTo(at(facet.points.front()));
            for (std::size_t i = 1; i < facet.points.size(); ++i) {
                path.lineTo(at(facet.points[i]));
            }
            path.closeSubpath();
            return path;
        case FacetShape::Rounded: {
            const auto& [x, y, w, bh] = facet.rect;
            // The rectangle's y is its upper edge counted down, while the path needs the lower
            // edge counted up: for h 40, y 10 and height 12 that is 18.
            return design::pebble::path(QRectF(x, h - y - bh, w, bh), facet.pebble);
        }
        case FacetShape::Curve: {
            if (facet.points.empty()) {
                return path;
            }
            path.moveTo(at(facet.points.front()));
            // One start point, then three points a curve. Leftovers are dropped: 9 points give 2
            // curves and the last 2 points go unused. The empty check above must come first, as
            // the unsigned size less one would wrap round.
            const std::size_t curves = (facet.points.size() - 1) / 3;
            for (std::size_t c = 0; c < curves; ++c) {
                const std::size_t i = 1 + c * 3;
                path.cubicTo(at(facet.points[i]), at(facet.points[i + 1]), at(facet.points[i + 2]));
            }
            path.closeSubpath();
            return path;
        }
    }
    return path;
}

QPainterPath stem_path(const habitat::Stem& stem) {
    // y grows upwards from the root: the box's y runs down.
    const auto rel = [&](const habitat::Point& p) {
        return QPointF(p.first - stem.base.first, stem.base.second - p.second);
    };
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(rel(stem.control1), rel(stem.control2), rel(stem.tip));
    return path;
}

// The wings mirror each other about the body at (0.5, 0.42) of the size; only the tips and the
// curves' control height change. Every position has the same sequence of elements, so two of them
// can be blended point by point.
QPainterPath gull(Wings wings, double s) {
    double tip = 0.5;
    double lift = 0.66;
    if (wings == Wings::Up) {
        tip = 0.78;
        lift = 0.70;
    } else if (wings == Wings::Down) {
        tip = 0.22;
        lift = 0.62;
    }
    QPainterPath path;
    path.moveTo(0, tip * s);
    path.quadTo(0.27 * s, (0.12 + lift) * s, 0.5 * s, 0.42 * s);
    path.quadTo(0.73 * s, (0.12 + lift) * s, s, tip * s);
    return path;
}

QPainterPath seed(double s) {
    QPainterPath path;
    path.addEllipse(QRectF(0.5 * s - 0.07 * s, 0, 0.14 * s, 0.24 * s));
    path.moveTo(0.5 * s, 0.24 * s);
    path.lineTo(0.5 * s, 0.6 * s);
    constexpr double ANGLES[] = {15, 40, 65, 90, 115, 140, 165};
    for (const double degrees : ANGLES) {
        const double a = degrees * std::numbers::pi / 180;
        // Rays shorten towards the sides: the upright one is 0.4 of the size and ends exactly at
        // the top edge, while those at 15 and 165 degrees are about 0.35.
        const double length = 0.4 * s * (0.82 + 0.18 * std::sin(a));
        path.moveTo(0.5 * s, 0.6 * s);
        path.lineTo(0.5 * s + std::cos(a) * length, 0.6 * s + std::sin(a) * length);
    }
    return path;
}

// The inner corners lie 0.32 of the half size from the centre along each axis: for size 10 they
// fall at 3.4 and 6.6.
QPainterPath fleck(double size) {
    const double r = size / 2;
    QPainterPath path;
    path.moveTo(r, 2 * r);
    path.lineTo(1.32 * r, 1.32 * r);
    path.lineTo(2 * r, r);
    path.lineTo(1.32 * r, 0.68 * r);
    path.lineTo(r, 0);
    path.lineTo(0.68 * r, 0.68 * r);
    path.lineTo(0, r);
    path.lineTo(0.68 * r, 1.32 * r);
    path.closeSubpath();
    return path;
}

QPainterPath dot(double size) {
    return design::pebble::path(square(size), design::pebble::uniform(size / 2));
}

// The ground line g is a distance from the top, so it lies at h - g here. A bar is drawn only when
// g clears its offset by more than a full thickness: with t 6 and g 84 the first bar appears (84 >
// 50) and the second does not (84 > 84 fails).
QPainterPath glazing(const Glass& glass, double w, double h, double g) {
    const double t = glass.bar_thickness;
    QPainterPath path;
    if (g > t + 44) {
        path.addRect(QRectF(0, h - 44 - t / 2, w, t));
    }
    if (g > t + 78) {
        path.addRect(QRectF(0, h - 78 - t / 2, w, t));
    }
    for (const double x : glass.mullions) {
        // Rounding puts the left edge on a whole point, so the bar can sit up to half a point off
        // its exact centre.
        path.addRect(QRectF(std::round(w * x - t / 2), h - g, t, g));
    }
    return path;
}

QPainterPath beams(const Glass& glass, double w, double h, double g) {
    const double top = glass.bar_thickness / 2 + 44;
    // The sideways run over the beam's drop. It is subtracted at the lower end, so a positive
    // angle leans the foot to the left: with a bar of 8, g 148 and 45 degrees, the drop is 100 and
    // the foot lies 100 further left.
    const double shift =
        std::tan(glass.beam_angle * std::numbers::pi / 180) * std::max(g - top, 0.0);
    QPainterPath path;
    for (const auto& [x, b] : glass.beams) {
        const double l = w * x;
        path.moveTo(l, h - top);
        path.lineTo(l + b, h - top);
        path.lineTo(l + b - shift, h - g);
        path.lineTo(l - shift, h - g);
        path.closeSubpath();
    }
    return path;
}

}  // namespace quenlo::ui::terrarium::scenery
