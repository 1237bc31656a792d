#pragma once
// The stroll: walking to a spot on the floor.

#include <limits>

namespace quenlo::behavior {
class Creature;
}

namespace quenlo::behavior::doing {

struct Stroll {
    double target = 0.0;  // x to walk to
    double walked = 0.0;  // seconds walking; +infinity: no ease-in

    static constexpr double no_ease = std::numeric_limits<double>::infinity();

    void step(Creature& creature, double dt);
};

}  // namespace quenlo::behavior::doing
