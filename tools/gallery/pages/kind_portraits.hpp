#pragma once
// Draws every kind's portrait as the renderer does, in the theme it wears
// now, and keeps it for the views; kinds it cannot draw (no OpenGL device,
// no model) stay undrawn.

namespace quenlo::gallery {

void draw_kind_portraits();

}  // namespace quenlo::gallery
