/*
 * Tests the numbers of a creature frame or a scene with std::isfinite and answers false as soon as
 * one is NaN or infinite. Matrices go through one shared helper, and a frame's vectors through a
 * lambda that works whatever their component count. Parts that may be absent, such as a scene's
 * toy or a frame's particles, pass when there are none. Nothing is changed or kept between calls,
 * so the checks can run after each update of a long test.
 */
#include "sane_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace quenlo::motion::test {

using creature::frame::CreatureFrame;

namespace {

bool finite_matrix(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!std::isfinite(m[c][r]))
                return false;
        }
    }
    return true;
}

}  // namespace

bool finite_frame(const CreatureFrame& f) {
    // length() is glm's component count, not the vector's magnitude, so one lambda serves vectors
    // of different sizes.
    auto vec = [](auto v) {
        for (int i = 0; i < v.length(); ++i) {
            if (!std::isfinite(v[i]))
                return false;
        }
        return true;
    };
    if (!finite_matrix(f.model) || !std::isfinite(f.body_height) || !vec(f.body_point) ||
        !std::isfinite(f.film_coverage) || !std::isfinite(f.film_bulge) || !vec(f.face.gaze) ||
        !std::isfinite(f.face.mouth.open)) {
        return false;
    }
    for (const glm::mat4& m : f.skin) {
        if (!finite_matrix(m))
            return false;
    }
    for (const auto& t : f.pose) {
        if (!vec(t.translation) || !vec(t.scale) || !std::isfinite(t.rotation.w) ||
            !std::isfinite(t.rotation.x) || !std::isfinite(t.rotation.y) ||
            !std::isfinite(t.rotation.z))
            return false;
    }
    for (const auto& p : f.particles) {
        if (!vec(p.position) || !vec(p.velocity) || !std::isfinite(p.size) ||
            !std::isfinite(p.life))
            return false;
    }
    for (const auto& r : f.ripples) {
        if (!vec(r.position) || !std::isfinite(r.strength))
            return false;
    }
    for (const auto& t : f.toys) {
        if (!vec(t.position) || !vec(t.scale) || !std::isfinite(t.rotation.w) ||
            !std::isfinite(t.shadow))
            return false;
    }
    return true;
}

bool finite_scene(const creature::scene::Scene& s) {
    // Only the floats listed here are tested, so one added to Scene has to be added here by hand.
    const float values[] = {s.position.x,   s.position.y,   s.velocity.x, s.velocity.y,
                            s.carry_sway.x, s.carry_sway.y, s.carry_held, s.reaction_time,
                            s.state_time,   s.lean,         s.yaw,        s.excitement,
                            s.size,         s.hang_slide,   s.hang_time,  s.peek_clock,
                            s.peek_amount,  s.tempo,        s.pointer.x,  s.pointer.y};
    if (!std::all_of(std::begin(values), std::end(values),
                     [](float v) { return std::isfinite(v); }))
        return false;
    // The toy is optional, so it is dereferenced only after this test; without one the scene
    // passes.
    if (s.toy) {
        const auto& t = *s.toy;
        return std::isfinite(t.place.x) && std::isfinite(t.place.y) &&
               std::isfinite(t.velocity.x) && std::isfinite(t.velocity.y) &&
               std::isfinite(t.held_s) && std::isfinite(t.beat_s);
    }
    return true;
}

}  // namespace quenlo::motion::test
