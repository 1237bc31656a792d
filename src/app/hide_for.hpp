#pragma once
// How long a hiding the user asks for lasts: one of the "hide_for" setting's
// lengths (`module::Setup::hide_for`), or the setting itself.

#include <cstdint>

#include "module/setup.hpp"

namespace quenlo::app {

enum class HideFor : std::uint8_t {
    QuarterHour = 0,
    Hour = 1,
    UntilCalled = 2,
    Setting = 255,  // as the setting says
};

// The setting's length.
[[nodiscard]] constexpr HideFor hide_for_setting(module::HideFor length) {
    switch (length) {
        case module::HideFor::QuarterHour:
            return HideFor::QuarterHour;
        case module::HideFor::Hour:
            return HideFor::Hour;
        case module::HideFor::UntilCalled:
            break;
    }
    return HideFor::UntilCalled;
}

}  // namespace quenlo::app
