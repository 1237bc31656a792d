#include "ui/design/views/view.hpp"

#include <QCoreApplication>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "ui/layer/transaction.hpp"

namespace quenlo::ui::design::views {

namespace {
constexpr int MARGIN = static_cast<int>(View::SPILL);
}

View::View(QWidget* parent) : LayerHost(parent), content_(layer::Layer::make()) {
    layer::quietly([&] {
        content_->set_anchor({0, 0});
        content_->set_position({SPILL, SPILL});
        root().add(content_);
    });
}

void View::set_frame(const QRectF& frame) {
    const QRect whole(static_cast<int>(std::lround(frame.x())) - MARGIN,
                      static_cast<int>(std::lround(frame.y())) - MARGIN,
                      static_cast<int>(std::lround(std::max(frame.width(), 0.0))) + 2 * MARGIN,
                      static_cast<int>(std::lround(std::max(frame.height(), 0.0))) + 2 * MARGIN);
    const QSize before = QWidget::size();
    setGeometry(whole);
    // A hidden widget hears of its new size only when shown; owners and
    // off-screen drawing read the layers before that.
    if (!isVisible() && before != whole.size()) {
        QResizeEvent event(whole.size(), before);
        QCoreApplication::sendEvent(this, &event);
    }
}

QRectF View::frame() const {
    return QRectF(geometry()).adjusted(SPILL, SPILL, -SPILL, -SPILL);
}

QSizeF View::size() const {
    return frame().size();
}

QRectF View::bounds() const {
    return {QPointF(0, 0), size()};
}

QPoint View::child_origin() {
    return {MARGIN, MARGIN};
}

void View::resizeEvent(QResizeEvent* event) {
    LayerHost::resizeEvent(event);
    layer::quietly([&] {
        content_->set_bounds(bounds());
        content_->set_position({SPILL, SPILL});
    });
    frame_changed();
}

}  // namespace quenlo::ui::design::views
