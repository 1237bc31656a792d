#pragma once
// The leap: jumping up through a pointer resting above the creature.

namespace quenlo::behavior {
class Creature;
}

namespace quenlo::behavior::hoop {

struct Leap {
    double time_left = 4.0;  // s
    double crouch = 0.0;     // s

    void step(Creature& creature, double dt);
};

}  // namespace quenlo::behavior::hoop
