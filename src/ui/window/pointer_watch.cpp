#include "ui/window/pointer_watch.hpp"

namespace quenlo::ui::cursor {

namespace {

std::uint32_t bit_of(std::uint32_t button) {
    return button >= 1 && button <= 32 ? 1u << (button - 1) : 0u;
}

}  // namespace

std::optional<At> Watch::kept(Instant now) const {
    if (!hearing_ || stale_ || !at_ || now < asked_at_ || now - asked_at_ >= trusted) {
        return std::nullopt;
    }
    return at_;
}

void Watch::asked(At at, Instant now) {
    at_ = at;
    asked_at_ = now;
    stale_ = false;
}

void Watch::pressed(std::uint32_t button) {
    down_ |= bit_of(button);
    stale_ = true;
}

void Watch::released(std::uint32_t button) {
    down_ &= ~bit_of(button);
    stale_ = true;
}

void Watch::saw_buttons(bool any_down) {
    unsure_ = any_down;
    if (!any_down) {
        down_ = 0;  // a release missed (a grab) is found here
    }
}

}  // namespace quenlo::ui::cursor
