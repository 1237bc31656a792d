/*
 * Makes the scenery's root layers and places them, reading the parent's direction at each placing,
 * so a view given another parent must be placed again.
 */
#include "ui/detail/terrarium/scenery/layer_view.hpp"

namespace quenlo::ui::terrarium::scenery {

LayerPtr layer_view(QRectF frame) {
    auto view = layer::Layer::make();
    view->set_anchor({0, 0});
    place(*view, frame);
    return view;
}

void place(layer::Layer& view, QRectF frame) {
    view.set_frame(frame);
    view.set_geometry_flipped(!view.parent_y_up());
}

}  // namespace quenlo::ui::terrarium::scenery
