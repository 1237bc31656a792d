#pragma once
// An alert a module wants the creature to say until the user has seen it
// (`Host::alert`).

#include <cstdint>
#include <string>

#include "module/input.hpp"

namespace quenlo::module {

struct Alert {
    std::string text;
    ControlKey key;  // pressed on the module once the user has seen the alert
    // Raised by the module for each new telling, so that a new one is told
    // afresh even when its text is the same.
    std::uint32_t number = 0;
    bool nudge = false;  // a small sign now and then until it is seen
    // How it is told: 0 a warning, 1 a time that came, 2 good news, 3 a
    // plain note.
    std::uint8_t tone = 0;

    friend bool operator==(const Alert&, const Alert&) = default;
};

}  // namespace quenlo::module
