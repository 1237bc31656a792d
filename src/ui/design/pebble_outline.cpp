/*
 * Builds a pebble as ten segments and replays them into a QPainterPath. The radii are first shrunk
 * by one common factor until they fit, and the single shape number is turned into a bulge, a tuck
 * or a corner softness. Filled paths and rings share this one outline, a ring being two of them
 * under an even-odd fill. Blending takes the shape number apart into kind and magnitude, because
 * its ranges cannot be mixed as plain numbers.
 */
#include "ui/design/pebble_outline.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::ui::design::pebble {
namespace {

// Handle length, as a share of the radius, with which a cubic curve closely follows a quarter
// circle.
constexpr double QUARTER = 0.5522847498;

// Two zero radii ask for no room, so they must not limit the scale.
double ratio(double num, double den) {
    return den == 0.0 ? 1.0 : num / den;
}

Segment move(double x, double y) {
    return {Kind::Move, {x, y, 0, 0, 0, 0}};
}
Segment line(double x, double y) {
    return {Kind::Line, {x, y, 0, 0, 0, 0}};
}
Segment curve(double ax, double ay, double bx, double by, double x, double y) {
    return {Kind::Curve, {ax, ay, bx, by, x, y}};
}

enum class Shape { None, Tuck, Bulge, Soft };
struct Split {
    Shape kind;
    double magnitude;
};
// Examples: 1.2 is a bulge of 0.2, -0.3 a tuck of 0.3, and 0.6 a softness of 0.6. Exactly 1 still
// counts as soft.
Split split(double s) {
    if (s == 0.0) {
        return {Shape::None, 0.0};
    }
    if (s < 0.0) {
        return {Shape::Tuck, -s};
    }
    if (s > 1.0) {
        return {Shape::Bulge, s - 1.0};
    }
    return {Shape::Soft, s};
}
// Undoes split(). The small-magnitude test matters most for a bulge: one faded to 0 would
// otherwise come back as 1, a full chamfer, instead of plain.
double join(Split s) {
    if (s.magnitude < 0.001 || s.kind == Shape::None) {
        return 0.0;
    }
    switch (s.kind) {
        case Shape::Tuck:
            return -s.magnitude;
        case Shape::Bulge:
            return 1.0 + s.magnitude;
        default:
            return std::min(s.magnitude, 1.0);
    }
}

}  // namespace

Radii uniform(double r) {
    Radii radii;
    radii.radii.fill(r);
    return radii;
}

Outline outline(const QRectF& rect, const Radii& radii) {
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    const double s = radii.shape;
    // At height 20, shape 1.1 gives 20 * 0.1 = 2; the cap is 4. The straight part of the edge is
    // lowered by this amount, so the bulge stays inside the rectangle.
    const double b = s > 1.0 ? std::min(h * std::min(s - 1.0, 0.3), 4.0) : 0.0;
    const double k = s <= 1.0 ? std::max(s, 0.0) : 0.0;
    // A cubic with both handles at depth d dips only 0.75 * d, hence the division: a dip of 2
    // needs handles at about 2.67.
    const double d = s < 0.0 ? std::min(h * std::min(-s, 0.3), 4.0) / 0.75 : 0.0;
    const double top = y + h - b;
    auto r = radii.radii;
    // One factor for all eight radii keeps their proportions. Width 30 with radii adding to 40
    // along a side gives 0.75. The heights use top - y, as the bulge has taken its share. L and R
    // below rely on the scaled radii.
    double f = std::min({1.0, ratio(top - y, r[1] + r[7]), ratio(top - y, r[3] + r[5]),
                         ratio(w, r[4] + r[6]), ratio(w, r[0] + r[2])});
    f = std::max(f, 0.0);
    for (double& v : r) {
        v *= f;
    }
    // Full softness makes K zero; the handles then lie on the corner's end points and the curve
    // becomes a straight cut.
    const double K = (1.0 - k) * QUARTER;
    const double L = x + r[0];
    const double R = x + w - r[2];
    Outline o;
    o[0] = move(L, top);
    // When the two corners use up the whole width there is no edge left to bend.
    if (b > 0.0 && L < R) {
        o[1] = curve(L + 0.3 * (R - L), top + b, L + 0.92 * (R - L), top + b, R, top);
    } else if (d > 0.0 && L < R) {
        o[1] = curve(L + 0.25 * (R - L), top - d, L + 0.55 * (R - L), top - d, R, top);
    } else {
        o[1] = line(R, top);
    }
    o[2] = curve(R + K * r[2], top, x + w, top - r[3] + K * r[3], x + w, top - r[3]);
    o[3] = line(x + w, y + r[5]);
    o[4] = curve(x + w, y + r[5] - K * r[5], x + w - r[4] + K * r[4], y, x + w - r[4], y);
    o[5] = line(x + r[6], y);
    o[6] = curve(x + r[6] - K * r[6], y, x, y + r[7] - K * r[7], x, y + r[7]);
    o[7] = line(x, top - r[1]);
    o[8] = curve(x, top - r[1] + K * r[1], L - K * r[0], top, L, top);
    o[9] = {Kind::Close, {}};
    return o;
}

