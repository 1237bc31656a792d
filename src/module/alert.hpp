#pragma once
// An alert a module wants the creature to say until the user has seen it
// (`Host::alert`).

#include <string>

#include "module/input.hpp"

namespace quenlo::module {

struct Alert {
    std::string text;
    ControlKey key;  // pressed on the module once the user has seen the alert

    friend bool operator==(const Alert&, const Alert&) = default;
};

}  // namespace quenlo::module
