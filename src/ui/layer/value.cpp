/*
 * Blends, sums, scales and compares values held in a variant. Each operation visits its first
 * value, takes the second as the same type once the kinds are known to match, and rebuilds a
 * result of that kind; kinds without arithmetic fall back to one of the inputs or to an empty
 * value. Sums and differences share one routine, told apart by the sign of a factor. Colours and
 * transforms go through their channels and parts, so that results stay in range and scales
 * multiply rather than add. Nothing here keeps state.
 */
#include "ui/layer/value.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::ui::layer {

namespace {

// t is not clamped, so a spring may run past the end: from 10 to 20 at t = 1.2 gives 22.
double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

// Springs overshoot and differences go below zero: colours are kept in
// range, where Qt would otherwise give an invalid colour.
QColor rgba(double r, double g, double b, double a) {
    // NaN is replaced first because std::clamp would pass it through; it becomes 0, as does
    // anything negative, and 1.3 becomes 1.
    const auto unit = [](double x) {
        return static_cast<float>(std::clamp(std::isnan(x) ? 0.0 : x, 0.0, 1.0));
    };
    return QColor::fromRgbF(unit(r), unit(g), unit(b), unit(a));
}

// Each channel is mixed apart, alpha included, with no premultiplying: fading to transparent black
// darkens the colour on the way.
QColor mix(const QColor& a, const QColor& b, double t) {
    return rgba(mix(a.redF(), b.redF(), t), mix(a.greenF(), b.greenF(), t),
                mix(a.blueF(), b.blueF(), t), mix(a.alphaF(), b.alphaF(), t));
}

// Two paths can be blended when their elements have the same types in the same order. Coordinates
// and fill rules are not compared.
bool same_shape(const QPainterPath& a, const QPainterPath& b) {
    if (a.elementCount() != b.elementCount()) {
        return false;
    }
    for (int i = 0; i < a.elementCount(); ++i) {
        if (a.elementAt(i).type != b.elementAt(i).type) {
            return false;
        }
    }
    return true;
}

// Call only after same_shape: b is read at a's indices. The copy of a brings the element types,
// and only positions are moved.
QPainterPath mix(const QPainterPath& a, const QPainterPath& b, double t) {
    QPainterPath out = a;
    for (int i = 0; i < a.elementCount(); ++i) {
        const auto ea = a.elementAt(i);
        const auto eb = b.elementAt(i);
        out.setElementPositionAt(i, mix(ea.x, eb.x, t), mix(ea.y, eb.y, t));
    }
    out.setFillRule(a.fillRule());
    return out;
}

// The angle is mixed as a plain number and does not take the shorter way round: from 350 to 10 it
// passes 180 at t = 0.5.
Transform3D::Parts mix(const Transform3D::Parts& a, const Transform3D::Parts& b, double t) {
    Transform3D::Parts p;
    p.translate_x = mix(a.translate_x, b.translate_x, t);
    p.translate_y = mix(a.translate_y, b.translate_y, t);
    p.translate_z = mix(a.translate_z, b.translate_z, t);
    p.scale_x = mix(a.scale_x, b.scale_x, t);
    p.scale_y = mix(a.scale_y, b.scale_y, t);
    p.scale_z = mix(a.scale_z, b.scale_z, t);
    p.rotation_z = mix(a.rotation_z, b.rotation_z, t);
    return p;
}

// Mixes element by element through the overloads above, so they must be declared before it. Lists
// of unequal length have no pairing and switch whole: a below 0.5, b from 0.5 on.
template <typename T>
Value mix_lists(const std::vector<T>& a, const std::vector<T>& b, double t) {
    if (a.size() != b.size()) {
        return t < 0.5 ? a : b;
    }
    std::vector<T> out(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        out[i] = mix(a[i], b[i], t);
    }
    return out;
}

}  // namespace

Value interpolate(const Value& a, const Value& b, double t) {
    if (a.index() != b.index()) {
        return t < 0.5 ? a : b;
    }
    return std::visit(
        [&](const auto& x) -> Value {
            using T = std::decay_t<decltype(x)>;
            // The index check above makes this get sure to succeed; without it std::get would
            // throw for a value of another kind.
            const T& y = std::get<T>(b);
            if constexpr (std::is_same_v<T, double>) {
                return mix(x, y, t);
            } else if constexpr (std::is_same_v<T, QPointF>) {
                return QPointF(mix(x.x(), y.x(), t), mix(x.y(), y.y(), t));
            } else if constexpr (std::is_same_v<T, QSizeF>) {
                return QSizeF(mix(x.width(), y.width(), t), mix(x.height(), y.height(), t));
            } else if constexpr (std::is_same_v<T, QRectF>) {
                return QRectF(mix(x.x(), y.x(), t), mix(x.y(), y.y(), t),
                              mix(x.width(), y.width(), t), mix(x.height(), y.height(), t));
            } else if constexpr (std::is_same_v<T, Transform3D>) {
                // Only the parts can be blended; from_parts also gets the nearer end's transform,
                // which changes from x to y at 0.5.
                return Transform3D::from_parts(mix(x.parts(), y.parts(), t), t < 0.5 ? x : y);
            } else if constexpr (std::is_same_v<T, QColor>) {
                return mix(x, y, t);
            } else if constexpr (std::is_same_v<T, QPainterPath>) {
                return same_shape(x, y) ? Value(mix(x, y, t)) : Value(t < 0.5 ? x : y);
            } else if constexpr (std::is_same_v<T, Colors> || std::is_same_v<T, Numbers>) {
                return mix_lists(x, y, t);
            } else {
                // Images and empty values end up here, as nothing lies between two of them.
                return t < 0.5 ? a : b;
            }
        },
        a);
}

