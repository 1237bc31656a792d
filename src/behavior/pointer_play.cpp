/*
 * Brings the creature's nose to the pointer and turns the hunt into a pounce. `Hunt::step` checks
 * for giving up, sits out the delay and notice time, then walks or, within reach, pounces.
 * `Creature::pounce` works out a ballistic launch, leaves it in `velocity_set` and returns the
 * airborne activity for `become`.
 */
#include "behavior/pointer_play.hpp"

#include <algorithm>
#include <cmath>

#include "base/clamp.hpp"
#include "behavior/creature.hpp"
#include "creature/world.hpp"

namespace quenlo::behavior::pointer_play {

void Hunt::step(Creature& c, double dt) {
    const auto& t = *c.temperament;
    const double u = c.unit();
    elapsed += dt;
    calm = c.wiggle ? 0.0 : calm + dt;
    if (!c.pointer || calm >= t.hunt_patience || c.quiet_switch()) {
        c.become(Idle{c.rest_time_draw()});
        return;
    }
    const Point p = *c.pointer;
    c.face_toward(p.x);
    if (delay > 0.0) {
        delay = std::max(delay - dt, 0.0);
        return;
    }
    // `elapsed` runs during the delay too, so the two waits overlap and do not add up.
    if (elapsed < t.notice_time)
        return;
    const double nose = c.nose_x();
    const double gap = p.x - nose;
    if (std::fabs(gap) <= t.pounce_reach * u) {
        if (!t.stalk) {
            c.become(c.pounce(p.x, p.y));
            return;
        }
        // One wait per stay within reach: leaving clears it and `near`, so the next approach draws
        // anew.
        if (!wait)
            wait = c.rng.in(t.stalk->wait);
        near += dt;
        if (near >= *wait)
            c.become(c.pounce(p.x, p.y));
        return;
    }
    near = 0.0;
    wait.reset();
    const double goal = base::clamp(c.x + gap, c.ground.left, c.ground.right);
    const bool creeping = t.stalk && std::fabs(gap) < t.stalk->creep_distance * u;
    const double speed = (creeping ? t.stalk->creep_speed : t.stalk_speed) * u;
    const double distance = goal - c.x;
    const double move = std::min(std::fabs(distance), speed * dt);
    if (std::fabs(distance) > 1e-6) {
        c.x += distance > 0.0 ? move : -move;
        c.facing = distance > 0.0;
    }
}

}  // namespace quenlo::behavior::pointer_play

namespace quenlo::behavior {

Doing Creature::pounce(double px, double py) {
    const auto& t = *temperament;
    const double u = unit();
    const double g = creature::gravity * u;
    const double nose_height = footprint.nose.y + height;
    const double low = nose_height + t.pounce_lift * u;
    // The inner max keeps the upper bound from falling below `low`.
    const double peak = base::clamp(py, low, std::max(low, t.pounce_top * u));
    const double vy = std::sqrt(2.0 * g * std::max(peak - nose_height, 0.0));
    const double rise = vy / g;
    double dx = px - nose_x();
    // The nose is timed to meet the pointer at the top of the arc. A stalking temperament with
    // more than 0.35 units to go comes down there instead, after twice the rise time and aiming
    // 0.24 units short.
    double time = rise;
    if (t.stalk && std::fabs(dx) > 0.35 * u) {
        time = 2.0 * rise;
        dx -= std::copysign(std::min(0.24 * u, std::fabs(dx)), dx);
    }
    velocity_set = {dx / std::max(time, 0.001), vy};
    return flight::Airborne{flight::Mode::Pounce};
}

}  // namespace quenlo::behavior
