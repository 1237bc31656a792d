#pragma once
// Clinging to a side or the top of the screen after a throw.

#include <cstdint>

#include "creature/scene.hpp"

namespace quenlo::behavior {
class Creature;
}

namespace quenlo::behavior::hang {

// How a cling ends.
enum class Ending : std::uint8_t { LetGo = 0, HopOff = 1, SlideDown = 2 };

struct Hang {
    double elapsed = 0.0;
    double hang_time = 0.0;
    double slide_speed = 0.0;  // points/s, 0 until it slides
    creature::scene::HangSide side = creature::scene::HangSide::Left;
    Ending ending = Ending::LetGo;

    // Starts a cling: draws its time and ending, faces the side, stops.
    static Hang on(Creature& creature, creature::scene::HangSide side);
    void step(Creature& creature, double dt);
};

}  // namespace quenlo::behavior::hang
