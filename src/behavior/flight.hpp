#pragma once
// Flying: thrown, falling, pouncing or jumping. The velocity lives in the
// creature's velocity_set.

#include <cstdint>

namespace quenlo::behavior {
class Creature;
}

namespace quenlo::behavior::flight {

struct Airborne {
    std::uint8_t mode = 0;  // 0 falling or thrown, 1 pounce, 2 jump

    void step(Creature& creature, double dt);
};

}  // namespace quenlo::behavior::flight
