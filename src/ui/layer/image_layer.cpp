#include "ui/layer/image_layer.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/layer/render.hpp"
#include "ui/layer/unscaled_draw.hpp"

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

QImage ImageLayer::shown_for(const QImage& contents, QSizeF pixels) const {
    // Scales within which a picture is drawn as it is, bilinear and cheap;
    // past them the painter scales it smoothly, on Qt's pool of threads for
    // a large one, on every repaint.
    constexpr double LEAST = 0.9;
    constexpr double MOST = 1.1;
    const auto near = [&](QSize size) {
        const double sx = pixels.width() / size.width();
        const double sy = pixels.height() / size.height();
        return sx >= LEAST && sx <= MOST && sy >= LEAST && sy <= MOST;
    };
    if (pixels.width() < 1 || pixels.height() < 1 || near(contents.size())) {
        fitted_ = {};
        return contents;
    }
    if (fitted_.key != contents.cacheKey() || fitted_.image.isNull() ||
        !near(fitted_.image.size())) {
        QImage scaled = contents.scaled(pixels.toSize().expandedTo(QSize(1, 1)),
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (scaled.format() != QImage::Format_ARGB32_Premultiplied) {
            scaled.convertTo(QImage::Format_ARGB32_Premultiplied);
        }
        fitted_ = {contents.cacheKey(), std::move(scaled)};
    }
    return fitted_.image;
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
    // Device pixels the image covers (a turned layer's are not a rectangle:
    // it is drawn as it is).
    const QTransform device = painter.deviceTransform();
    const bool level = std::abs(device.m12()) < 1e-9 && std::abs(device.m21()) < 1e-9;
    const QSizeF pixels = level ? QSizeF(target.width() * std::abs(device.m11()),
                                         target.height() * std::abs(device.m22()))
                                : QSizeF();
    const QImage shown = level ? shown_for(s.contents, pixels) : s.contents;
    draw_unscaled(painter, target, shown, QRectF(shown.rect()));
    painter.restore();
}

}  // namespace quenlo::ui::layer
