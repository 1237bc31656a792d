#pragma once
// Drives every running animation from the one clock. In the program a
// QTimer at the display rate (at most 60 per second by default), or slower
// while every running layer asks for fewer frames, runs only while some
// layer animates, so a still window costs nothing; tests step the clock by
// hand and call tick().

#include <cstddef>
#include <cstdint>
#include <memory>

namespace quenlo::ui::layer {

class Layer;

namespace ticker {

// Called when a layer gains an animation.
void watch(const std::shared_ptr<Layer>& layer);
// Steps every watched layer at the clock's time: completions fire, finished
// animations go, hosts repaint.
void tick();
// Whether any watched layer still animates.
[[nodiscard]] bool running();
[[nodiscard]] std::size_t watched();
// Whether the program's timer is active now.
[[nodiscard]] bool timer_active();
// How many times the clock stepped the layers since the start.
[[nodiscard]] std::uint64_t steps();
// Frames per second the timer runs at for the layers animating now: the
// display's, or less while every one asks for less.
[[nodiscard]] double rate();

}  // namespace ticker
}  // namespace quenlo::ui::layer
