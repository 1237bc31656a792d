/*
 * Samples two short animations as plain lists of values, one translation and one opacity per time.
 * The entering side steps a spring from time to time and lasts as long as that spring takes to
 * settle; the leaving side follows a smooth curve over a fixed span.
 */
#include "ui/pocket/card/roll.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/flip.hpp"

namespace quenlo::ui::pocket::card {

namespace {

// Response 0.38 s, damping ratio 0.6, toward 0.
design::flip::Spring roll_spring(double from) {
    return {0.38, 0.6, from, 0, 0};
}

// How the incoming reading fades in, and the old one goes.
constexpr double FADE_IN = 0.09;

double smooth(double t, double span) {
    const double u = std::clamp(t / span, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

// The sample times of a span: m = ceil(60 * span), at least 1; m + 1 times.
std::vector<double> times(double span) {
    // For 0.06 s this gives ceil(3.6) = 4 steps and so 5 times, with both ends of the span
    // included.
    const double m = std::max(std::ceil(span * design::flip::RATE), 1.0);
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(m) + 1);
    for (double i = 0; i <= m; ++i) {
        out.push_back(span * i / m);
    }
    return out;
}

double side(Roll roll) {
    return roll == Roll::down ? -1 : 1;
}

}  // namespace

double roll_settle_time() {
    design::flip::Spring s = roll_spring(ROLL_TRAVEL);
    double t = 0;
    while (!(std::abs(s.position) < 0.1 && std::abs(s.velocity) < 1) && t < 1) {
        s.step(design::flip::SUBSTEP);
        t += design::flip::SUBSTEP;
    }
    return std::max(t, FADE_IN);
}

RollFrames incoming(Roll roll) {
    RollFrames out;
    out.duration = roll_settle_time();
    // Rolling up starts at -7 and rolling down at 7; none counts as up.
    design::flip::Spring s = roll_spring(-side(roll) * ROLL_TRAVEL);
    double at = 0;
    for (const double t : times(out.duration)) {
        s.step(t - at);
        at = t;
        out.translation.push_back(s.position);
        out.opacity.push_back(smooth(t, FADE_IN));
    }
    // The spring is only near 0 when time runs out, so the last frame is set to land exactly.
    out.translation.back() = 0;
    out.opacity.back() = 1;
    return out;
}

RollFrames leaving(Roll roll, double shown_translation, double shown_opacity) {
    RollFrames out;
    out.duration = LEAVING_SECONDS;
    for (const double t : times(LEAVING_SECONDS)) {
        const double s = smooth(t, LEAVING_SECONDS);
        out.translation.push_back(shown_translation + s * side(roll) * ROLL_TRAVEL);
        out.opacity.push_back(shown_opacity * (1 - s));
    }
    // Opacity is already 0 in this frame, so the jump back does not show.
    out.translation.back() = 0;
    return out;
}

}  // namespace quenlo::ui::pocket::card
