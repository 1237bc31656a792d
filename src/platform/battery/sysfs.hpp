#pragma once
// The batteries and supplies of /sys/class/power_supply.

#include <expected>
#include <filesystem>
#include <string>

#include "platform/battery/power.hpp"

namespace quenlo::platform::battery::sysfs {

inline constexpr const char* ROOT = "/sys/class/power_supply";

// Every supply folder under `root`: batteries of the system scope (a
// "Device" scope marks a peripheral's) become cells; a mains, USB or
// wireless supply that is online says the computer is on external power.
// A root that cannot be listed is an error; an empty one gives no cells.
[[nodiscard]] std::expected<Power, std::string> read(const std::filesystem::path& root = ROOT);

}  // namespace quenlo::platform::battery::sysfs
