#pragma once
// Clinging to a side or the top of the screen after a throw.

#include <cstdint>

namespace quenlo::behavior {
class Creature;
}

namespace quenlo::behavior::hang {

struct Hang {
    double elapsed = 0.0;
    double hang_time = 0.0;
    double slide_speed = 0.0;  // points/s, 0 until it slides
    std::uint8_t side = 0;     // 0 left, 1 right, 2 top
    std::uint8_t ending = 0;   // 0 let go, 1 hop off, 2 slide down

    // Starts a cling: draws its time and ending, faces the side, stops.
    static Hang on(Creature& creature, std::uint8_t side);
    void step(Creature& creature, double dt);
};

}  // namespace quenlo::behavior::hang
