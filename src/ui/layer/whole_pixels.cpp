/*
 * Finds the smallest step in points that is whole in device pixels, then grows a region's
 * rectangles outward to that step, counted from the window's corner.
 */
#include "ui/layer/whole_pixels.hpp"

#include <cmath>

namespace quenlo::ui::layer {

namespace {

// C++ remainders take the sign of v: for -3 and step 2, r is -1 and the result -4, still downward.
int floor_to(int v, int step) {
    const int r = v % step;
    return r < 0 ? v - r - step : v - r;
}

int ceil_to(int v, int step) {
    return -floor_to(-v, step);
}

}  // namespace

int pixel_grid(double ratio) {
    constexpr int MOST = 16;
    constexpr double EPS = 1e-6;
    if (!std::isfinite(ratio) || ratio <= 0) {
        return 0;
    }
    for (int k = 1; k <= MOST; ++k) {
        if (std::abs(k * ratio - std::round(k * ratio)) < EPS) {
            return k;
        }
    }
    return 0;
}

QRegion on_whole_pixels(const QRegion& region, QPoint origin, double ratio) {
    const int k = pixel_grid(ratio);
    if (k <= 1) {
        return region;
    }
    QRegion out;
    for (const QRect& r : region) {
        const int left = floor_to(r.left() + origin.x(), k) - origin.x();
        const int top = floor_to(r.top() + origin.y(), k) - origin.y();
        // Uses the edge past the last point, as QRect::right() is one less. With step 2, left 1
        // and width 2 become 0 and 4.
        const int right = ceil_to(r.left() + r.width() + origin.x(), k) - origin.x();
        const int bottom = ceil_to(r.top() + r.height() + origin.y(), k) - origin.y();
        out += QRect(left, top, right - left, bottom - top);
    }
    return out;
}

}  // namespace quenlo::ui::layer
