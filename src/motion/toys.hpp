#pragma once
// The curve that carries a toy through the air.

#include <glm/vec3.hpp>

namespace quenlo::motion::toys {

// The quadratic Bézier point (1 - s)² a + 2 s (1 - s) b + s² c, s clamped to 0..1.
glm::vec3 bezier(glm::vec3 a, glm::vec3 b, glm::vec3 c, float s);

}  // namespace quenlo::motion::toys
