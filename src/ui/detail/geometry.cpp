/*
 * Computes the case's place on the screen and, separately, the rectangles inside it, from the
 * arguments alone. `lay_out` fixes the navigation's width and the ground line first, since the
 * plate, content and pages are measured from them.
 */
#include "ui/detail/geometry.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::ui::detail::geometry {

namespace {

// A frame that is not a number becomes 0.
double real(double v) {
    // `std::max(v, 0.0)` hands a NaN back, so it has to be caught before the clamps below.
    return std::isnan(v) ? 0.0 : v;
}

}  // namespace

Box place_case(const Box& v, double a, double b, double rise) {
    const double avail_w = std::max(v.width - 2 * MARGIN, 0.0);
    const double avail_h = std::max(v.height - 2 * MARGIN, 0.0);
    // The least size wins on a small screen.
    const double w = std::max(std::min(avail_w, MOST_WIDTH), LEAST_WIDTH);
    const double h = std::max(std::min(avail_h, MOST_HEIGHT), LEAST_HEIGHT);
    double x = a - w / 2;
    double y = b + rise;
    // The outer `max` decides when the case is wider than the room: on a 500-point frame at 0 the
    // upper limit is -68, so x becomes 8 and the case runs over the right edge.
    x = std::max(std::min(x, v.x + MARGIN + avail_w - w), v.x + MARGIN);
    y = std::max(std::min(y, v.y + MARGIN + avail_h - h), v.y + MARGIN);
    return {std::round(x), std::round(y), w, h};
}

double nav_width(double plate_width) {
    // One point goes to the separator. A plate of 621 gives min(206, 200) = 200 and leaves 420 for
    // the content; the lower bound of 180 can push the content below that.
    const double d = std::max(plate_width - 1, 0.0);
    return std::clamp(std::min(std::floor(d / 3), std::floor(d - 420)), 180.0, 216.0);
}

Insides lay_out(const Facts& f) {
    const double w = real(f.width);
    const double h = real(f.height);
    Insides out;
    const double plate_width = std::max(w - 36, 0.0);
    out.nav_width = f.nav ? nav_width(plate_width) : 0.0;
    double g = h - f.ground_height;
    if (std::isnan(g) || g < 92) {
        g = 92;
    }
    out.ground_line = g;
    const double plate_height = std::max(g - 14 - 64, 0.0);
    out.ground = {0, g - f.ground_rise, w, h - g + f.ground_rise};
    out.plate = {18, 64, plate_width, plate_height};
    out.separator = {out.nav_width, 0, 1, plate_height};
    out.content_x = f.nav ? out.nav_width + 1 : 0.0;
    out.content_width = std::max(plate_width - out.content_x, 0.0);
    out.header = {out.content_x + 20, 14, std::max(out.content_width - 40, 0.0), 28};
    const double top = f.talk ? 54.0 : 0.0;
    out.pages = {out.content_x, top, out.content_width, std::max(plate_height - top, 0.0)};
    out.band = {18, 14, w - 36, 28};
    return out;
}

}  // namespace quenlo::ui::detail::geometry
