#pragma once
// The records the system probe sends and the pure functions that turn raw
// counters into what the system module shows: the busy share of the fast
// and efficient processors, the busiest apps, a window over a history, a
// byte count as gigabytes. Nothing here touches the platform.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenlo::modules::system::read {

// One processor's tick counters; they wrap around at 2^32.
struct Ticks {
    std::uint32_t user = 0;
    std::uint32_t system = 0;
    std::uint32_t idle = 0;
    std::uint32_t nice = 0;
    friend bool operator==(const Ticks&, const Ticks&) = default;
};

// Two rates in bytes per second: read and written, or in and out.
struct Flow {
    double first = 0;
    double second = 0;
    double total() const { return first + second; }
    friend bool operator==(const Flow&, const Flow&) = default;
};

// One app's share of the processor.
struct AppLoad {
    std::string name;
    // What stands for the app: its desktop entry ("firefox-esr.desktop"), or
    // the path of an outermost ".app" bundle.
    std::optional<std::string> bundle;
    float share = 0;  // 0.005 to 1
    friend bool operator==(const AppLoad&, const AppLoad&) = default;
};

// The battery as the system card tells it.
struct Power {
    std::uint8_t charging = 2;  // 0 or 1; 2: no battery (the other two mean nothing)
    std::uint8_t external = 0;  // on external power, 0 or 1
    std::uint8_t level = 0;     // percent, 0 to 100
    friend bool operator==(const Power&, const Power&) = default;
};

// Memory pressure codes beyond the three levels 0, 1, 2.
inline constexpr std::uint8_t PRESSURE_UNKNOWN = 255;
inline constexpr std::uint8_t MEMORY_UNREADABLE = 254;
// The thermal state when it cannot be told.
inline constexpr std::uint8_t THERMAL_UNKNOWN = 255;

// One run of the probe.
struct Sample {
    std::optional<Flow> disk;     // read, written
    std::optional<Flow> network;  // in, out
    std::vector<AppLoad> apps;    // at most 3, busiest first
    std::optional<float> processor;
    std::uint64_t memory_used = 0;                    // bytes, never above the total
    std::uint64_t memory_total = 0;                   // bytes
    std::uint8_t memory_pressure = PRESSURE_UNKNOWN;  // 0 normal, 1 warning, 2 critical
    std::optional<std::pair<float, float>> cores;     // fast, then efficient
    Power battery;
    std::uint8_t thermal = THERMAL_UNKNOWN;  // 0 nominal, 1 fair, 2 serious, 3 critical
    friend bool operator==(const Sample&, const Sample&) = default;
};

// The busy shares of the fast processors (from index `efficient` on) and of
// the first `efficient` processors; none unless both groups exist, the
// processor count did not change and both groups counted ticks.
[[nodiscard]] std::optional<std::pair<float, float>> cores(std::span<const Ticks> before,
                                                           std::span<const Ticks> now,
                                                           std::size_t efficient);

// The `n` busiest owners of the loads (owner name, nanoseconds), each as
// its share of `budget` nanoseconds: shares under 0.5 % are left out, above
// 1 they count 1; busiest first, then by name.
[[nodiscard]] std::vector<AppLoad> top_apps(
    std::span<const std::pair<std::string, std::uint64_t>> loads, std::uint64_t budget,
    std::size_t n);

// The app a path belongs to: its outermost ".app" folder, else the
// framework or XPC service it sits in.
[[nodiscard]] std::optional<std::string> bundle_name(std::string_view path);
// The owner's name of a chain of paths (the process's own first, then its
// parents'); failing any bundle, the process's file name.
[[nodiscard]] std::optional<std::string> owner_name(std::span<const std::string> chain);
// The path of the owner's outermost ".app" bundle, when it has one.
[[nodiscard]] std::optional<std::string> owner_bundle(std::span<const std::string> chain);

// Exactly `n` values: the last n, padded in front with the oldest one;
// nothing for an empty list.
[[nodiscard]] std::vector<float> last(std::span<const float> values, std::size_t n);

// Bytes as gigabytes (of 2^30): whole when within 0.05 of a whole number,
// else one decimal; French writes a decimal comma.
[[nodiscard]] std::string gigabytes(std::uint64_t bytes, bool french);

}  // namespace quenlo::modules::system::read
