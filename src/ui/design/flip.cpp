/*
 * Samples damped springs into lists of keyframes. frames() loads a turn's three springs into a
 * Steps, then alternates advance() by 1/60 s with frame_of(), which turns spring positions into
 * the values of a frame, until all three rest or the frame limit is met. cast_span() reads such a
 * list afterwards; ink_frames() drives a single spring of its own in the same way.
 */
#include "ui/design/flip.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quenlo::ui::design::flip {

namespace {

constexpr double FRAME = 1.0 / RATE;

// How close every spring of a turn must be to its rest, and how slow.
struct Settle {
    double near;
    double slow;
};
constexpr Settle TURN_SETTLE{0.002, 0.02};
constexpr Settle SCALE_SETTLE{0.0015, 0.015};
constexpr Settle TRAIL_SETTLE{0.002, 0.02};

// Both limits must hold: a spring swinging through its rest is near but fast, and one at the top
// of a swing is slow but far.
bool settled(const Spring& s, double rest, Settle limit) {
    return std::abs(s.position - rest) < limit.near && std::abs(s.velocity) < limit.slow;
}

// The two spring sets: toward 1, and back toward 0.
struct Springs {
    double turn_response;
    double turn_ratio;
    double scale_response;
    double scale_ratio;
    double scale_velocity;
};
constexpr Springs FORWARD{0.44, 0.82, 0.42, 0.32, 1.6};
// Ratio 1 is critical damping, so the turn back eases to 0 without swinging past it.
constexpr Springs BACK{0.42, 1.0, 0.32, 0.55, 0};
constexpr double TRAIL_RESPONSE = 0.34;
constexpr double TRAIL_RATIO = 0.4;

Frame frame_of(const Steps& s, const Turn& turn) {
    Frame f;
    // Scale 1.1 gives squash 1 - 0.6 * 0.1 = 0.94.
    const double scale = s.scale.position;
    // An overshoot of the scale above 1 shows as a dip.
    f.squash = scale <= 1 ? scale : 1 - 0.6 * (scale - 1);
    f.scale = scale;
    f.turn = std::max(s.turn.position, 0.0);
    f.trail = std::max(s.trail.position, 0.0);
    if (!turn.forward && turn.amount > 0) {
        // Turning back fades out over the last of the way.
        const double m = std::min(turn.amount, 0.4);
        // Reaches 0 with the turn: after starting from 1, a turn of 0.2 gives part 0.5 and fade
        // 0.25.
        const double part = std::min(f.turn / m, 1.0);
        f.fade = part * part;
    }
    return f;
}

}  // namespace

double Spring::stiffness() const {
    const double w = 2 * std::numbers::pi / response;
    return w * w;
}

double Spring::damping() const {
    return ratio * 4 * std::numbers::pi / response;
}

void Spring::step(double span) {
    const double k = stiffness();
    const double c = damping();
    double left = span;
    while (left > 0) {
        const double h = std::min(SUBSTEP, left);
        // Velocity goes first and the position uses the new one; swapping the two lines would make
        // this explicit Euler, which is less stable.
        velocity += h * (-k * (position - target) - c * velocity);
        position += h * velocity;
        left -= h;
    }
}

void Steps::advance(double dt) {
    if (dt > 0) {
        turn.step(dt);
        scale.step(dt);
    }
    // The part of this step past TRAIL_DELAY: from 0.0667 to 0.0833 s only 0.0133 s counts. dt
    // must not be negative, as clamp needs ordered bounds.
    const double late = std::clamp(dt + elapsed - std::max(elapsed, TRAIL_DELAY), 0.0, dt);
    if (trailing && late > 0) {
        trail.step(late);
    }
    elapsed += dt;
}

std::vector<Frame> Turn::frames() const {
    const Springs& set = forward ? FORWARD : BACK;
    Steps s;
    s.start = amount;
    s.turn = {set.turn_response, set.turn_ratio, amount, 0, forward ? 1.0 : 0.0};
    s.scale = {set.scale_response, set.scale_ratio, scale, set.scale_velocity, 1};
    s.trail = {TRAIL_RESPONSE, TRAIL_RATIO, forward ? 0.0 : 1.0, 0, 1};
    s.trailing = forward;
    std::vector<Frame> out;
    out.reserve(MOST_FRAMES + 1);
    out.push_back(frame_of(s, *this));
    const auto at_rest = [&] {
        return settled(s.turn, s.turn.target, TURN_SETTLE) && settled(s.scale, 1, SCALE_SETTLE) &&
               settled(s.trail, 1, TRAIL_SETTLE);
    };
    // A turn back from amount 0 at scale 1 rests at once and yields just two frames.
    while (!at_rest() && out.size() < MOST_FRAMES) {
        s.advance(FRAME);
        out.push_back(frame_of(s, *this));
    }
    out.push_back({1, 1, s.turn.target, 1, 1});
    return out;
}

std::vector<Ink> ink_frames(bool on) {
    Spring offset{0.38, 0.6, on ? -8.0 : 5.0, 0, 0};
    std::vector<Ink> out;
    out.reserve(MOST_FRAMES + 1);
    for (std::size_t i = 0;; ++i) {
        const double t = static_cast<double>(i) / RATE;
        out.push_back({offset.position, std::clamp(t / 0.14, 0.0, 1.0)});
        const bool still =
            std::abs(offset.position) < 0.05 && t >= 0.14 && std::abs(offset.velocity) < 0.5;
        if (still || out.size() >= MOST_FRAMES) {
            break;
        }
        offset.step(FRAME);
    }
    out.push_back({0, 1});
    return out;
}

CastSpan cast_span(bool on, const std::vector<Frame>& frames) {
    const std::size_t last = frames.empty() ? 0 : frames.size() - 1;
    std::size_t first = last;
    std::size_t full = last;
    bool found_first = false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const double x = on ? frames[i].turn : 1 - frames[i].turn;
        // Above 0 once x passes 0.3 and full at 0.8; a list that never gets there keeps the last
        // index.
        const double cast = std::clamp(2 * (x - 0.3), 0.0, 1.0);
        if (!found_first && cast > 0) {
            first = i;
            found_first = true;
        }
        if (cast >= 1) {
            full = i;
            break;
        }
    }
    const double d = static_cast<double>(std::max<std::size_t>(last, 1));
    return {static_cast<double>(std::min(first, full)) / d, static_cast<double>(full) / d,
            static_cast<double>(first) / d};
}

}  // namespace quenlo::ui::design::flip