void add_segments(QPainterPath& path, const Outline& segments) {
    for (const Segment& s : segments) {
        switch (s.kind) {
            case Kind::Move:
                path.moveTo(s.v[0], s.v[1]);
                break;
            case Kind::Line:
                path.lineTo(s.v[0], s.v[1]);
                break;
            case Kind::Curve:
                path.cubicTo(s.v[0], s.v[1], s.v[2], s.v[3], s.v[4], s.v[5]);
                break;
            case Kind::Close:
                path.closeSubpath();
                break;
        }
    }
}

QPainterPath path(const QRectF& rect, const Radii& radii) {
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    add_segments(p, outline(rect, radii));
    return p;
}

QPainterPath ring(const QRectF& rect, const Radii& radii, double offset, double width) {
    QPainterPath p;
    p.setFillRule(Qt::OddEvenFill);
    // Radii grow along with the rectangle: radius 10 with offset 2 and width 3 gives 15 outside
    // and 12 inside. A negative offset shrinks both, with sizes and radii stopping at 0.
    for (const double grow : {offset + width, offset}) {
        const QRectF grown(rect.x() - grow, rect.y() - grow, std::max(rect.width() + 2 * grow, 0.0),
                           std::max(rect.height() + 2 * grow, 0.0));
        Radii r = radii;
        for (double& v : r.radii) {
            v = std::max(v + grow, 0.0);
        }
        add_segments(p, outline(grown, r));
    }
    return p;
}

Radii toward(const Radii& from, const Radii& target, double t) {
    // A NaN or infinite t counts as 0, the starting radii.
    t = std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
    Radii out;
    for (std::size_t i = 0; i < out.radii.size(); ++i) {
        out.radii[i] = from.radii[i] + (target.radii[i] - from.radii[i]) * t;
    }
    const Split a = split(from.shape);
    const Split b = split(target.shape);
    Split mixed{Shape::None, 0.0};
    if (a.kind == b.kind) {
        mixed = {a.kind, a.magnitude + (b.magnitude - a.magnitude) * t};
    } else if (a.kind == Shape::None) {
        mixed = {b.kind, b.magnitude * t};
    } else if (b.kind == Shape::None) {
        mixed = {a.kind, a.magnitude * (1.0 - t)};
    } else if (t < 0.5) {
        // From 1.2 to -0.2, t = 0.25 gives a bulge of 0.1 and t = 0.75 a tuck of 0.1. Mixing the
        // raw numbers would pass 0.5 half-way, which is a softened corner.
        mixed = {a.kind, a.magnitude * (1.0 - 2.0 * t)};
    } else {
        mixed = {b.kind, b.magnitude * (2.0 * t - 1.0)};
    }
    out.shape = join(mixed);
    return out;
}

Radii fitted(const Radii& radii, double width, double height) {
    const auto& r = radii.radii;
    const auto ratio = [](double room, double a, double b) {
        const double sum = a + b;
        return sum <= 0 ? 1.0 : room / sum;
    };
    // Height 20 with side radii adding to 50 gives 0.4 for every radius; a negative size gives 0.
    // The shape value is carried over unscaled.
    const double k =
        std::max(0.0, std::min({ratio(height, r[1], r[7]), ratio(width, r[4], r[6]),
                                ratio(height, r[3], r[5]), ratio(width, r[0], r[2]), 1.0}));
    Radii out = radii;
    for (double& v : out.radii) {
        v *= k;
    }
    return out;
}

}  // namespace quenlo::ui::design::pebble
