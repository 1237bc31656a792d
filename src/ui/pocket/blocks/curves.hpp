#pragma once
// The curves every history chart of the pocket draws with (the card gauge's
// chart, the graph and pulse blocks, the flat tiles and the flows): points of
// a series, the lead-in point in front of them, a smooth line through them
// that never overshoots, the area under it; and the small paths of the
// blocks (segments, rounded rectangles, a ring from the top, the bolt).
// Paths are in the drawing layer's own y-up space.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <span>
#include <vector>

namespace quenlo::ui::pocket::blocks::curves {

// One cubic Bézier segment: two control points and its end.
struct Segment {
    QPointF c1;
    QPointF c2;
    QPointF to;
    bool operator==(const Segment&) const = default;
};

// Point i = (step * i, base + scale * v_i), v_i clamped to 0..1, infinite and
// NaN values counting as 0.
[[nodiscard]] std::vector<QPointF> chart_points(std::span<const float> series, double step,
                                                double base, double scale);
// With two or more points, one more in front: one step left of the first, at
// its height, so that a curve enters from outside its frame.
[[nodiscard]] std::vector<QPointF> lead_in(std::vector<QPointF> points);
// Monotone cubic segments between neighbours: tangents are the harmonic mean
// of the slopes around a point, flat at peaks and troughs.
[[nodiscard]] std::vector<Segment> smooth(std::span<const QPointF> points);
struct ChartPaths {
    QPainterPath line;
    QPainterPath area;
};
// The smooth line, and the area under it down to y 0.
[[nodiscard]] ChartPaths chart_paths(std::span<const QPointF> points);
// One straight line.
[[nodiscard]] QPainterPath segment(double x0, double y0, double x1, double y1);

// A mirrored half of a two-sided sketch: point i = (step * i, base +
// direction * scale * v_i), then the lead-in.
[[nodiscard]] std::vector<QPointF> half_points(std::span<const float> series, double width,
                                               double base, double scale, double direction);
// The closed area from the base line up (or down) to the smooth curve.
[[nodiscard]] QPainterPath area_to(std::span<const QPointF> points, double base);

// A rounded rectangle whose radius is at most half its width and height.
[[nodiscard]] QPainterPath rounded(const QRectF& rect, double radius);
// The charging bolt: a closed six-point path centred in the rectangle.
[[nodiscard]] QPainterPath bolt_path(const QRectF& rect);
// A circle starting at its top and running clockwise once round (y up), so
// that its stroke's end fills it clockwise.
[[nodiscard]] QPainterPath clockwise_circle(QPointF centre, double radius);

}  // namespace quenlo::ui::pocket::blocks::curves
