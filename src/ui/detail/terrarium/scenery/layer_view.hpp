#pragma once
// The plain layer every scenery piece is drawn in: a root the window adds to
// its case, whose sublayers use y-up coordinates from its bottom left
// whichever way the case is oriented.

#include <QRectF>
#include <memory>

#include "ui/layer/layer.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::terrarium::scenery {

using LayerPtr = std::shared_ptr<layer::Layer>;
using ShapePtr = std::shared_ptr<layer::ShapeLayer>;

// A plain layer at a frame of its parent's space.
[[nodiscard]] LayerPtr layer_view(QRectF frame);

// Places the view at the frame and turns its sublayers' space y-up when its
// parent's space grows downwards (a flipped case).
void place(layer::Layer& view, QRectF frame);

}  // namespace quenlo::ui::terrarium::scenery
