#pragma once
// A creature's rest frame and its placement in its window.

#include <glm/mat4x4.hpp>

#include "creature/asset.hpp"
#include "creature/frame.hpp"
#include "creature/pose.hpp"

namespace quenlo::render {

// Creature metres to window points for a creature of `size` standing in the
// middle of its window (150 points per metre at size 1).
glm::mat4 placement(float size);

// The rest pose's skin and the placement of `size`, the lists left empty.
void rest_frame(const creature::asset::Skeleton& skeleton, float size,
                creature::frame::CreatureFrame& frame);

}  // namespace quenlo::render
