/*
 * Chooses a landing in two scans, one for the nearest point and one for the current landing, which
 * is then given the bias as a head start.
 */
#include "ui/pocket/edit/drag.hpp"

#include <cmath>

namespace quenlo::ui::pocket::edit::drag {

std::optional<std::size_t> nearest_landing(std::span<const Numbered> points,
                                           std::optional<std::size_t> current, double x, double y,
                                           double bias) {
    if (points.empty()) {
        return std::nullopt;
    }
    const auto distance = [x, y](const Numbered& p) { return std::hypot(p.x - x, p.y - y); };
    const Numbered* nearest = &points.front();
    for (const Numbered& p : points) {
        // Strictly nearer, so of points equally far the first in the list wins.
        if (distance(p) < distance(*nearest)) {
            nearest = &p;
        }
    }
    if (current) {
        for (const Numbered& p : points) {
            if (p.number == *current) {
                // With a bias of 10 and the nearest at 50, the current landing is kept up to a
                // distance of 60 and given up at 61.
                if (distance(p) <= distance(*nearest) + bias) {
                    return p.number;
                }
                break;
            }
        }
    }
    // Also reached when the current number is no longer among the points.
    return nearest->number;
}

}  // namespace quenlo::ui::pocket::edit::drag
