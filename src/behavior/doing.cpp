/*
 * Walks the creature along the floor toward a target x at an eased-in speed and hands over to a
 * rest on arrival, or at once when the creature is excited.
 */
#include "behavior/doing.hpp"

#include <cmath>

#include "base/clamp.hpp"
#include "behavior/creature.hpp"
#include "behavior/hide.hpp"

namespace quenlo::behavior::doing {

void Stroll::step(Creature& c, double dt) {
    if (c.excited_hold > 0.0) {
        c.become(Idle{c.rest_time_draw()});
        return;
    }
    const auto& t = *c.temperament;
    target = base::clamp(target, c.ground.left, c.ground.right);
    const double before = walked;
    walked += dt;
    // The ease is taken at the middle of the step; an infinite walked time caps at 1, full speed.
    const double ease = t.walk_ease > 0.0
                            ? hide::smoothstep(std::min((before + dt / 2.0) / t.walk_ease, 1.0))
                            : 1.0;
    const double length = dt * t.walk_speed * c.unit() * std::max(ease, 0.15);
    const double distance = target - c.x;
    if (std::fabs(distance) > length) {
        c.x += distance > 0.0 ? length : -length;
        c.facing = distance > 0.0;
    } else {
        c.x = target;
        c.become(Idle{c.rest_time_draw()});
    }
}

}  // namespace quenlo::behavior::doing
