#pragma once
// Frames paced by the screen: where the creature's GL window swaps with the
// display's refresh, each swap is a frame. The frame driver starts a link on
// a screen at a rate and pauses, resumes or re-paces it; where no link can be
// made (no vsync, no such screen) the driver's timer ticks instead.

#include <functional>
#include <memory>
#include <optional>

#include "ui/displays.hpp"

namespace quenlo::ui::frame_link {

// Passes frames on to the frame driver no faster than its rate asks: a frame
// closer than 0.75 / rate seconds after the last one passed on is skipped. A
// frame stamped before the last one (a clock that went back) always goes on,
// or the link would stall until the clock caught up.
struct FrameTarget {
    double rate = 0.0;           // the preferred rate, set by the frame driver
    std::optional<double> last;  // the time stamp of the last frame passed on

    // Whether the frame at `time` (seconds, the link's clock) goes on; stores it when it does.
    bool pass(double time) {
        if (last && rate > 0.0 && time >= *last && time - *last < 0.75 / rate) {
            return false;
        }
        last = time;
        return true;
    }
};

// A running link: each frame calls the callback it was made with.
class FrameLink {
  public:
    FrameLink() = default;
    FrameLink(const FrameLink&) = delete;
    FrameLink& operator=(const FrameLink&) = delete;
    virtual ~FrameLink() = default;  // invalidates the link

    // Sets the preferred frame-rate range to minimum = maximum = preferred = rate.
    virtual void set_rate(double rate) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool paused() const = 0;
};

using Callback = std::function<void(double time)>;

// Makes a link on the screen of a display at a rate; none when it cannot be made.
using Maker =
    std::function<std::unique_ptr<FrameLink>(const displays::Display&, double rate, Callback)>;

// The link of this program: none until the creature's GL window paces frames,
// so the timer drives.
std::unique_ptr<FrameLink> on(const displays::Display& display, double rate, Callback callback);

}  // namespace quenlo::ui::frame_link
