#pragma once
// A room for the behaviour's tests: a 1000-point floor under a 700-point
// ceiling with walls on both sides, and a creature standing in it.

#include "behavior/creature.hpp"

namespace quenlo::test {

inline behavior::Ground room() {
    behavior::Ground g;
    g.left = 0.0;
    g.right = 1000.0;
    g.top = 700.0;
    return g;
}

// A jelly at size 1 (unit 150 points) with its x centred on a 1180-point display.
inline behavior::Creature jelly(std::uint64_t seed = 42) {
    behavior::Creature c(0.0, 1180.0, seed);
    c.ground = room();
    return c;
}

// Ticks for `seconds` in steps of at most 0.1 s.
inline void run(behavior::Creature& c, double seconds, unsigned flags = 0,
                behavior::Ground g = room()) {
    while (seconds > 1e-9) {
        const double dt = seconds < 0.1 ? seconds : 0.1;
        c.tick(g, flags, dt);
        seconds -= dt;
    }
}

}  // namespace quenlo::test
