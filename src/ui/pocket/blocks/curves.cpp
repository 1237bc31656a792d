/*
 * Turns chart samples into Qt painter paths and builds a few fixed shapes. Samples become points,
 * lead_in can put one more in front, smooth joins them with cubic segments, and chart_paths and
 * area_to string these into lines and closed areas. half_points runs the first two steps in one
 * go. The functions keep no state, and an empty series or point list comes out as an empty result.
 */
#include "ui/pocket/blocks/curves.hpp"

#include <algorithm>
#include <cmath>

#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks::curves {

std::vector<QPointF> chart_points(std::span<const float> series, double step, double base,
                                  double scale) {
    std::vector<QPointF> points;
    // One slot more than the samples, so that lead_in can insert its point without reallocating
    // when the vector is moved into it, as half_points does.
    points.reserve(series.size() + 1);
    for (std::size_t i = 0; i < series.size(); ++i) {
        points.emplace_back(step * static_cast<double>(i), base + scale * unit(series[i]));
    }
    return points;
}

std::vector<QPointF> lead_in(std::vector<QPointF> points) {
    if (points.size() < 2) {
        return points;
    }
    const QPointF first = points[0];
    // Mirrors the second x about the first: points at x 0 and 25 put the new one at -25.
    points.insert(points.begin(), QPointF(2 * first.x() - points[1].x(), first.y()));
    return points;
}

std::vector<Segment> smooth(std::span<const QPointF> p) {
    const std::size_t n = p.size();
    std::vector<Segment> segments;
    // Also keeps n - 1 below from wrapping round to a huge size when there are no points.
    if (n <= 1) {
        return segments;
    }
    std::vector<double> d(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double dx = p[i + 1].x() - p[i].x();
        d[i] = std::abs(dx) < 1e-9 ? 0 : (p[i + 1].y() - p[i].y()) / dx;
    }
    std::vector<double> m(n);
    m[0] = d[0];
    m[n - 1] = d[n - 2];
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // Slopes 1 and 3 give 2 * 3 / 4 = 1.5, nearer the gentler one. Opposite signs or a flat
        // side give 0, and the same test keeps out sums of 0 that would divide by zero.
        m[i] = d[i - 1] * d[i] <= 0 ? 0 : 2 * d[i - 1] * d[i] / (d[i - 1] + d[i]);
    }
    segments.reserve(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double delta = p[i + 1].x() - p[i].x();
        // Control points sit a third of the way in from each end, so x advances evenly along the
        // segment. Each height follows the tangent at its own end, so neighbouring segments meet
        // without a kink.
        segments.push_back({{p[i].x() + delta / 3, p[i].y() + m[i] * delta / 3},
                            {p[i + 1].x() - delta / 3, p[i + 1].y() - m[i + 1] * delta / 3},
                            p[i + 1]});
    }
    return segments;
}

namespace {
void add_segments(QPainterPath& path, const std::vector<Segment>& segments) {
    for (const Segment& s : segments) {
        path.cubicTo(s.c1, s.c2, s.to);
    }
}
}  // namespace

ChartPaths chart_paths(std::span<const QPointF> points) {
    ChartPaths out;
    if (points.empty()) {
        return out;
    }
    const std::vector<Segment> segments = smooth(points);
    out.line.moveTo(points.front());
    add_segments(out.line, segments);
    out.area.moveTo(points.front().x(), 0);
    out.area.lineTo(points.front());
    add_segments(out.area, segments);
    out.area.lineTo(points.back().x(), 0);
    out.area.closeSubpath();
    return out;
}

QPainterPath segment(double x0, double y0, double x1, double y1) {
    QPainterPath path;
    path.moveTo(x0, y0);
    path.lineTo(x1, y1);
    return path;
}

std::vector<QPointF> half_points(std::span<const float> series, double width, double base,
                                 double scale, double direction) {
    if (series.empty()) {
        return {};
    }
    // One sample leaves no gap to divide the width by. Five samples over 100 get step 25, and the
    // lead-in lands at -25.
    const double step = series.size() == 1 ? 0 : width / static_cast<double>(series.size() - 1);
    return lead_in(chart_points(series, step, base, direction * scale));
}

QPainterPath area_to(std::span<const QPointF> points, double base) {
    QPainterPath path;
    if (points.empty()) {
        return path;
    }
    path.moveTo(points.front().x(), base);
    path.lineTo(points.front());
    add_segments(path, smooth(points));
    path.lineTo(points.back().x(), base);
    path.closeSubpath();
    return path;
}

QPainterPath rounded(const QRectF& rect, double radius) {
    const double r = std::max(0.0, std::min({radius, rect.width() / 2, rect.height() / 2}));
    QPainterPath path;
    path.addRoundedRect(rect, r, r);
    return path;
}

QPainterPath bolt_path(const QRectF& rect) {
    const double cx = rect.center().x();
    const double cy = rect.center().y();
    // Only the height sets the bolt's size: at 100, g is 36 and the tips lie 36 above and below
    // the centre. The last three points are the first three turned half round about it.
    const double g = 0.36 * rect.height();
    QPainterPath path;
    path.moveTo(cx + 0.15 * g, cy + g);
    path.lineTo(cx - 0.45 * g, cy - 0.1 * g);
    path.lineTo(cx - 0.02 * g, cy - 0.1 * g);
    path.lineTo(cx - 0.15 * g, cy - g);
    path.lineTo(cx + 0.45 * g, cy + 0.1 * g);
    path.lineTo(cx + 0.02 * g, cy + 0.1 * g);
    path.closeSubpath();
    return path;
}

QPainterPath clockwise_circle(QPointF c, double r) {
    // Four quarter arcs: top, right, bottom, left, back to the top.
    constexpr double K = 0.5522847498307936;
    const double x = c.x();
    const double y = c.y();
    const double k = K * r;
    QPainterPath path;
    path.moveTo(x, y + r);
    path.cubicTo(x + k, y + r, x + r, y + k, x + r, y);
    path.cubicTo(x + r, y - k, x + k, y - r, x, y - r);
    path.cubicTo(x - k, y - r, x - r, y - k, x - r, y);
    path.cubicTo(x - r, y + k, x - k, y + r, x, y + r);
    return path;
}

}  // namespace quenlo::ui::pocket::blocks::curves
