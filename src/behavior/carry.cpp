/*
 * Turns the motion of a dragged creature into a smoothed velocity and a swaying angle, then
 * decides what follows the release. The step filters the change of position since the previous
 * tick and drives the sway with it. The release reads the filtered velocity left in velocity_set
 * and either hides the creature at the held edge or throws it into a fall.
 */
#include "behavior/carry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/clamp.hpp"
#include "behavior/creature.hpp"

namespace quenlo::behavior::carry {

void Carried::step(Creature& c, double dt) {
    const auto& t = *c.temperament;
    const double u = c.unit();
    held += dt;
    if (edge)
        near_edge += dt;

    const double old_vx = drag_vx;
    if (dt > 0.0) {
        const double k = 1.0 - std::exp(-dt / std::max(t.carry_smoothing, 0.001));
        drag_vx += ((c.x - c.previous.x) / dt - drag_vx) * k;
        drag_vy += ((c.height - c.previous.y) / dt - drag_vy) * k;
    }
    c.velocity_set = {drag_vx, drag_vy};

    // The sway: a damped spring toward an angle set by the drag speed.
    const double omega = 2.0 * std::numbers::pi * t.sway_frequency;
    const double damping = 2.0 * t.sway_damping * omega;
    auto target_of = [&](double vx) {
        return base::clamp(-t.sway_gain * vx / u, -t.sway_target_max, t.sway_target_max);
    };
    const double from = target_of(old_vx);
    const double to = target_of(drag_vx);
    // Splits the tick into steps of about 1/240 s at most, so a long tick does not upset the
    // spring: dt = 0.1 gives 24 steps. The 1e-9 keeps rounding from adding a 25th, and a zero dt
    // still runs once with h = 0.
    const int n = std::max(1, int(std::ceil(dt * 240.0 - 1e-9)));
    const double h = dt / n;
    for (int i = 0; i < n; ++i) {
        const double target = from + (to - from) * (i + 0.5) / n;
        sway_speed += h * (-omega * omega * (sway_angle - target) - damping * sway_speed);
        sway_angle += h * sway_speed;
        if (std::fabs(sway_angle) > t.sway_limit) {
            sway_angle = std::copysign(t.sway_limit, sway_angle);
            sway_speed = 0.0;
        }
    }
}

}  // namespace quenlo::behavior::carry

namespace quenlo::behavior {

void Creature::let_go() {
    const auto* carried = std::get_if<carry::Carried>(&doing);
    if (!carried)
        return;
    const auto& t = *temperament;
    const double u = unit();
    Point v = velocity_set;
    const double speed = std::hypot(v.x, v.y);
    if (carried->edge && carried->near_edge >= 0.2 && edge_hiding && speed <= 1.2 * u) {
        hide::Hidden hidden;
        hidden.from = {x, height};
        hidden.along = std::max(height, 0.0);
        hidden.countdown = 16.0 + 24.0 * rng.draw();
        hidden.fade = reduce_motion;
        // carried points into doing, so the edge is copied before doing is replaced.
        hidden.edge = *carried->edge;
        holding.reset();
        rest_time = 0.0;
        velocity_set = {};
        doing = hidden;
        return;
    }
    if (speed > t.throw_speed_max * u) {
        // Scales both axes alike, so the throw keeps its direction.
        const double scale = t.throw_speed_max * u / speed;
        v = {v.x * scale, v.y * scale};
    }
    if (std::fabs(v.x) > t.throw_turn_speed * u)
        facing = v.x > 0.0;
    velocity_set = v;
    doing = flight::Airborne{flight::Mode::Fall};
}

}  // namespace quenlo::behavior
