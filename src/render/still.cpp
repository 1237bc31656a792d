/*
 * Turns a creature's size into a metres-to-points matrix and fills a frame with it and the rest
 * pose's skin matrices.
 */
#include "render/still.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace quenlo::render {

glm::mat4 placement(float size) {
    const float s = std::isfinite(size) && size > 0.0f ? size : 1.0f;
    const float e = 150.0f * s;
    // Scale acts first, so the shift is in points: size 2 gives 300 per metre and 180 across.
    return glm::translate(glm::mat4(1.0f), glm::vec3(0.6f * e, 0.0f, 0.0f)) *
           glm::scale(glm::mat4(1.0f), glm::vec3(e));
}

void rest_frame(const creature::asset::Skeleton& skeleton, float size,
                creature::frame::CreatureFrame& frame) {
    frame.model = placement(size);
    const auto world = creature::pose::Pose::rest(skeleton).world(skeleton);
    frame.skin = creature::pose::skin_matrices(skeleton.joints, world);
}

}  // namespace quenlo::render
