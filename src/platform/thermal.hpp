#pragma once
// The machine's heat level from the kernel's thermal zones: each zone's
// temperature against its trip points. A zone at or above a passive (or hot)
// trip is serious, at or above a critical trip critical; the hottest zone
// decides.

#include <cstdint>
#include <filesystem>

namespace quenlo::platform::thermal {

enum class Level : std::uint8_t { Nominal = 0, Serious = 1, Critical = 2 };

// Reads every "thermal_zone*" folder under `root`. Unreadable zones, trips
// without a temperature and trips at 0 or below (unset) are passed over; no
// zones gives nominal.
[[nodiscard]] Level read(const std::filesystem::path& root = "/sys/class/thermal");

}  // namespace quenlo::platform::thermal
