#pragma once
// The batteries UPower knows, over the system bus: its display device (the
// sum of the system's batteries, as the desktop shows it) and each battery
// that powers the computer (peripherals' batteries are left out). Blocking
// calls with a short time limit: for sampler threads only.

#include <chrono>
#include <expected>
#include <string>

#include "platform/battery/power.hpp"
#include "platform/bus.hpp"

namespace quenlo::platform::battery::upower {

inline constexpr std::chrono::milliseconds CALL_LIMIT{2000};

// An error when the bus or UPower cannot be reached.
[[nodiscard]] std::expected<Power, std::string> read(Bus bus = Bus::System);

}  // namespace quenlo::platform::battery::upower
