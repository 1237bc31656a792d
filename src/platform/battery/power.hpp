#pragma once
// What the computer's power supplies say, as Linux tells it: the system's
// batteries (never a mouse's, a keyboard's or a phone's) and whether it runs
// on external power. Two sources fill it: UPower over D-Bus where it runs
// (upower.hpp), else the kernel's /sys/class/power_supply (sysfs.hpp).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quenlo::platform::battery {

enum class State : std::uint8_t {
    Unknown,
    Charging,
    Discharging,
    Empty,
    Full,
    Resting,  // on the charger, not charging (a charge limit, or waiting)
};

// One battery of the system.
struct Cell {
    std::string name;  // "BAT0", or the UPower device's path
    bool present = true;
    State state = State::Unknown;
    std::optional<double> percent;  // 0 to 100, as the source works it out
    // Energy in watt-hours, or charge in ampere-hours for a battery that
    // tells no energy (`in_charge`): what it holds now, when full, and when new.
    std::optional<double> now;
    std::optional<double> full;
    std::optional<double> design;
    bool in_charge = false;
    std::optional<double> rate;      // watts (amperes in charge), the flow in or out; above 0
    std::optional<double> to_empty;  // seconds, above 0
    std::optional<double> to_full;   // seconds, above 0
    std::optional<std::int64_t> cycles;

    bool operator==(const Cell&) const = default;
};

struct Power {
    std::vector<Cell> cells;
    // The source's own sum of the cells (UPower's display device), when it gives one.
    std::optional<Cell> whole;
    // On external power, when a supply or the source says.
    std::optional<bool> mains;
    // UPower's warning level (1 none, 2 discharging, 3 low, 4 critical, 5 action).
    std::optional<std::uint32_t> warning;

    bool operator==(const Power&) const = default;
};

}  // namespace quenlo::platform::battery
