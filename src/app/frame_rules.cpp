/*
 * Answers the animation step's small questions from the values passed in; only local_hour reads
 * the clock and only carry_to changes what it is given. No state is kept here, so the caller must
 * store the hiding state that stance_step returns and pass it in again on the next frame.
 */
#include "app/frame_rules.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "creature/scene.hpp"

namespace quenlo::app::frame {

Steps steps_of(double dt) {
    Steps s;
    s.dt = std::isfinite(dt) ? std::clamp(dt, 0.0, 1.0) : 0.0;
    // The small deduction absorbs rounding: 0.1 + 0.2 over 0.1 comes to 3.0000000000000004, which
    // would otherwise cut 0.3 s into four steps. A time of 0.25 s gives three steps, and 0 still
    // gives one.
    s.count = std::max(1, static_cast<int>(std::ceil(s.dt / 0.1 - 1e-9)));
    s.each = s.dt / s.count;
    return s;
}

CarriedPlace carried_place(double x, double height, double size, const behavior::Ground& g,
                           bool bounded) {
    using creature::scene::HideEdge;
    CarriedPlace at{x, height, std::nullopt};
    if (!bounded) {
        at.height = std::max(height, 0.0);
        return at;
    }
    const double margin = 0.28 * size;
    // The edge is judged on the wanted place, before the clamping below. With a size of 1, an x up
    // to 0.28 beyond a closed side is pulled back without counting as past it. A side wins over
    // the floor.
    if (!g.open_right && x > g.right + margin) {
        at.edge = HideEdge::Right;
    } else if (!g.open_left && x < g.left - margin) {
        at.edge = HideEdge::Left;
    } else if (height < -margin) {
        at.edge = HideEdge::Bottom;
    }
    if (!g.open_left) {
        at.x = std::max(at.x, g.left);
    }
    if (!g.open_right) {
        at.x = std::min(at.x, g.right);
    }
    at.height = std::max(at.height, 0.0);
    if (!g.open_top) {
        at.height = std::min(at.height, g.top);
    }
    return at;
}

void carry_to(behavior::Creature& c, double x, double height) {
    auto* held = std::get_if<behavior::carry::Carried>(&c.doing);
    if (held == nullptr) {
        return;
    }
    // A behaviour that never ticked has had no room yet.
    const CarriedPlace at = carried_place(x, height, c.unit(), c.ground, c.ticks > 0);
    // Compares with the old edge, so it must run before the new one is stored.
    if (!at.edge || at.edge != held->edge) {
        held->near_edge = 0.0;
    }
    held->edge = at.edge;
    c.x = at.x;
    c.height = at.height;
}

bool night(std::optional<int> hour) {
    return hour && (*hour < 6 || *hour >= 21);
}

std::optional<int> local_hour() {
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return std::nullopt;
    }
    return local.tm_hour;
}

std::optional<double> hiding_seconds(HideFor length) {
    switch (length) {
        case HideFor::QuarterHour:
            return 900.0;
        case HideFor::Hour:
            return 3600.0;
        default:
            return std::nullopt;
    }
}

StanceStep stance_step(StanceHiding state, bool held, bool hidden, bool may_hide) {
    using enum StanceHiding;
    if (!held) {
        return {None, false, state == Asked || state == Hidden};
    }
    switch (state) {
        case None:
            if (hidden) {
                return {OutOfHands, false, false};  // the user hid it first: not the stance's
            }
            return may_hide ? StanceStep{Asked, true, false} : StanceStep{None, false, false};
        case Asked:
            return {hidden ? Hidden : None, false, false};  // none: the hiding did not take
        case Hidden:
            // Called back while the stance is still held: OutOfHands lasts until the stance ends,
            // so the creature isn't hidden again at once.
            return {hidden ? Hidden : OutOfHands, false, false};
        case OutOfHands:
            break;
    }
    return {OutOfHands, false, false};
}

bool pointer_stirs(PointerNear pointer) {
    // Written as a negation so that a resting time that is not a number counts as moving.
    return pointer.distance <= pointer_reach_units &&
           !(pointer.resting_for >= pointer_rest_seconds);
}

}  // namespace quenlo::app::frame
