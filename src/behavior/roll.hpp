#pragma once
// The roll: a quick tumble along the floor, ending with a short stroll.

#include <cstdint>
#include <optional>

namespace quenlo::behavior {
class Creature;
}

namespace quenlo::behavior::roll {

struct Roll {
    double direction = 1.0;  // +1 or -1
    double time_left = 0.0;  // s
    double target = 0.0;     // x

    // A roll instead of a walk of `distance` points, decided by the clock.
    static std::optional<Roll> maybe(const Creature& creature, double direction, double distance);
    void step(Creature& creature, double dt);
};

// The MurmurHash3 64-bit finaliser.
std::uint64_t mix(std::uint64_t x);

}  // namespace quenlo::behavior::roll
