#include "ui/layer/image_layer.hpp"

#include <QPainter>
#include <algorithm>

#include "ui/layer/render.hpp"

namespace quenlo::ui::layer {

void ImageLayer::set_gravity(Gravity gravity) {
    auto& s = edit_model();
    if (s.gravity != gravity) {
        s.gravity = gravity;
        changed();
    }
}

QRectF ImageLayer::placed(QSizeF image, const QRectF& bounds, Gravity gravity) {
    if (image.isEmpty()) {
        return {};
    }
    QSizeF size = image;
    switch (gravity) {
        case Gravity::resize:
            return bounds;
        case Gravity::resize_aspect:
            size = image.scaled(bounds.size(), Qt::KeepAspectRatio);
            break;
        case Gravity::resize_aspect_fill:
            size = image.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
            break;
        case Gravity::center:
            break;
    }
    return {bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2,
            size.width(), size.height()};
}

void ImageLayer::draw(QPainter& painter, const State& s, const DrawContext& context) const {
    if (s.contents.isNull()) {
        return;
    }
    const QSizeF points = QSizeF(s.contents.size()) / s.contents.devicePixelRatio();
    const QRectF target = placed(points, s.bounds, s.gravity);
    painter.save();
    if (s.gravity == Gravity::resize_aspect_fill) {
        painter.setClipRect(s.bounds, Qt::IntersectClip);
    }
    if (context.y_up) {
        // Images are stored top row first: draw them upright in a y-up space.
        painter.translate(0, target.top() + target.bottom());
        painter.scale(1, -1);
    }
    painter.drawImage(target, s.contents);
    painter.restore();
}

}  // namespace quenlo::ui::layer
