#include "ui/layer/unscaled_draw.hpp"

#include <cmath>

namespace quenlo::ui::layer {

bool lands_one_to_one(const QTransform& device, const QRectF& target, const QRectF& source) {
    if (device.type() > QTransform::TxScale || source.isEmpty()) {
        return false;
    }
    constexpr double EPS = 1e-6;
    const auto whole = [](double v) { return std::abs(v - std::round(v)) < EPS; };
    const QRectF on = device.mapRect(target);
    return std::abs(on.width() - source.width()) < EPS &&
           std::abs(on.height() - source.height()) < EPS && whole(on.left()) && whole(on.top()) &&
           whole(source.left()) && whole(source.top()) && whole(source.width()) &&
           whole(source.height()) && device.m11() > 0 && device.m22() > 0;
}

void draw_unscaled(QPainter& painter, const QRectF& target, const QImage& image,
                   const QRectF& source) {
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (!smooth || !lands_one_to_one(painter.deviceTransform(), target, source)) {
        painter.drawImage(target, image, source);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image, source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void draw_unscaled(QPainter& painter, QPointF at, const QImage& image) {
    const double ratio = image.devicePixelRatio();
    draw_unscaled(painter, QRectF(at, QSizeF(image.size()) / ratio), image, QRectF(image.rect()));
}

}  // namespace quenlo::ui::layer
