#pragma once
// The creature's entrance onto the desktop.

#include <array>
#include <cstdint>

#include "creature/scene.hpp"

namespace quenlo::behavior {
class Creature;
}

namespace quenlo::behavior::entrance {

// How the creature comes in: hops, a roll, a walk and a jump, a glide, or
// rising in place out of the floor.
enum class Mode : std::uint8_t { Hops = 0, RollIn = 1, WalkJump = 2, Glide = 3, Rise = 4 };
using enum Mode;

struct Place {
    double x = 0.0;
    double height = 0.0;
    creature::scene::State state = creature::scene::State::Stand;
};

struct Entrance {
    // Seconds an entrance in place takes to fade in.
    static constexpr double fade_in = 0.6;

    std::array<double, 6> hop_times{};  // hops only
    double from = 0.0;
    double to = 0.0;
    double elapsed = 0.0;
    double duration = 0.0;
    std::uint8_t hops = 0;
    Mode mode = Hops;
    bool in_place = false;
    bool flourish = false;

    // The path, off screen on the side `from_right` picks, to x.
    static Entrance make(const Creature& creature, Mode mode, bool from_right, double x);
    // The place on the path at `t` seconds.
    Place at(const Creature& creature, double t) const;
    void step(Creature& creature, double dt);

    // When the arrival flourish shows, and when the entrance ends.
    double flourish_from() const;
    double end() const;
};

// Frames of the arrival flourish by mode.
double flourish_frames(Mode mode);

}  // namespace quenlo::behavior::entrance
