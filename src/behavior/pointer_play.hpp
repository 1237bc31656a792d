#pragma once
// The hunt: stalking a wiggling pointer and pouncing on it.

#include <optional>

namespace quenlo::behavior {
class Creature;
}

namespace quenlo::behavior::pointer_play {

struct Hunt {
    std::optional<double> wait;  // s within reach before pouncing, drawn once
    double elapsed = 0.0;
    double calm = 0.0;   // s without a wiggle
    double near = 0.0;   // s within reach
    double delay = 0.0;  // s to wait before stalking

    void step(Creature& creature, double dt);
};

}  // namespace quenlo::behavior::pointer_play
