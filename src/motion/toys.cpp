/*
 * Evaluates a curve from three control points, resting on an end point outside 0..1.
 */
#include "motion/toys.hpp"

#include "base/clamp.hpp"

namespace quenlo::motion::toys {

glm::vec3 bezier(glm::vec3 a, glm::vec3 b, glm::vec3 c, float s) {
    s = base::clamp(s, 0.0f, 1.0f);
    float t = 1 - s;
    return a * (t * t) + b * (2 * s * t) + c * (s * s);
}

}  // namespace quenlo::motion::toys
