/*
 * Brings the creature onto the desktop along a path computed from the elapsed time.
 * Creature::entrance picks the side, builds the record through make and puts the creature at the
 * path's start; step then adds up the time, asks at for the place and ends in a rest with
 * arrival_ready set. The durations in make and the formulas in at share their constants, so a
 * change to one needs the same change in the other. Without a wall to come from, the creature
 * appears in place.
 */
#include "behavior/entrance.hpp"

#include <algorithm>
#include <cmath>

#include "base/clamp.hpp"
#include "behavior/creature.hpp"
#include "behavior/hide.hpp"
#include "creature/world.hpp"

namespace quenlo::behavior::entrance {

using creature::scene::State;

namespace {

// Each hop lasts 0.8 of the one before; a pause of 0.09 s follows each.
constexpr std::array<double, 6> hop_lengths{0.62, 0.496, 0.3968, 0.31744, 0.253952, 0.2031616};
constexpr double hop_pause = 0.09;

// Seconds of the pause at the end of a path, by mode.
constexpr std::array<double, 5> extra_by_mode{0.2, 0.8, 0.0, 0.15, 0.0};

}  // namespace

double flourish_frames(Mode mode) {
    static constexpr std::array<double, 5> frames{40, 84, 54, 54, 78};
    return frames[static_cast<std::size_t>(mode)];
}

Entrance Entrance::make(const Creature& c, Mode mode, bool from_right, double x) {
    const auto& f = c.footprint;
    const double u = f.unit;
    Entrance e;
    e.mode = mode;
    e.to = x;
    if (e.mode == Rise) {
        e.from = x;
        e.duration = 2.0;
        return e;
    }
    // Subtracting the body offset puts the body's centre, not the panel's left side, 0.62 unit
    // beyond the edge.
    e.from = from_right ? c.ground.right + f.right_extent + 0.62 * u - f.body_offset()
                        : c.ground.left + f.left_inset - 0.62 * u - f.body_offset();
    const double v = std::fabs(x - e.from) / u;
    switch (e.mode) {
        case RollIn:
            // A roll of 4.2 units lasts 2.175 s: at 2.1 units per second it would take 2 s, and
            // braking over the last 0.35 s covers half the distance of full speed, which costs
            // another 0.175 s.
            e.duration = v / 2.1 + 0.175;
            break;
        case WalkJump:
            // The last 1.25 units are jumped: 0.45 s of waiting and 0.56 s in the air make the
            // 1.01 that at subtracts.
            e.duration = std::max(v - 1.25, 0.0) / 1.9 + 0.45 + 0.56;
            break;
        case Glide:
            e.duration = base::clamp(v, 2.4, 3.2);
            break;
        default: {
            // One hop per 1.5 units, held to 3..6, the size of hop_times. Six units give 4 hops
            // and the 3 pauses between them: 1.83024 + 0.27 = 2.10024 s.
            const double n = std::round(v / 1.5);
            e.hops = std::uint8_t(base::clamp(n, 3.0, 6.0));
            double sum = 0.0;
            for (std::size_t i = 0; i < e.hops; ++i) {
                e.hop_times[i] = hop_lengths[i];
                sum += hop_lengths[i];
            }
            e.duration = sum + hop_pause * (e.hops - 1);
            break;
        }
    }
    return e;
}

Place Entrance::at(const Creature& c, double t) const {
    const double u = c.footprint.unit;
    const double h = creature::gravity / 2.0 * u;  // half the gravity, points/s^2
    // Past the end the place stays at the final one, which step relies on through the pause and
    // the flourish.
    t = base::clamp(t, 0.0, duration);
    const double g = duration > 0.0 ? t / duration : 1.0;
    switch (mode) {
        case RollIn: {
            const double a = duration - 0.35;
            const double speed = (to - from) / (a + 0.175);
            if (t <= a)
                return {from + t * speed, 0.0, State::Roll};
            const double s = t - a;
            return {from + a * speed + (s - s * s / 0.7) * speed, 0.0, State::Roll};
        }
        case WalkJump: {
            const double a = duration - 1.01;
            const double b = (to >= from ? 1.0 : -1.0) * 1.25 * u;
            if (t < a)
                return {from + (t / a) * (to - b - from), 0.0, State::Walk};
            if (t < a + 0.45)
                return {to - b, 0.0, State::Hunt};
            const double s = t - a - 0.45;
            return {to - b + b * std::min(s / 0.56, 1.0), std::max(h * s * (0.56 - s), 0.0),
                    State::Air};
        }
        case Glide:
            return {from + (1.0 - (1.0 - g) * (1.0 - g)) * (to - from), 0.0, State::Stand};
        case Rise:
            return {to, -(0.4 * u + c.footprint.body_top()) * (1.0 - hide::smoothstep(g)),
                    State::Stand};
        default: {
            double start = 0.0;
            double height = 0.0;
            for (std::size_t i = 0; i < hops; ++i) {
                const double d = hop_times[i];
                if (t < start + d) {
                    const double s = t - start;
                    height = h * s * (d - s);
                    break;
                }
                start += d + hop_pause;
                if (t < start)
                    break;
            }
            // x runs evenly over the whole duration, pauses included, so the creature drifts on
            // between hops.
            return {from + g * (to - from), height, State::Stand};
        }
    }
}

double Entrance::flourish_from() const {
    return in_place ? fade_in : duration + extra_by_mode[static_cast<std::size_t>(mode)];
}

double Entrance::end() const {
    if (in_place)
        return fade_in + (flourish ? flourish_frames(mode) / creature::frames_per_second : 0.0);
    return flourish_from() + flourish_frames(mode) / creature::frames_per_second;
}

void Entrance::step(Creature& c, double dt) {
    elapsed += dt;
    c.holding.reset();
    c.velocity_set = {};
    if (in_place) {
        c.x = to;
        c.height = 0.0;
    } else {
        const Place p = at(c, elapsed);
        c.x = p.x;
        c.height = p.height;
        if (mode != Rise && to != from)
            c.facing = to > from;
    }
    if (elapsed >= end()) {
        c.arrival_ready = true;
        c.become(Idle{in_place ? 2.0 : 2.5});
    }
}

}  // namespace quenlo::behavior::entrance

