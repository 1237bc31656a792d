/*
 * Sets the program with its blending, the depth test and the face culling in three separate calls,
 * none of which reads the state left by an earlier draw.
 */
#include "render/pass_state.hpp"

namespace quenlo::render::pass_state {

void use(const Pipeline& p) {
    glUseProgram(p.program);
    switch (p.blend) {
        case Blend::None:
            glDisable(GL_BLEND);
            break;
        case Blend::Premultiplied:
            glEnable(GL_BLEND);
            // Needed each time, since a `Minimum` pipeline leaves the equation at GL_MIN.
            glBlendEquation(GL_FUNC_ADD);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Blend::Minimum:
            glEnable(GL_BLEND);
            glBlendEquation(GL_MIN);
            // GL_MIN ignores these factors.
            glBlendFunc(GL_ONE, GL_ONE);
            break;
    }
}

void depth(DepthState d) {
    glEnable(GL_DEPTH_TEST);
    // `Always` passes every fragment yet, like `Test`, writes no depth.
    glDepthFunc(d == DepthState::Always ? GL_ALWAYS : GL_LEQUAL);
    glDepthMask(d == DepthState::Write ? GL_TRUE : GL_FALSE);
}

void cull(bool back, bool counter_clockwise) {
    if (back)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(counter_clockwise ? GL_CCW : GL_CW);
}

}  // namespace quenlo::render::pass_state