namespace {
// Element-wise a + b * k, the one shape both add and difference take.
Value combine(const Value& a, const Value& b, double k) {
    // Kinds that do not match leave a sum at its first value, while a difference is empty. The
    // sign of k tells the two callers apart.
    if (a.index() != b.index()) {
        return k > 0 ? a : Value{};
    }
    return std::visit(
        [&](const auto& x) -> Value {
            using T = std::decay_t<decltype(x)>;
            const T& y = std::get<T>(b);
            if constexpr (std::is_same_v<T, double>) {
                return x + y * k;
            } else if constexpr (std::is_same_v<T, QPointF>) {
                return x + y * k;
            } else if constexpr (std::is_same_v<T, QSizeF>) {
                return x + y * k;
            } else if constexpr (std::is_same_v<T, QRectF>) {
                return QRectF(x.x() + y.x() * k, x.y() + y.y() * k, x.width() + y.width() * k,
                              x.height() + y.height() * k);
            } else if constexpr (std::is_same_v<T, Transform3D>) {
                auto p = x.parts();
                const auto q = y.parts();
                p.translate_x += q.translate_x * k;
                p.translate_y += q.translate_y * k;
                p.translate_z += q.translate_z * k;
                p.rotation_z += q.rotation_z * k;
                // Scales combine by multiplying: pow(q, 1) multiplies and pow(q, -1) divides. With
                // 3 in x and 2 in y, add gives 6 and difference 1.5.
                p.scale_x *= std::pow(q.scale_x, k);
                p.scale_y *= std::pow(q.scale_y, k);
                p.scale_z *= std::pow(q.scale_z, k);
                return Transform3D::from_parts(p, x);
            } else if constexpr (std::is_same_v<T, QColor>) {
                // The sum is clamped per channel: 0.8 + 0.5 gives 1, and 0.2 - 0.5 gives 0.
                return rgba(x.redF() + y.redF() * k, x.greenF() + y.greenF() * k,
                            x.blueF() + y.blueF() * k, x.alphaF() + y.alphaF() * k);
            } else if constexpr (std::is_same_v<T, Numbers>) {
                // Lists of unequal length are not combined; x comes back whole for either sign of
                // k.
                if (x.size() != y.size()) {
                    return x;
                }
                Numbers out = x;
                for (std::size_t i = 0; i < out.size(); ++i) {
                    out[i] += y[i] * k;
                }
                return out;
            } else {
                // Paths, colour lists, images and empty values have no sum: add keeps a,
                // difference gives an empty value.
                return k > 0 ? a : Value{};
            }
        },
        a);
}
}  // namespace

Value add(const Value& a, const Value& b) {
    return combine(a, b, 1);
}

Value difference(const Value& a, const Value& b) {
    // b - a: start from b and take a away.
    return combine(b, a, -1);
}

// Matches adding the value to itself: three repeats of a translation of 10 and a scale of 2 give
// 30 and 2 * 2 * 2 = 8, hence the powers. A factor of 0 gives scale 1, no change, rather than a
// collapsed layer.
Value times(const Value& a, double factor) {
    return std::visit(
        [&](const auto& x) -> Value {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, double> || std::is_same_v<T, QPointF> ||
                          std::is_same_v<T, QSizeF>) {
                return x * factor;
            } else if constexpr (std::is_same_v<T, Transform3D>) {
                auto p = x.parts();
                p.translate_x *= factor;
                p.translate_y *= factor;
                p.translate_z *= factor;
                p.rotation_z *= factor;
                p.scale_x = std::pow(p.scale_x, factor);
                p.scale_y = std::pow(p.scale_y, factor);
                p.scale_z = std::pow(p.scale_z, factor);
                return Transform3D::from_parts(p, x);
            } else if constexpr (std::is_same_v<T, QRectF>) {
                return QRectF(x.x() * factor, x.y() * factor, x.width() * factor,
                              x.height() * factor);
            } else if constexpr (std::is_same_v<T, QColor>) {
                return rgba(x.redF() * factor, x.greenF() * factor, x.blueF() * factor,
                            x.alphaF() * factor);
            } else if constexpr (std::is_same_v<T, Numbers>) {
                Numbers out = x;
                for (double& n : out) {
                    n *= factor;
                }
                return out;
            } else {
                // Kinds that add cannot combine are not multiplied either and come back as they
                // are.
                return a;
            }
        },
        a);
}

// Nothing is converted: a value of another kind, a list of one number included, gives nullopt.
std::optional<double> number(const Value& value) {
    if (const auto* d = std::get_if<double>(&value)) {
        return *d;
    }
    return std::nullopt;
}

bool same(const Value& a, const Value& b) {
    if (a.index() != b.index()) {
        return false;
    }
    return std::visit(
        [&](const auto& x) -> bool {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, QImage>) {
                // Compares without reading pixels. Copies that still share their data are the
                // same; equal pictures loaded separately are not.
                return x.cacheKey() == std::get<T>(b).cacheKey();
            } else {
                return x == std::get<T>(b);
            }
        },
        a);
}

}  // namespace quenlo::ui::layer
