/*
 * Brings the creature under the pointer and launches it with the speed it needs to rise that far.
 * `step` walks, then crouches for 0.2 s, then sets `velocity_set` and hands over to an airborne
 * jump. A `crouch` above zero marks the walk as done.
 */
#include "behavior/hoop.hpp"

#include <algorithm>
#include <cmath>

#include "base/clamp.hpp"
#include "behavior/creature.hpp"
#include "creature/world.hpp"

namespace quenlo::behavior::hoop {

void Leap::step(Creature& c, double dt) {
    const auto& t = *c.temperament;
    const double u = c.unit();
    time_left -= dt;
    // The time limit ends the walk only; once the crouch has begun, just a lost pointer calls the
    // leap off.
    if (!c.pointer || (time_left <= 0.0 && crouch == 0.0)) {
        c.become(Idle{c.rest_time_draw()});
        return;
    }
    const Point p = *c.pointer;
    if (crouch == 0.0) {
        // Walk under the pointer, the centre line 0.3 units short of it.
        const double side = p.x > c.body_centre() ? 1.0 : (p.x < c.body_centre() ? -1.0 : 0.0);
        const double spot =
            base::clamp(p.x - 0.6 * u - 0.3 * u * side, c.ground.left, c.ground.right);
        const double length = t.stalk_speed * u * dt;
        const double distance = spot - c.x;
        if (std::fabs(distance) > length) {
            c.x += distance > 0.0 ? length : -length;
            if (std::fabs(distance) > 1e-6)
                c.facing = distance > 0.0;
            return;
        }
        c.x = spot;
    }
    c.face_toward(p.x);
    crouch += dt;
    if (crouch < 0.2)
        return;

    const double g = creature::gravity * u;
    const double climb = std::max(p.y - (0.31 * u + c.height), 0.0);
    const double vmax = 0.8 * u;
    const double slow = 0.45 * g;
    const double float_climb = vmax * vmax / (2.0 * slow);
    double v = 0.0;
    double time = 0.0;
    // The rise is reckoned under full gravity down to vmax and under 0.45 of it from there. At
    // climb == float_climb both branches give v = vmax and time = vmax / slow, so they join
    // without a jump.
    if (climb <= float_climb) {
        v = std::sqrt(2.0 * slow * climb);
        time = v / slow;
    } else {
        v = std::sqrt(vmax * vmax + 2.0 * g * (climb - float_climb));
        time = vmax / slow + (v - vmax) / g;
    }
    // The distance across is spread over the rise time; the floor of 0.001 covers a climb of zero.
    c.velocity_set = {(p.x - (c.x + 0.6 * u)) / std::max(time, 0.001), v};
    c.become(flight::Airborne{flight::Mode::Jump});
}

}  // namespace quenlo::behavior::hoop
