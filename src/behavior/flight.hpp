#pragma once
// Flying: thrown, falling, pouncing or jumping. The velocity lives in the
// creature's velocity_set.

#include <cstdint>

namespace quenlo::behavior {
class Creature;
}

namespace quenlo::behavior::flight {

// How the creature took off.
enum class Mode : std::uint8_t { Fall = 0, Pounce = 1, Jump = 2 };  // a fall or a throw

struct Airborne {
    Mode mode = Mode::Fall;

    void step(Creature& creature, double dt);
};

}  // namespace quenlo::behavior::flight
