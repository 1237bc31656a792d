/*
 * Paints from the state it is handed, not the model, so colours, locations and points can be
 * mid-animation values. Those go through set_value, which may animate them, while the kind is
 * written straight to the model and switches at once.
 */
#include "ui/layer/gradient_layer.hpp"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "ui/layer/render.hpp"

namespace quenlo::ui::layer {

void GradientLayer::set_points(QPointF start, QPointF end) {
    set_value("startPoint", start);
    set_value("endPoint", end);
}

void GradientLayer::set_kind(GradientKind kind) {
    auto& s = edit_model();
    if (s.gradient_kind != kind) {
        s.gradient_kind = kind;
        changed();
    }
}

void GradientLayer::draw(QPainter& painter, const State& s, const DrawContext&) const {
    if (s.colors.empty() || s.bounds.isEmpty()) {
        return;
    }
    const auto unit = [&](QPointF u) {
        return QPointF(s.bounds.x() + u.x() * s.bounds.width(),
                       s.bounds.y() + u.y() * s.bounds.height());
    };
    QGradientStops stops;
    const std::size_t n = s.colors.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Three colours land at 0, 0.5 and 1; a lone colour sits at 0, avoiding 0/0.
        double at = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0;
        // A locations list of another length is ignored as a whole.
        if (s.locations.size() == n) {
            at = std::clamp(s.locations[i], 0.0, 1.0);
        }
        stops.push_back({at, s.colors[i]});
    }
    // Locations may come in any order; a stable sort keeps equal ones in colour order.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const QPointF start = unit(s.start_point);
    const QPointF end = unit(s.end_point);
    QBrush brush;
    switch (s.gradient_kind) {
        case GradientKind::axial: {
            QLinearGradient g(start, end);
            g.setStops(stops);
            brush = QBrush(g);
            break;
        }
        case GradientKind::radial: {
            // The end point gives the radii along x and y.
            const double rx = std::abs(end.x() - start.x());
            const double ry = std::abs(end.y() - start.y());
            // The floor keeps the brush transform invertible when both points share an x.
            const double r = std::max(rx, 1e-6);
            QRadialGradient g(QPointF(0, 0), 1);
            g.setStops(stops);
            brush = QBrush(g);
            // Stretches a unit circle into an ellipse: start (50, 50) and end (90, 70) give radii
            // 40 and 20. A zero ry falls back to a circle.
            brush.setTransform(QTransform::fromScale(r, ry > 0 ? ry : r) *
                               QTransform::fromTranslate(start.x(), start.y()));
            break;
        }
        case GradientKind::conic: {
            const double angle = std::atan2(end.y() - start.y(), end.x() - start.x()) * 180 / M_PI;
            // Qt counts this angle counter-clockwise, atan2 with y down clockwise: an end straight
            // below gives 90, passed as -90.
            QConicalGradient g(start, -angle);
            g.setStops(stops);
            brush = QBrush(g);
            break;
        }
    }
    painter.fillRect(s.bounds, brush);
}

}  // namespace quenlo::ui::layer
