/*
 * Decides whether a walk becomes a roll and moves the creature through it. `maybe` hashes the
 * clock into two fractions, one for the chance and one for the length; `step` rolls until time or
 * distance runs out and hands what is left to a stroll.
 */
#include "behavior/roll.hpp"

#include <algorithm>
#include <cmath>

#include "base/clamp.hpp"
#include "behavior/creature.hpp"

namespace quenlo::behavior::roll {

std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}

std::optional<Roll> Roll::maybe(const Creature& c, double direction, double distance) {
    // The clock decides, so the roll draws nothing from the generator.
    const auto millis = std::uint64_t(std::llround(std::max(c.clock, 0.0) * 1000.0));
    const std::uint64_t u = mix(millis ^ 0x9E3779B97F4A7C15ull);
    const double u1 = double(u & 0xFFFF) / 65536.0;
    const double u2 = double((u >> 16) & 0xFFFF) / 65536.0;
    const double room = direction > 0.0 ? c.ground.right - c.x : c.x - c.ground.left;
    // About three tries in ten roll, and then only with at least two units of room.
    if (!(u1 < 0.3) || room < 2.0 * c.unit())
        return std::nullopt;
    Roll r;
    r.direction = direction > 0.0 ? 1.0 : -1.0;
    // Gives 1.2 to 2 s; u2 = 0.5 makes 1.6 s. The target lies a full roll's length beyond
    // `distance`, as far as the room allows.
    r.time_left = 1.2 + 0.8 * u2;
    r.target =
        base::clamp(c.x + r.direction * std::min(room, distance + 1.6 * r.time_left * c.unit()),
                    c.ground.left, c.ground.right);
    return r;
}

void Roll::step(Creature& c, double dt) {
    const double u = c.unit();
    time_left -= dt;
    target = base::clamp(target, c.ground.left, c.ground.right);
    // Signed along the roll, so a target already passed counts as negative and ends it.
    const double remaining = (target - c.x) * direction;
    if (time_left > 0.0 && remaining > 0.27 * u) {
        c.facing = direction > 0.0;
        c.x += direction * std::max(std::min(remaining - 0.27 * u, 1.6 * u * dt), 0.0);
        return;
    }
    if (std::fabs(remaining) > c.footprint.settle_tolerance) {
        c.become(doing::Stroll{target, doing::Stroll::no_ease});
    } else {
        c.become(Idle{c.rest_time_draw()});
    }
}

}  // namespace quenlo::behavior::roll
