#pragma once
// Drawing a kept picture that lands on the device's pixels one to one.
//
// Qt's raster engine blends a picture straight into a plainly clipped
// device only without smooth transforms; with them it fills the picture's
// rows as spans, and from 96 rows on it hands those to its pool of
// threads. A picture drawn at its own size on whole pixels is not filtered
// either way, so smoothing is turned off for it alone.

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace quenlo::ui::layer {

// Whether `source` (image pixels) drawn into `target` (the painter's
// coordinates) covers whole device pixels one to one: nothing turned or
// scaled between the image's pixels and the device's, its corners on
// whole pixels.
[[nodiscard]] bool lands_one_to_one(const QTransform& device, const QRectF& target,
                                    const QRectF& source);

// painter.drawImage(target, image, source), without smoothing when that
// changes nothing (lands_one_to_one); otherwise as the painter's hints say.
// A tall picture is drawn in bands of rows that Qt fills on the calling
// thread, the same pixels as drawn whole.
void draw_unscaled(QPainter& painter, const QRectF& target, const QImage& image,
                   const QRectF& source);
// The whole image at its own size in points, its top left at `at`.
void draw_unscaled(QPainter& painter, QPointF at, const QImage& image);

}  // namespace quenlo::ui::layer
