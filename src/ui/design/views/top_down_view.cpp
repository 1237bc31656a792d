/*
 * Makes a bare child widget and gives it a frame rounded to whole points.
 */
#include "ui/design/views/top_down_view.hpp"

namespace quenlo::ui::design::views::top_down {

TopDownView* TopDownView::make(QWidget* parent, const QRectF& frame) {
    auto* view = new TopDownView(parent);
    view->setGeometry(frame.toRect());
    return view;
}

}  // namespace quenlo::ui::design::views::top_down
