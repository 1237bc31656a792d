#pragma once
// The damped harmonic spring behind everything in the animator that trails,
// settles or overshoots. Steps use the oscillator's exact response over the
// step, so any frame time is stable; long steps are cut into substeps so a
// moving target is followed smoothly.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motion/maths.hpp"

namespace quenlo::motion::spring {

// The animator's largest substep, seconds, and the most substeps per update.
inline constexpr float max_step = 1.0f / 240.0f;
inline constexpr int max_substeps = 64;

// Coefficients of one exact step: with the offset x from the rest point and
// the velocity v at the start, after the step the offset is xx·x + xv·v and
// the velocity vx·x + vv·v.
struct Response {
    float xx = 1, xv = 0, vx = 0, vv = 1;
};

// ω in radians per second, ζ the damping ratio (negative counts as 0), t the
// step in seconds. ω ≤ 0 or t ≤ 0 coasts: (1, max(t, 0), 0, 1).
Response response(float omega, float zeta, float t);

// How many substeps `follow` cuts dt into (1 when dt or max step is not positive).
int substeps(float dt, float largest_step);

template <class T>
struct Spring {
    T value{0};
    T velocity{0};        // per second
    float frequency = 0;  // hertz; 0 or less does not pull
    float damping = 0;    // ratio: 1 critical, below bouncy, above sluggish

    float omega() const { return two_pi * frequency; }

    // Advances over dt toward a target moving in a straight line from `from`
    // to `to`; a constant `accel` shifts the rest point by accel / ω². A
    // substep that ends non-finite resets onto that substep's target at rest.
    void follow(T from, T to, T accel, float damping_scale, float dt, float largest_step);

    // One exact step over the whole dt toward a fixed target.
    void step(T target, T accel, float damping_scale, float dt);
};

extern template struct Spring<float>;
extern template struct Spring<glm::vec2>;
extern template struct Spring<glm::vec3>;

}  // namespace quenlo::motion::spring
