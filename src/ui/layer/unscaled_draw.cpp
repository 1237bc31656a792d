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

// The device pixels the painter's clip and the repaint's region (the
// engine's system clip) let show, whole; all of them when neither is set.
QRect shown_part(const QPainter& painter, const QTransform& device) {
    constexpr int ALL = 1 << 24;
    QRect out(-ALL, -ALL, 2 * ALL, 2 * ALL);
    if (painter.hasClipping()) {
        out &= device.mapRect(painter.clipBoundingRect()).toAlignedRect();
    }
    if (const QPaintEngine* engine = painter.paintEngine()) {
        const QRegion system = engine->systemClip();
        if (!system.isEmpty()) {
            out &= system.boundingRect();
        }
    }
    return out;
}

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
    // Only the bands the repaint's region reaches, each cut to its columns.
    const QRect shown = shown_part(painter, device);
    const QTransform back = device.inverted();
    const double left = std::max(std::floor(on.left()) - 1, double(shown.left()));
    const double right = std::min(std::ceil(on.right()) + 1, double(shown.right() + 1));
    const double last = std::min(std::ceil(on.bottom()), double(shown.bottom() + 1));
    for (double top = std::max(std::floor(on.top()), double(shown.top()));
         top < last && left < right; top += FILTERED_ROWS) {
        painter.save();
        painter.setClipRect(back.mapRect(
            QRectF(QPointF(left, top), QPointF(right, std::min(top + FILTERED_ROWS, last)))));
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
    const QTransform device = painter.deviceTransform();
    const QRectF on = device.mapRect(target);
    // On whole pixels one to one, a part of the picture is the same pixels:
    // only the part the clips let show is drawn (a mote's repaint over the
    // sky behind it shows a sliver of a picture the whole case tall).
    const QRectF cut = on.intersected(QRectF(shown_part(painter, device)));
    if (cut.isEmpty()) {
        return;
    }
    const double across = device.m11();
    const double down = device.m22();
    const QPointF skip = cut.topLeft() - on.topLeft();
    const QRectF to(target.left() + skip.x() / across, target.top() + skip.y() / down,
                    cut.width() / across, cut.height() / down);
    const QRectF from(source.topLeft() + skip, cut.size());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (cut.height() <= BAND_ROWS) {
        painter.drawImage(to, image, from);
    } else {
        // Under a clip of many rectangles (a repaint's region, stairs by a
        // rounded corner) the engine fills the picture span by span: drawn in
        // bands of rows, each call keeps under the pool's threshold.
        for (double row = 0; row < cut.height(); row += BAND_ROWS) {
            const double rows = std::min<double>(BAND_ROWS, cut.height() - row);
            painter.drawImage(QRectF(to.left(), to.top() + row / down, to.width(), rows / down),
                              image, QRectF(from.left(), from.top() + row, from.width(), rows));
        }
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void draw_unscaled(QPainter& painter, QPointF at, const QImage& image) {
    const double ratio = image.devicePixelRatio();
    draw_unscaled(painter, QRectF(at, QSizeF(image.size()) / ratio), image, QRectF(image.rect()));
}

}  // namespace quenlo::ui::layer
