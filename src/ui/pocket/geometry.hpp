#pragma once
// Small placing helpers of the pocket's views. A view's own layers are y up
// in its bounds; Qt places child widgets from the top left of the parent
// widget, which reaches View::SPILL beyond the parent view's frame.

#include <QRectF>
#include <algorithm>
#include <cmath>

#include "ui/design/views/view.hpp"

namespace quenlo::ui::pocket {

// A rectangle given y up in a space of that height, as the same rectangle
// from the top.
[[nodiscard]] inline QRectF up_rect(const QRectF& up, double height) {
    return {up.x(), height - up.y() - up.height(), up.width(), up.height()};
}

// Puts a child view at a rectangle given from the top left of its parent
// view's frame.
inline void place_child(design::views::View* child, const QRectF& from_top) {
    design::views::place(child, from_top.topLeft(), from_top.size());
}

// The value clamped to 0..1, infinite and NaN values counting as 0.
[[nodiscard]] inline double unit(double value) {
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

}  // namespace quenlo::ui::pocket

namespace quenlo::ui::pocket {

// The y-up origin of a thing of height h whose top lies `top` below the top
// of a space of that height, rounded to whole points.
[[nodiscard]] inline QPointF from_top(double x, double top, double h, double height) {
    return {std::round(x), std::round(height - top - h)};
}

}  // namespace quenlo::ui::pocket
