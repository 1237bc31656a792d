/*
 * Takes the creature beyond a screen edge, lets it peek from there and brings it back. The record
 * goes through three phases, going in, hidden and coming out; call_out starts the last, and clock
 * counts the seconds within a phase. peek_origin turns an edge and an amount of 0..1 into a
 * position, and amount carries over from a peek into the exit. With fade set, the way in and the
 * way out are each a single jump in place of an animation.
 */
#include "behavior/hide.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/clamp.hpp"
#include "behavior/creature.hpp"
#include "creature/world.hpp"

namespace quenlo::behavior::hide {

namespace {

using creature::scene::HideEdge;
using creature::scene::PeekPhase;

constexpr HideEdge bottom = HideEdge::Bottom;
constexpr HideEdge left = HideEdge::Left;
constexpr HideEdge right = HideEdge::Right;

void place(Creature& c, Spot s) {
    c.x = s.x;
    c.height = s.height;
}

}  // namespace

double smoothstep(double v) {
    const double w = base::clamp(v, 0.0, 1.0);
    return w * w * (3.0 - 2.0 * w);
}

Spot peek_origin(HideEdge edge, const Ground& g, const creature::footprint::Footprint& f,
                 double amount, double x, double along) {
    const double u = f.unit;
    // From amount 0 to 1, k, the depth at top or bottom, goes from 0.86 to 0.5 unit, and s, the
    // distance beyond a side, from 0.2 to 0.04.
    const double a = base::clamp(amount, 0.0, 1.0);
    const double k = 0.86 - 0.36 * a;
    const double s = 0.2 - 0.16 * a;
    const double b = f.body_offset();
    // A negative ceiling height would turn the clamp's limits around, hence the max.
    const double side_height = base::clamp(along, 0.0, std::max(g.top, 0.0));
    switch (edge) {
        case left:
            return {g.left + f.left_inset - s * u - b, side_height};
        case right:
            return {g.right + f.right_extent + s * u - b, side_height};
        case bottom:
            return {base::clamp(x, g.left, g.right), -k * u};
        default:
            return {base::clamp(x, g.left, g.right), g.top + f.crown + k * u - f.panel.height};
    }
}

void Hidden::call_out(const Creature& c) {
    // amount is left alone, so a creature called during a peek comes out from where it is.
    phase = PeekPhase::ComingOut;
    clock = 0.0;
    from = {c.x, c.height};
    launched = false;
    rose = c.height > 0.0;
}

void Hidden::step(Creature& c, double dt) {
    const double u = c.unit();
    const Ground& g = c.ground;
    clock += dt;
    c.holding.reset();
    // Cleared on each tick; the exit flight keeps its speed in exit_vx and exit_vy and writes it
    // back at the end.
    c.velocity_set = {};

    if (phase == PeekPhase::GoingIn) {
        const Spot o = peek_origin(edge, g, c.footprint, 0.0, from.x, along);
        auto hidden_now = [&] {
            place(c, o);
            phase = PeekPhase::Hidden;
            clock = 0.0;
            // The hidden phase reads the mouth's height at a side from here.
            from = o;
        };
        if (fade) {
            place(c, clock < fade_time ? from : o);
            if (clock >= 2 * fade_time)
                hidden_now();
        } else if (edge == left || edge == right) {
            c.facing = edge == left;
            // A wait of 0.25 s, then a 0.55 s leap: at 0.525 s r is 0.5, half the way is done and
            // the arc adds its full 0.18 unit.
            const double r = base::clamp((clock - 0.25) / 0.55, 0.0, 1.0);
            const double w = smoothstep(r);
            c.x = from.x + (o.x - from.x) * w;
            c.height = from.height + (o.height - from.height) * w +
                       0.18 * u * std::sin(std::numbers::pi * r);
            if (clock >= 0.8)
                hidden_now();
        } else {
            c.x = o.x;
            const double top = from.height + 0.16 * u;
            // Stand for 0.3 s, hop up 0.16 unit in 0.2 s, then speed up toward the spot: at 0.75 s
            // f is 0.5 and a quarter of the way is done.
            if (clock < 0.3) {
                c.height = from.height;
            } else if (clock < 0.5) {
                const double w = 1.0 - (clock - 0.3) / 0.2;
                c.height = from.height + 0.16 * u * (1.0 - w * w);
            } else {
                const double f = std::min((clock - 0.5) / 0.5, 1.0);
                c.height = top + (o.height - top) * f * f;
            }
            if (clock >= 1.0)
                hidden_now();
        }
        return;
    }

    if (phase == PeekPhase::Hidden) {
        // Runs on during a peek, and below 0 while quiet_switch holds, so an overdue peek starts
        // on the first tick after that.
        countdown -= dt;
        if (peeking) {
            peek_time += dt;
            if (peek_time >= 1.6)
                peeking = 0;
        } else if (countdown <= 0.0 && !c.quiet_switch()) {
            peeking = 1;
            peek_time = dt;
            countdown = 16.0 + 24.0 * c.rng.draw();
        }
        double mouth_x = c.body_centre();
        double mouth_y = 0.0;
        if (edge == left) {
            mouth_x = g.left + c.footprint.left_inset;
            mouth_y = from.height + 0.3 * u;
        } else if (edge == right) {
            mouth_x = g.right + c.footprint.right_extent;
            mouth_y = from.height + 0.3 * u;
        }
        const bool drawn =
            c.pointer && std::hypot(c.pointer->x - mouth_x, c.pointer->y - mouth_y) <= 1.1 * u;
        const double target = peeking || drawn ? 1.0 : 0.0;
        // Exponential approach with a 0.22 s time constant: about 63 % of the way per 0.22 s,
        // whatever the tick length.
        amount += (target - amount) * (1.0 - std::exp(-dt / 0.22));
        if (edge == left) {
            c.facing = true;
        } else if (edge == right) {
            c.facing = false;
        } else if (edge == bottom && c.pointer) {
            c.face_toward(c.pointer->x);
        }
        place(c, peek_origin(edge, g, c.footprint, amount, c.x, along));
        return;
    }

    // Coming out.
    if (fade) {
        if (clock < fade_time)
            return;
        const double out_x = edge == left    ? g.left + 0.2 * u
                             : edge == right ? g.right - 0.2 * u
                                             : base::clamp(c.x, g.left, g.right);
        place(c, {out_x, 0.0});
        if (clock >= 2 * fade_time)
            c.become(Idle{2.0});
        return;
    }
    if (edge == left)
        c.facing = true;
    if (edge == right)
        c.facing = false;
    if (!launched) {
        amount += (1.0 - amount) * (1.0 - std::exp(-dt / 0.132));
        place(c, peek_origin(edge, g, c.footprint, amount, c.x, along));
        if (clock >= 0.35) {
            launched = true;
            const double G = creature::gravity * u;
            if (edge == left || edge == right) {
                exit_vx = (edge == left ? 1.5 : -1.5) * u;
                exit_vy = 2.6 * u;
            } else {
                exit_vx = 0.0;
                // From below, the take-off speed for a peak 0.42 unit above the floor line: at
                // -0.5 unit the rise is 0.92 unit.
                exit_vy = std::sqrt(2.0 * G * (0.42 * u + std::max(-c.height, 0.0)));
            }
            rose = c.height > 0.0;
        }
        return;
    }
    const double G = creature::gravity * u;
    const double h0 = c.height;
    const double vy0 = exit_vy;
    const double h1 = h0 + vy0 * dt - G * dt * dt / 2.0;
    const double vy1 = vy0 - G * dt;
    // An exit at the bottom starts under the floor line, so it may land once the height has been
    // above it.
    const bool may_land = edge != bottom || rose;
    if (vy1 < 0.0 && h1 <= 0.0 && may_land) {
        // The moment the height crossed the floor line.
        const double disc = vy0 * vy0 + 2.0 * G * h0;
        // The larger root is the way down; x then advances for this part of the tick alone, not
        // the whole of it.
        double t = disc >= 0.0 ? (vy0 + std::sqrt(disc)) / G : dt;
        t = base::clamp(t, 0.0, dt);
        c.x = base::clamp(c.x + exit_vx * t, g.left, g.right);
        c.height = 0.0;
        c.velocity_set = {};
        if (c.quiet_switch()) {
            c.become(Idle{2.0});
        } else {
            c.antic_timers.since_antic = 0.0;
            c.antic_timers.last_antic = creature::scene::Antic::Tada;
            c.become(Antic{40.0 / creature::frames_per_second, creature::scene::Antic::Tada});
        }
        return;
    }
    c.x += exit_vx * dt;
    c.height = h1;
    exit_vy = vy1;
    if (h1 > 0.0)
        rose = true;
    c.velocity_set = {exit_vx, exit_vy};
}

}  // namespace quenlo::behavior::hide
