#pragma once
// The value of one animatable property, and the arithmetic animations need:
// interpolation, addition (additive animations) and differences (cumulative
// repeats and "by" animations).

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <variant>
#include <vector>

#include "ui/layer/transform3d.hpp"

namespace quenlo::ui::layer {

using Colors = std::vector<QColor>;
using Numbers = std::vector<double>;

using Value = std::variant<std::monostate, double, QPointF, QSizeF, QRectF, Transform3D, QColor,
                           QPainterPath, Colors, Numbers, QImage>;

// a + (b - a) * t. Values of different kinds, and paths or lists whose shapes
// differ, cannot be blended: they switch from a to b halfway.
[[nodiscard]] Value interpolate(const Value& a, const Value& b, double t);
// a + b (transforms: translations and rotations add, scales multiply).
[[nodiscard]] Value add(const Value& a, const Value& b);
// b - a, the inverse of add, and a value times a whole number of repeats.
[[nodiscard]] Value difference(const Value& a, const Value& b);
[[nodiscard]] Value times(const Value& a, double factor);

[[nodiscard]] std::optional<double> number(const Value& value);
[[nodiscard]] bool same(const Value& a, const Value& b);

}  // namespace quenlo::ui::layer
