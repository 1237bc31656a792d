/*
 * Moves a spring's value and velocity with the closed-form solution of a damped oscillator. Both
 * follow and step go through advance, which takes its coefficients from response and reports
 * failure so that the caller can snap to the target; follow also splits the time and moves the
 * target along between substeps.
 */
#include "motion/spring.hpp"

#include <algorithm>
#include <cmath>

#include "motion/maths.hpp"

namespace quenlo::motion::spring {

namespace {

// One exact substep toward `target`; false when the result is not finite.
template <class T>
bool advance(Spring<T>& spring, T target, T accel, float damping_scale, float dt) {
    float omega = spring.omega();
    // The pull balances a constant acceleration at accel / ω² from the target. Without a pull
    // there is no such point, and accel has no effect.
    T rest = omega > 0 ? target + accel / (omega * omega) : target;
    Response r = response(omega, damping_scale * spring.damping, dt);
    T offset = spring.value - rest;
    // Written around the value itself, so that a step that moves nothing
    // (zero time) leaves it exactly as it was.
    T value = spring.value + (r.xx - 1) * offset + r.xv * spring.velocity;
    T velocity = r.vx * offset + r.vv * spring.velocity;
    // Both results are checked before either is stored, so a failed step leaves the spring
    // untouched for the caller to reset.
    if (!finite(value) || !finite(velocity))
        return false;
    spring.value = value;
    spring.velocity = velocity;
    return true;
}

}  // namespace

Response response(float omega, float zeta, float t) {
    if (!(omega > 0) || !(t > 0))
        return {1, std::max(t, 0.0f), 0, 1};
    zeta = std::max(zeta, 0.0f);
    // The other two forms divide by a term that vanishes as ζ nears 1, so a narrow band around it
    // takes the critical form.
    if (std::fabs(zeta - 1) < 0.001f) {
        float h = std::exp(-omega * t);
        return {(1 + omega * t) * h, t * h, -omega * omega * t * h, (1 - omega * t) * h};
    }
    if (zeta < 1) {
        float wd = omega * std::sqrt(1 - zeta * zeta);
        float e = std::exp(-zeta * omega * t);
        float s = std::sin(wd * t);
        float c = std::cos(wd * t);
        float k = zeta * omega / wd * s;
        return {e * (c + k), e * s / wd, -omega * omega * e * s / wd, e * (c - k)};
    }
    // Two plain decays: ζ = 1.25 gives h = 0.75 and rates of -0.5ω and -2ω.
    float h = std::sqrt(zeta * zeta - 1);
    float r1 = -omega * (zeta - h);
    float r2 = -omega * (zeta + h);
    float m = std::exp(r1 * t);
    float o = std::exp(r2 * t);
    float d = r2 - r1;
    return {(r2 * m - r1 * o) / d, (o - m) / d, r1 * r2 * (m - o) / d, (r2 * o - r1 * m) / d};
}

int substeps(float dt, float largest_step) {
    if (!(largest_step > 0) || !(dt > 0))
        return 1;
    // The small slack keeps rounding from adding a substep: a ratio of 4.0001 still gives 4.
    float n = std::ceil(dt / largest_step - 0.001f);
    if (!(n >= 1))
        return 1;
    // Compared as a float before the cast, so a huge or infinite ratio never reaches the int
    // conversion.
    return n >= max_substeps ? max_substeps : static_cast<int>(n);
}

template <class T>
void Spring<T>::follow(T from, T to, T accel, float damping_scale, float dt, float largest_step) {
    int count = substeps(dt, largest_step);
    float each = count > 1 ? dt / static_cast<float>(count) : dt;
    for (int i = 1; i <= count; ++i) {
        T target = from + (to - from) * (static_cast<float>(i) / static_cast<float>(count));
        if (!advance(*this, target, accel, damping_scale, each)) {
            value = target;
            velocity = T(0);
        }
    }
}

template <class T>
void Spring<T>::step(T target, T accel, float damping_scale, float dt) {
    if (!advance(*this, target, accel, damping_scale, dt)) {
        value = target;
        velocity = T(0);
    }
}

template struct Spring<float>;
template struct Spring<glm::vec2>;
template struct Spring<glm::vec3>;

}  // namespace quenlo::motion::spring
