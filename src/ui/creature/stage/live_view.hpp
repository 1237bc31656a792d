#pragma once
// The GL live view: the renderer's share draws into an off-screen target on
// the drawing thread's EGL context and the pixels are read back for the
// window to paint (the creature's window is small; one read-back per drawn
// frame). The main thread only paces and hands frames over.

#include <memory>

#include "render/renderer.hpp"
#include "ui/creature/stage/live.hpp"

namespace quenlo::ui::creature_view {

// None when the renderer has no device.
[[nodiscard]] std::unique_ptr<Live> live_view(std::unique_ptr<render::Renderer> renderer);

}  // namespace quenlo::ui::creature_view
