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

// Whether `frames` swaps that spent `seconds` inside the swap follow a display
// of `refresh` Hz: on average each waited at least half a refresh.
[[nodiscard]] bool held_to_refresh(int frames, double seconds, double refresh);

// Judges from the time spent inside each swap whether swaps wait for the
// display. The spacing between swaps cannot tell: slow ticks fall between
// swaps that return at once. The first window gives the verdict the link
// starts on; a held link keeps being judged over longer windows and is
// dropped once its swaps stop waiting (a driver that changed its mind, a
// monitor that went away).
struct SwapJudge {
    static constexpr int FIRST_WINDOW = 8;
    static constexpr int LATER_WINDOW = 120;

    double refresh = 60.0;
    std::optional<bool> held;  // none until the first window is complete

    // Counts one swap that took `seconds` from making the context current to
    // the end of the swap.
    void add(double seconds);

  private:
    int count_ = 0;
    double inside_ = 0.0;
};

// The link on the display's screen; none without a GL surface there.
[[nodiscard]] std::unique_ptr<FrameLink> swap_link(const displays::Display& display, double rate,
                                                   Callback callback);

}  // namespace quenlo::ui::frame_link
