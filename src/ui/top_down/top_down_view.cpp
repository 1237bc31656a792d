/*
 * Creates the view for a parent and places it at the frame, rounded to whole pixels.
 */
#include "ui/top_down/top_down_view.hpp"

namespace quenlo::ui::top_down {

TopDownView* TopDownView::make(QWidget* parent, const QRectF& frame) {
    auto* view = new TopDownView(parent);
    view->setGeometry(frame.toRect());
    return view;
}

}  // namespace quenlo::ui::top_down
