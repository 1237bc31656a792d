#pragma once
// The GL state a renderer's draws are made with: a pipeline's program and
// blend, the depth test, the faces culled. A frame and the warm-up set it
// through these alone: the software driver builds a program's drawing code
// for the state it is drawn with, so a warm-up draw in another state would
// build code no frame uses.

#include <cstdint>

#include "render/renderer.hpp"

namespace quenlo::render::pass_state {

enum class DepthState : std::uint8_t { Write, Test, Always };

void use(const Pipeline& p);
void depth(DepthState d);
void cull(bool back, bool counter_clockwise);

}  // namespace quenlo::render::pass_state
