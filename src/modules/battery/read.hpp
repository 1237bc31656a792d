#pragma once
// The battery reading worked out from the power supplies' descriptions: pure
// computation over plain maps of raw values, the same however the
// descriptions were had (probe.hpp makes them from what Linux tells).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace quenlo::modules::battery::read {

struct Raw;
// Keys in byte order, each once.
using Map = std::map<std::string, Raw, std::less<>>;

// One raw value of a description.
struct Raw {
    std::variant<std::int64_t, bool, std::string, Map> value;

    friend bool operator==(const Raw&, const Raw&) = default;
};

// One reading of the battery.
struct Battery {
    // Minutes to full while charging, to empty on battery; 1 or more when known.
    std::optional<std::uint32_t> minutes;
    bool on_ac = false;  // on the charger
    bool charging = false;
    bool charged = false;    // the battery reports itself charged
    std::uint8_t level = 0;  // percent, 0 to 100
    std::optional<std::uint32_t> cycles;
    std::optional<std::uint8_t> health;  // maximum capacity in percent of the design, 10 to 100

    friend bool operator==(const Battery&, const Battery&) = default;
};

// The two wear figures alone.
struct Wear {
    std::optional<std::uint32_t> cycles;
    std::optional<std::uint8_t> health;

    friend bool operator==(const Wear&, const Wear&) = default;
};

// The first present internal battery decides (without wear figures); none
// when there is no such battery or its current capacity is not a whole number.
[[nodiscard]] std::optional<Battery> level(std::span<const Map> descriptions);

// The wear figures of the battery's lasting values ("CycleCount",
// "DesignCapacity", "NominalChargeCapacity", "AppleRawMaxCapacity", with a
// fallback into the nested "BatteryData").
[[nodiscard]] Wear wear(const Map& values);

}  // namespace quenlo::modules::battery::read
