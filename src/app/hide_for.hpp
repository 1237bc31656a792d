#pragma once
// How long a hiding the user asks for lasts. The numbers are those of the
// "hide_for" setting (`module::Setup::hide_for`).

#include <cstdint>

namespace quenlo::app {

enum class HideFor : std::uint8_t {
    QuarterHour = 0,
    Hour = 1,
    UntilCalled = 2,
    Setting = 255,  // as the setting says
};

// The setting's number as a length; a number it does not know counts as
// until called back.
[[nodiscard]] constexpr HideFor hide_for_setting(std::uint8_t value) {
    return value <= 1 ? static_cast<HideFor>(value) : HideFor::UntilCalled;
}

}  // namespace quenlo::app
