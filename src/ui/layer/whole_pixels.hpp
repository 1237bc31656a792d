#pragma once
// Repaint regions whose edges fall on whole device pixels.
//
// Between whole pixel ratios (1.5, 1.25) a point's edge may cut a device
// pixel in two. Qt clears a translucent window's repaint to transparent
// over the pixels its region reaches, but hands a widget's painter only
// the pixels the region covers as it rounds them: a pixel cut by the
// region's edge may be cleared and left unpainted, a see-through seam
// where the repaint ends.

#include <QPoint>
#include <QRegion>

namespace quenlo::ui::layer {

// The fewest whole points that span a whole number of device pixels at
// `ratio`: 1 at whole ratios, 2 at 1.5, 4 at 1.25; none past 16.
[[nodiscard]] int pixel_grid(double ratio);

// `region` (a widget's points, the widget's top left at `origin` in its
// window) grown until each rectangle's edges lie on the window's grid of
// whole device pixels at `ratio`; as it is at whole ratios, or where no
// grid is found.
[[nodiscard]] QRegion on_whole_pixels(const QRegion& region, QPoint origin, double ratio);

}  // namespace quenlo::ui::layer