namespace quenlo::behavior {

Doing Creature::entrance(entrance::Mode mode, const Ground& g, bool in_place, double at_x) {
    // make reads the creature's ground, so it must be current before the path is built.
    ground = g;
    const double x_to = base::clamp(at_x, g.left, g.right);
    const bool left_half = x_to < (g.left + g.right) / 2.0;
    bool from_right = !left_half;
    bool walled = true;
    // The nearer side is used unless another display continues there; then the far side is. With
    // both sides open no wall is left, and a sideways entrance happens in place.
    if (left_half && g.open_left) {
        from_right = true;
        walled = !g.open_right;
    } else if (!left_half && g.open_right) {
        from_right = false;
        walled = !g.open_left;
    }
    const bool no_wall = mode == entrance::Rise ? g.open_bottom : !walled;
    entrance::Entrance e = entrance::Entrance::make(*this, mode, from_right, x_to);
    e.in_place = in_place || no_wall;
    // An entrance forced in place by a missing wall still gets its flourish; one asked for in
    // place ends after fade_in.
    e.flourish = !in_place;
    rest_time = 0.0;
    holding.reset();
    velocity_set = {};
    arrival_ready = false;
    if (!e.in_place) {
        const auto p = e.at(*this, 0.0);
        x = p.x;
        height = p.height;
        if (e.mode != entrance::Rise && e.to != e.from) {
            facing = e.to > e.from;
            lean = facing ? 1.0 : -1.0;
        }
    } else {
        x = x_to;
        height = 0.0;
    }
    previous = {x, height};
    return e;
}

}  // namespace quenlo::behavior
