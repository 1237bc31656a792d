/*
 * Answers two questions about frames: whether two of them match closely enough to count as the
 * same picture, and whether one frame keeps moving in the shaders. Matrices are compared with a
 * tolerance, the other compared fields exactly.
 */
#include "creature/frame.hpp"

#include <cmath>

namespace quenlo::creature::frame {

namespace {

bool near(const glm::mat4& a, const glm::mat4& b, float tolerance) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // Written so that a NaN element never counts as near.
            if (!(std::fabs(a[c][r] - b[c][r]) <= tolerance))
                return false;
        }
    }
    return true;
}

// Only the value 1 counts as on. Two flashes that are off match whatever colours they still hold.
bool same_flash(const Flash& a, const Flash& b) {
    if ((a.on == 1) != (b.on == 1))
        return false;
    return a.on != 1 || a.colour == b.colour;
}

}  // namespace

bool same_motion(const CreatureFrame& a, const CreatureFrame& b) {
    if (a.skin.size() != b.skin.size())
        return false;
    for (std::size_t i = 0; i < a.skin.size(); ++i) {
        if (!near(a.skin[i], b.skin[i], 0.00001f))
            return false;
    }
    // The model matrix scales metres to points, so its tolerance is looser than the skin's.
    return near(a.model, b.model, 0.001f) && a.face == b.face && a.body_height == b.body_height &&
           a.body_point == b.body_point && a.standing == b.standing && a.film_pop == b.film_pop &&
           same_flash(a.flash, b.flash) && a.wet == b.wet && a.film_coverage == b.film_coverage &&
           a.film_bulge == b.film_bulge && a.film_mode == b.film_mode &&
           a.film_phase == b.film_phase && a.glint_phase == b.glint_phase &&
           a.ripples == b.ripples && a.toys == b.toys && a.held == b.held;
}

ShaderMotion shader_motion(const CreatureFrame& frame) {
    if (frame.face.mouth_shape == 5 || frame.film_pop)
        return ShaderMotion::Always;
    // The chase counts by being present, even at 0, but needs visible freckles to run round.
    if (frame.face.chase && frame.face.fx.freckles > 0.0f)
        return ShaderMotion::Some;
    return ShaderMotion::None;
}

}  // namespace quenlo::creature::frame
