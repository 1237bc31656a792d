#pragma once
// Which pixels an opaque outline's fill hides whatever lies beneath it: a
// repaint beneath them draws nothing that shows, so the views below are
// told to skip them (the case over the window's shadow, the plate's paper
// over the case).

#include <QPainterPath>
#include <QRegion>

namespace quenlo::ui::detail::covered {

// The whole points at least a border in from the outline's antialiased
// edge all round: two points where a point is a whole number of pixels on
// every screen (`whole_ratios`), three where it is not (a repaint of a point
// then reaches the device pixels it touches, up to one more).
[[nodiscard]] QRegion clear_of_edge(const QPainterPath& outline, bool whole_ratios);

// The whole points wholly inside the outline: those clear of its edge and,
// at whole ratios, the points along its straight sides up to their last
// (between whole pixels a side's last pixel may be shared with the point
// beyond it).
[[nodiscard]] QRegion inside(const QPainterPath& outline, bool whole_ratios);

// Whether every screen's pixel ratio is a whole number.
[[nodiscard]] bool whole_pixel_ratios();

}  // namespace quenlo::ui::detail::covered
