#pragma once
// How hot the computer runs, from the kernel's thermal zones (each zone's
// temperature against its trip points) and its hardware monitors (each
// sensor against its own high and critical marks). Temperatures are in
// millidegrees Celsius, as the kernel writes them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace quenlo::platform::heat {

inline constexpr const char* THERMAL_ROOT = "/sys/class/thermal";
inline constexpr const char* HWMON_ROOT = "/sys/class/hwmon";

enum class Trip : std::uint8_t { Active, Passive, Hot, Critical, Other };

struct Zone {
    std::int64_t temp = 0;
    // Trip points set above 0, in the kernel's order.
    std::vector<std::pair<Trip, std::int64_t>> trips;
};

struct Sensor {
    std::int64_t temp = 0;
    std::optional<std::int64_t> high;  // "max"
    std::optional<std::int64_t> critical;
};

// Every "thermal_zone*" folder with a temperature.
[[nodiscard]] std::vector<Zone> zones(const std::filesystem::path& root = THERMAL_ROOT);

// Every "temp*_input" of every monitor, with its marks.
[[nodiscard]] std::vector<Sensor> sensors(const std::filesystem::path& root = HWMON_ROOT);

// The hottest part decides: 3 critical (a critical trip or mark reached),
// 2 serious (a passive or hot trip, or a sensor's high mark), 1 fair (a fan's
// active trip), 0 nominal. None when the computer has no zone and no sensor.
[[nodiscard]] std::optional<std::uint8_t> level(const std::vector<Zone>& zones,
                                                const std::vector<Sensor>& sensors);
[[nodiscard]] std::optional<std::uint8_t> level(
    const std::filesystem::path& thermal_root = THERMAL_ROOT,
    const std::filesystem::path& hwmon_root = HWMON_ROOT);

}  // namespace quenlo::platform::heat
