/*
 * Steps a damped spring to find how far a sheet has grown, then turns that progress into a frame
 * and opacities. progress asks settle_time how long the spring needs for this travel, and until
 * then position_at replays the spring from rest, so no motion state is kept between calls. step_at
 * and snap shape the result for drawing. closing_from_now turns the motion round by changing only
 * the phase and its start time.
 */
#include "ui/pocket/panel/sheet.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quenlo::ui::pocket::sheet {

namespace {

struct Spring {
    double stiffness;
    double damping;
    double from;
    double to;
};

// With w = 2 pi / response, stiffness is w squared and damping is 2 * ratio * w. At ratio 0.8 the
// opening runs about 1.5 percent past 1 before it rests; at 1.0 the closing does not swing past 0.
Spring spring_of(Phase phase) {
    const bool opening = phase != Phase::closing;
    const double response = opening ? 0.42 : 0.34;
    const double ratio = opening ? 0.8 : 1.0;
    const double w = 2 * std::numbers::pi / response;
    return {w * w, ratio * 4 * std::numbers::pi / response, opening ? 0.0 : 1.0,
            opening ? 1.0 : 0.0};
}

// The spring's position after `t` seconds from rest, in steps of at most 1/240 s.
double position_at(const Spring& s, double t) {
    double x = s.from;
    double v = 0;
    for (double done = 0; done < t - 1e-12;) {
        const double dt = std::min(STEP, t - done);
        v += dt * (s.stiffness * (s.to - x) - s.damping * v);
        x += dt * v;
        done += dt;
    }
    return x;
}

double lerp(double a, double b, double p) {
    return a + p * (b - a);
}

// At least 1; not a number becomes 1.
double at_least_one(double v) {
    return v >= 1 ? v : 1.0;
}

}  // namespace

double threshold(const QRectF& from, const QRectF& to) {
    double left = std::abs(to.left() - from.left());
    if (std::isnan(left)) {
        left = 0;
    }
    const double travel =
        std::max({std::abs(to.bottom() - from.bottom()), left, std::abs(to.right() - from.right()),
                  std::abs(to.top() - from.top())});
    // A travel of 500 gives 0.1 / 500 = 0.0002; up to 50 the cap of 0.002 holds.
    return std::min(travel > 1 ? 0.1 / travel : 0.1, 0.002);
}

double settle_time(Phase phase, double eps, bool reduced) {
    if (reduced) {
        return FADE;
    }
    const Spring s = spring_of(phase);
    double x = s.from;
    double v = 0;
    double last = 0;
    for (double t = 0; t <= 2;) {
        // Notes the last time outside the band, not the first inside, since the opening spring
        // passes 1 and can leave the band again.
        if (std::abs(s.to - x) > eps) {
            last = t;
        }
        v += STEP * (s.stiffness * (s.to - x) - s.damping * v);
        x += STEP * v;
        t += STEP;
    }
    return last + STEP;
}

Progress progress(Phase phase, double elapsed, const QRectF& from, const QRectF& to, bool reduced) {
    if (phase == Phase::settled) {
        return {1, true};
    }
    const bool opening = phase == Phase::opening;
    const double target = opening ? 1 : 0;
    if (reduced) {
        const double q = std::clamp(elapsed / FADE, 0.0, 1.0);
        return {opening ? q : 1 - q, elapsed >= FADE};
    }
    const double duration = settle_time(phase, threshold(from, to), false);
    if (elapsed >= duration) {
        return {target, true};
    }
    return {position_at(spring_of(phase), std::max(elapsed, 0.0)), false};
}

double smooth(double t) {
    const double u = std::clamp(t, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

Step step_at(double p, const QRectF& from, const QRectF& to, bool reduced) {
    if (reduced) {
        // The veil uses the first half and the panel the second: at p = 0.5 the veil is 1 and the
        // opacity still 0.
        return {to, 1, 0, std::max(2 * p - 1, 0.0), std::min(2 * p, 1.0)};
    }
    const QRectF frame(lerp(from.x(), to.x(), p), lerp(from.y(), to.y(), p),
                       at_least_one(lerp(from.width(), to.width(), p)),
                       at_least_one(lerp(from.height(), to.height(), p)));
    return {frame, smooth((p - 0.4) / 0.45), 1 - smooth((p - 0.15) / 0.3), 1, smooth(p / 0.6)};
}

QRectF snap(const QRectF& f, double scale) {
    const double k = std::max(scale, 1.0);
    const auto r = [k](double v) { return std::round(k * v) / k; };
    const double x = r(f.x());
    const double y = r(f.y());
    // The size comes from the rounded far edge. At scale 2, x 10.3 and width 5.3 give edges 10.5
    // and 15.5, so 5; rounding the width alone would give 5.5.
    const double w = std::max(r(f.x() + f.width()) - x, 1 / k);
    const double h = std::max(r(f.y() + f.height()) - y, 1 / k);
    return {x, y, w, h};
}

bool closing_from_now(Timing& timing, double now, const QRectF& from, const QRectF& to,
                      bool reduced) {
    switch (timing.phase) {
        case Phase::closing:
            return false;
        case Phase::settled:
            timing.start = now;
            break;
        case Phase::opening: {
            const double eps = threshold(from, to);
            const double e = settle_time(Phase::closing, eps, reduced);
            const double f = settle_time(Phase::opening, eps, reduced);
            const double p = (now - timing.start) / f;
            // Carries over the share of time, not of distance: 0.1 s into a 0.5 s opening, a 0.4 s
            // closing starts 0.32 s back and has 0.08 s left.
            timing.start = p < 1 ? now - e * (1 - p) : now;
            break;
        }
    }
    timing.phase = Phase::closing;
    return true;
}

}  // namespace quenlo::ui::pocket::sheet
