/*
 * Turns a time fraction into progress by solving the curve's x coordinate for its parameter t,
 * then evaluating y at that t.
 */
#include "ui/layer/timing_function.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::ui::layer {

namespace {
double bezier(double a, double b, double t) {
    // One coordinate of the curve with end points 0 and 1.
    const double u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

double slope(double a, double b, double t) {
    const double u = 1 - t;
    return 3 * u * u * a + 6 * u * t * (b - a) + 3 * t * t * (1 - b);
}
}  // namespace

double TimingFunction::operator()(double x) const {
    // Written as a negation so that NaN gives 0 too.
    if (!(x > 0)) {
        return 0;
    }
    if (x >= 1) {
        return 1;
    }
    if (x1_ == y1_ && x2_ == y2_) {
        return x;
    }
    // Newton steps from a good guess, then bisection where the slope is flat.
    double t = x;
    for (int i = 0; i < 8; ++i) {
        const double error = bezier(x1_, x2_, t) - x;
        if (std::abs(error) < 1e-7) {
            return bezier(y1_, y2_, t);
        }
        const double d = slope(x1_, x2_, t);
        if (std::abs(d) < 1e-6) {
            break;
        }
        // For ease_in at x = 0.5, the guess t = 0.5 gives 0.6575 with slope 1.185, so t moves to
        // about 0.367.
        t = std::clamp(t - error / d, 0.0, 1.0);
    }
    // Halving relies on x rising with t, which holds for x1 and x2 within [0, 1].
    double lo = 0;
    double hi = 1;
    t = x;
    for (int i = 0; i < 60; ++i) {
        const double value = bezier(x1_, x2_, t);
        if (std::abs(value - x) < 1e-9) {
            break;
        }
        (value < x ? lo : hi) = t;
        t = (lo + hi) / 2;
    }
    return bezier(y1_, y2_, t);
}

}  // namespace quenlo::ui::layer
