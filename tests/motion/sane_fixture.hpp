#pragma once
// Checks the motion tests share: every number of a scene or a frame finite.

#include "creature/frame.hpp"
#include "creature/scene.hpp"

namespace quenlo::motion::test {

bool finite_frame(const creature::frame::CreatureFrame& frame);
bool finite_scene(const creature::scene::Scene& scene);

}  // namespace quenlo::motion::test
