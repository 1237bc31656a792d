#pragma once
// The machine's power and heat state as the creature's windows and the app
// core read it every frame: two process-wide bytes, refreshed by the watch.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/env.hpp"

namespace quenlo::ui::power {

enum class Thermal : std::uint8_t { Nominal = 0, Serious = 1, Critical = 2 };

// "nominal", "fair", "cool", "serious", "critical" without ASCII case and
// with surrounding white space; anything else gives none.
[[nodiscard]] std::optional<Thermal> thermal_from_name(std::string_view name);

// The current heat level (a Thermal) and whether low-power mode is on.
inline std::atomic<std::uint8_t> THERMAL{0};
inline std::atomic<bool> LOW_POWER{false};

[[nodiscard]] inline Thermal thermal() {
    return static_cast<Thermal>(THERMAL.load(std::memory_order_relaxed));
}

// Where the state comes from; tests point these at fixtures.
struct Sources {
    std::filesystem::path thermal_root = "/sys/class/thermal";
    env::Environment environment = env::process();
    bool ask_bus = true;  // ask power-profiles-daemon on the system bus
};

// Refreshes THERMAL and LOW_POWER: QUENLO_THERMAL when it names a level,
// else the thermal zones; low power from the daemon (off when none answers).
void read(const Sources& sources = {});
// The heat level alone.
void read_thermal(const Sources& sources = {});

// Reads once and keeps reading: on every profile change the daemon
// announces (asked without waiting, so low power is seen a moment after the
// start), and the thermal zones every few seconds (the kernel announces no
// trip). Started once, on first use; needs a running Qt application.
void watch();

}  // namespace quenlo::ui::power
