/*
 * Holds the creature at a screen edge for a drawn time, then ends the cling by letting go, hopping
 * off or sliding down. on draws time and ending for a side; step counts the time and passes on to
 * a fall or, after a slide, to a rest.
 */
#include "behavior/hang.hpp"

#include <algorithm>

#include "behavior/creature.hpp"

namespace quenlo::behavior::hang {

Hang Hang::on(Creature& c, creature::scene::HangSide side) {
    const auto& t = *c.temperament;
    Hang h;
    h.side = side;
    h.hang_time = c.rng.in(t.hang_time);
    // One draw picks the ending: with chances of 0.3 and 0.2, a draw of 0.4 hops off.
    const double r = c.rng.draw();
    if (r < t.hang_slide_chance) {
        h.ending = Ending::SlideDown;
    } else if (r < t.hang_slide_chance + t.hang_hop_chance) {
        h.ending = Ending::HopOff;
    } else {
        h.ending = Ending::LetGo;
    }
    c.facing = side == creature::scene::HangSide::Right;
    c.velocity_set = {};
    return h;
}

void Hang::step(Creature& c, double dt) {
    const auto& t = *c.temperament;
    const double u = c.unit();
    elapsed += dt;
    if (slide_speed > 0.0) {
        slide_speed = std::min(slide_speed + dt * t.slide_gravity * u, t.slide_speed_max * u);
        c.height -= dt * slide_speed;
        if (c.height <= 0.0) {
            c.height = 0.0;
            c.become(Idle{c.rng.in(t.landing_rest)});
        }
        return;
    }
    if (elapsed < hang_time)
        return;
    switch (ending) {
        case Ending::HopOff: {
            const double away = side == creature::scene::HangSide::Right ? -1.0 : 1.0;
            c.velocity_set = {away * t.hop_speed.x * u, t.hop_speed.y * u};
            c.facing = away > 0.0;
            c.become(flight::Airborne{flight::Mode::Fall});
            break;
        }
        case Ending::SlideDown:
            // Must be above 0, since step takes a zero speed as not sliding yet.
            slide_speed = t.slide_start_speed * u;
            break;
        default:
            c.velocity_set = {};
            c.become(flight::Airborne{flight::Mode::Fall});
            break;
    }
}

}  // namespace quenlo::behavior::hang
