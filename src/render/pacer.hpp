#pragma once
// Frame pacing: a new frame is drawn only when it would look different, and
// then no faster than the quality, the heat and the creature's state allow.

#include <optional>

#include "base/render_quality.hpp"
#include "creature/frame.hpp"
#include "creature/palette.hpp"

namespace quenlo::render {

// The stage's pacing hints, written by the app core before every update.
struct Pace {
    float interval = 1.0f / 30.0f;  // seconds per tick of the frame driver
    bool active = false;            // the creature is lively
    bool hot = false;               // the computer is hot
};

// What a frame was drawn with besides the animator's frame.
struct DrawLook {
    bool dark = false;
    Quality quality = Quality::Balanced;
    creature::palette::Palette palette;
    std::optional<std::pair<creature::palette::Palette, float>> recolor;  // from, progress
    float offset_x = 0.0f;
    float offset_y = 0.0f;
    int pixel_width = 0;
    int pixel_height = 0;

    friend bool operator==(const DrawLook&, const DrawLook&) = default;
};

// Frames per second the shaders' own motion asks for at a quality.
float rate_of(Quality quality);

// How the shaders animate a frame by themselves: 0 every tick, 1 at the
// quality's rate, 2 not at all.
int shader_motion(const creature::frame::CreatureFrame& frame);

class Pacer {
  public:
    // Whether to draw this tick. `easing` is true while a light the renderer
    // eases on its own is still moving (the frame may be the same, the
    // picture is not).
    bool should_draw(const creature::frame::CreatureFrame& frame, const DrawLook& look,
                     bool particles_alive, bool easing, bool resting, const Pace& pace,
                     float now) const;
    // Remembers what was drawn, reusing the kept frame's storage.
    void drew(const creature::frame::CreatureFrame& frame, const DrawLook& look, float now);
    // Forgets the last frame: the next question answers yes.
    void forget() { frame_.reset(); }

  private:
    std::optional<creature::frame::CreatureFrame> frame_;
    DrawLook look_;
    float drawn_at_ = 0.0f;
};

}  // namespace quenlo::render
