#pragma once
// A frame link paced by the display: a tiny GL surface swaps its buffers
// with the swap interval at 1, so each swap waits for the display's refresh,
// and each accepted swap is a frame. Where swaps are not held to the refresh
// (no vsync: a virtual display, a driver that ignores the interval) the link
// gives no frames at all and the frame driver's own timer ticks instead.

#include <memory>
#include <optional>

#include "ui/displays.hpp"
#include "ui/frame_link.hpp"

namespace quenlo::ui::frame_link {

// Passes on frames no faster than the rate asks: a frame closer than
// 0.75 / rate seconds to the last one passed on is dropped; a time stamp
// earlier than the last one (the clock went back) always passes.
struct Gate {
    double rate = displays::usual_fps;
    std::optional<double> last;

    bool pass(double time);
};

// Whether swaps measured over `frames` swaps in `seconds` follow a display of
// `refresh` Hz: on average at least half a refresh apart.
[[nodiscard]] bool held_to_refresh(int frames, double seconds, double refresh);

// The link on the display's screen; none without a GL surface there.
[[nodiscard]] std::unique_ptr<FrameLink> swap_link(const displays::Display& display, double rate,
                                                   Callback callback);

}  // namespace quenlo::ui::frame_link
