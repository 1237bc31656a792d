#pragma once
// Whether this computer runs on a battery, from the kernel's list of power
// supplies.

#include <filesystem>

namespace quenlo::modules::creature::power {

// True when an internal battery with a charge level is listed under `root`
// (a supply of type "Battery" with a "capacity" file whose scope, when given,
// is not "Device", which marks a mouse's or a headset's cell). A list that
// cannot be read counts as a battery, so a laptop never loses its battery card.
bool battery_listed(const std::filesystem::path& root = "/sys/class/power_supply");

}  // namespace quenlo::modules::creature::power
