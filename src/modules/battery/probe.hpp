#pragma once
// The battery probe: what the power supplies say (UPower where it runs, else
// /sys/class/power_supply), turned into the descriptions and lasting values
// that `read` works on. One probe per sampler thread (the battery module's
// and the system module's each keep their own).

#include <chrono>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "modules/battery/read.hpp"
#include "modules/sensing/sampler.hpp"
#include "platform/battery/power.hpp"

namespace quenlo::modules::battery::probe {

using Instant = std::chrono::steady_clock::time_point;

// Where the probe learns what the supplies say.
using Source = std::function<std::expected<platform::battery::Power, std::string>()>;

// UPower on the system bus while it answers, else the kernel's supplies.
[[nodiscard]] Source system_source();
// The kernel's supplies under `root` alone (tests give a fixture tree).
[[nodiscard]] Source sysfs_source(std::string root = "/sys/class/power_supply");

// The system's batteries as one internal battery's description (none
// without a battery), with the state of the charger.
[[nodiscard]] std::vector<read::Map> descriptions(const platform::battery::Power& power);
// Their lasting values: cycles, design and full capacities.
[[nodiscard]] read::Map lasting(const platform::battery::Power& power);

// The three answers of a reading.
struct Unreadable {
    friend bool operator==(const Unreadable&, const Unreadable&) = default;
};
struct NoBattery {
    friend bool operator==(const NoBattery&, const NoBattery&) = default;
};
using Answer = std::variant<Unreadable, NoBattery, read::Battery>;

// How long the wear figures are kept before they are worked out again.
inline constexpr std::chrono::seconds WEAR_KEPT{600};

class Probe {
  public:
    explicit Probe(Source source) : source_(std::move(source)) {}

    [[nodiscard]] Answer read(Instant now);

  private:
    Source source_;
    std::optional<std::pair<read::Wear, Instant>> last_wear_;
};

// Whether the computer has a battery; true as well when the supplies cannot
// be read. Reads the kernel's supplies only, so the main thread may ask.
[[nodiscard]] bool present(const Source& source = sysfs_source());

// Whether the system warns that the battery runs low: UPower's warning at
// "low" or beyond, or, without one, under 20 % on battery.
[[nodiscard]] bool running_low(const platform::battery::Power& power);

// One turn of the battery sampler: the reading to send (none: nothing to
// send; a none inside: no battery) and the wait before the next turn.
using Turn = std::pair<std::optional<std::optional<read::Battery>>, sensing::Duration>;
[[nodiscard]] Turn step(Probe& probe, Instant now);

}  // namespace quenlo::modules::battery::probe
