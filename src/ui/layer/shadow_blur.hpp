#pragma once
// The soft shadow a picture casts: its alpha blurred by three box blurs
// across and down (about a Gaussian of half the radius), in one colour.

#include <QColor>
#include <QImage>

namespace quenlo::ui::layer {

// A premultiplied image of source's size and pixel ratio.
[[nodiscard]] QImage cast_shadow(const QImage& source, const QColor& colour, double radius);

}  // namespace quenlo::ui::layer
