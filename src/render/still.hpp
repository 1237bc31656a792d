#pragma once
// A creature's frame from the animator, or its rest pose while the animator
// cannot step yet; and the placement of a creature in its window.

#include <glm/mat4x4.hpp>

#include "creature/asset.hpp"
#include "creature/frame.hpp"
#include "creature/pose.hpp"
#include "creature/scene.hpp"
#include "motion/animator.hpp"

namespace quenlo::render {

// Creature metres to window points for a creature of `size` standing in the
// middle of its window (150 points per metre at size 1).
glm::mat4 placement(float size);

// The rest pose's skin and the placement of `size`, the lists left empty.
void rest_frame(const creature::asset::Skeleton& skeleton, float size,
                creature::frame::CreatureFrame& frame);

// One animation step into `frame`.
template <class A>
void animate(A& animator, const creature::scene::Scene& scene,
             creature::frame::CreatureFrame& frame, float dt) {
    if constexpr (requires { animator.update_into(scene, frame, dt); }) {
        animator.update_into(scene, frame, dt);
    } else {
        rest_frame(animator.skeleton, scene.size, frame);
    }
}

}  // namespace quenlo::render
