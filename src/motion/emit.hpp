#pragma once
// The effects of one update: its clip events become particles, ripples,
// kicks and flags, then come the effects no event starts. Called by the
// frame update after the pose check. The `branch` event forms the soap film
// only while the director has the creature in a hoop's flight.

#include "creature/scene.hpp"
#include "motion/records.hpp"
#include "motion/state.hpp"

namespace quenlo::motion {

void emit(const Model& model, const Pose& pose, Memory& memory, const creature::scene::Scene& scene,
          const Situation& s);

}  // namespace quenlo::motion
