#pragma once
// Small numeric helpers shared by the motion routines.

#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <numbers>
#include <type_traits>

#include "creature/world.hpp"

namespace quenlo::motion {

inline constexpr float pi = std::numbers::pi_v<float>;
inline constexpr float two_pi = 2 * pi;
inline constexpr float degree = pi / 180.0f;  // one degree in radians

// Frame numbers written in the code count at this rate (a model's meta file
// may give its own clips another).
inline constexpr float frame_rate = static_cast<float>(creature::frames_per_second);

inline bool finite(float v) {
    return std::isfinite(v);
}
inline bool finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Whether a tag is one of a few.
template <class T>
bool one_of(T t, std::initializer_list<std::type_identity_t<T>> tags) {
    for (T x : tags) {
        if (x == t)
            return true;
    }
    return false;
}

// q / |q|, or the identity when that is not a finite unit quaternion.
inline glm::quat normalised(glm::quat q) {
    float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    glm::quat out{q.w / length, q.x / length, q.y / length, q.z / length};
    if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z) ||
        !std::isfinite(out.w)) {
        return {1, 0, 0, 0};
    }
    return out;
}

}  // namespace quenlo::motion
