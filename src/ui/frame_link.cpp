#include "ui/frame_link.hpp"

namespace quenlo::ui::frame_link {

std::unique_ptr<FrameLink> on(const displays::Display& display, double rate, Callback callback) {
    (void)rate;
    (void)callback;
    if (displays::screen_of(display) == nullptr) {
        return nullptr;
    }
    // No swap-paced surface exists yet to follow.
    return nullptr;
}

}  // namespace quenlo::ui::frame_link
