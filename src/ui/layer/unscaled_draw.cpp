#include "ui/layer/unscaled_draw.hpp"

#include <QPaintEngine>
#include <algorithm>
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

namespace {

// From 96 spans in one call the engine hands its fills to its pool of
// threads (qdrawhelper's parallel fills). A picture's fill is a span a
// row, and each rectangle of the clip in a row makes one more: a band of 32
// rows stays under it with two in a row.
constexpr int BAND_ROWS = 32;

// A scaled picture (a breathing portrait) is filtered whatever clips it,
// and its edges' coverage makes three spans a row: under a plain clip it is
// drawn in bands of rows, each band clipped to a rectangle. A clip of many
// rectangles or a path would be worked out again for every band, so it is
// drawn whole.
void draw_filtered(QPainter& painter, const QRectF& target, const QImage& image,
                   const QRectF& source) {
    constexpr int FILTERED_ROWS = 24;
    const QTransform device = painter.deviceTransform();
    const QRectF on = device.mapRect(target);
    const QPaintEngine* engine = painter.paintEngine();
    if (device.type() > QTransform::TxScale || device.m22() <= 0 || on.height() <= FILTERED_ROWS ||
        painter.hasClipping() || engine == nullptr || engine->systemClip().rectCount() > 1) {
        painter.drawImage(target, image, source);
        return;
    }
    const QTransform back = device.inverted();
    const double left = std::floor(on.left()) - 1;
    const double right = std::ceil(on.right()) + 1;
    for (double top = std::floor(on.top()); top < on.bottom(); top += FILTERED_ROWS) {
        painter.save();
        painter.setClipRect(
            back.mapRect(QRectF(QPointF(left, top), QPointF(right, top + FILTERED_ROWS))));
        painter.drawImage(target, image, source);
        painter.restore();
    }
}

}  // namespace

void draw_unscaled(QPainter& painter, const QRectF& target, const QImage& image,
                   const QRectF& source) {
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (!smooth || !lands_one_to_one(painter.deviceTransform(), target, source)) {
        draw_filtered(painter, target, image, source);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QTransform device = painter.deviceTransform();
    const QRectF on = device.mapRect(target);
    if (on.height() <= BAND_ROWS) {
        painter.drawImage(target, image, source);
    } else {
        // Under a clip of many rectangles (a repaint's region, stairs by a
        // rounded corner) the engine fills the picture span by span: drawn in
        // bands of rows, each call keeps under the pool's threshold. On whole
        // pixels one to one, a band of the picture is the same pixels.
        const double down = device.m22();
        for (double row = 0; row < on.height(); row += BAND_ROWS) {
            const double rows = std::min<double>(BAND_ROWS, on.height() - row);
            painter.drawImage(
                QRectF(target.left(), target.top() + row / down, target.width(), rows / down),
                image, QRectF(source.left(), source.top() + row, source.width(), rows));
        }
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void draw_unscaled(QPainter& painter, QPointF at, const QImage& image) {
    const double ratio = image.devicePixelRatio();
    draw_unscaled(painter, QRectF(at, QSizeF(image.size()) / ratio), image, QRectF(image.rect()));
}

}  // namespace quenlo::ui::layer
