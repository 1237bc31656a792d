#pragma once
// Drawing helpers the layer tests share: a part repainted as a layer host
// repaints it, and the painter's own drawing in a layer's place to compare
// a kept picture with.

#include <QImage>
#include <QPainter>

#include "ui/layer/clock.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/render.hpp"

namespace quenlo::ui::layer::drawing {

// Repaints one part of `on` from a flipped tree `height` points tall, as a
// layer host does: the part cleared, then the tree drawn clipped to it.
inline void repaint_part(QImage& on, const Layer& root, QRectF part, double height) {
    QPainter painter(&on);
    painter.setClipRect(part);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(part, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    RenderOptions options;
    options.flipped = true;
    options.height = height;
    options.time = now();
    options.clip = part;
    render(painter, root, options);
}

// The painter's own drawing in a layer's place (centred on its position),
// on a clear picture of another's size and pixel ratio.
template <typename Draw>
QImage in_place(const QImage& like, const Layer& layer, const Draw& draw) {
    QImage image(like.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(like.devicePixelRatio());
    image.fill(Qt::transparent);
    QPainter q(&image);
    q.setRenderHint(QPainter::Antialiasing);
    const QRectF f = layer.model().bounds;
    q.translate(layer.model().position - QPointF(f.width() / 2, f.height() / 2));
    draw(q);
    return image;
}

}  // namespace quenlo::ui::layer::drawing
