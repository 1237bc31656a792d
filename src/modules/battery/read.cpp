/*
 * Works out the charge and the wear of the battery from maps of raw values. The small lookups at
 * the top turn a missing key or a value of the wrong type into none or a default, so level and
 * wear need no error path. The two are independent and keep no state; level leaves the wear
 * figures empty for its caller to fill in.
 */
#include "modules/battery/read.hpp"

#include <algorithm>
#include <limits>

namespace quenlo::modules::battery::read {

namespace {

// The pointer leads into `map` and is valid only as long as the entry is.
const Raw* find(const Map& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// A boolean or a text is not converted; it counts as no number.
std::optional<std::int64_t> integer(const Map& map, std::string_view key) {
    const Raw* raw = find(map, key);
    if (raw == nullptr)
        return std::nullopt;
    if (const auto* value = std::get_if<std::int64_t>(&raw->value))
        return *value;
    return std::nullopt;
}

// A flag given as a boolean or as a number other than 0; anything else is false.
bool flag(const Map& map, std::string_view key) {
    const Raw* raw = find(map, key);
    if (raw == nullptr)
        return false;
    if (const auto* value = std::get_if<bool>(&raw->value))
        return *value;
    if (const auto* value = std::get_if<std::int64_t>(&raw->value))
        return *value != 0;
    return false;
}

// Unlike flag, a missing key means yes: a description is skipped only when it says outright that
// the battery is absent.
bool present(const Map& map) {
    const Raw* raw = find(map, "Is Present");
    if (raw == nullptr)
        return true;
    if (const auto* value = std::get_if<bool>(&raw->value))
        return *value;
    if (const auto* value = std::get_if<std::int64_t>(&raw->value))
        return *value != 0;
    return true;  // a text or a map counts as present
}

bool is_text(const Map& map, std::string_view key, std::string_view text) {
    const Raw* raw = find(map, key);
    if (raw == nullptr)
        return false;
    const auto* value = std::get_if<std::string>(&raw->value);
    return value != nullptr && *value == text;
}

// The lower bound drops the -1 that probe.cpp writes for an unknown time, and a time rounded down
// to 0.
std::optional<std::uint32_t> minutes_of(const Map& map, std::string_view key) {
    const auto value = integer(map, key);
    if (!value || *value < 1 || *value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

// A figure at the top level, else inside "BatteryData".
std::optional<std::int64_t> figure(const Map& values, std::string_view key) {
    if (auto top = integer(values, key))
        return top;
    const Raw* data = find(values, "BatteryData");
    if (data == nullptr)
        return std::nullopt;
    if (const auto* nested = std::get_if<Map>(&data->value))
        return integer(*nested, key);
    return std::nullopt;
}

// Values that pass can serve as divisors.
std::optional<std::int64_t> usable(std::optional<std::int64_t> value) {
    if (value && *value > 0)
        return value;
    return std::nullopt;
}

}  // namespace

std::optional<Battery> level(std::span<const Map> descriptions) {
    for (const Map& description : descriptions) {
        if (!is_text(description, "Type", "InternalBattery") || !present(description))
            continue;
        const auto current = integer(description, "Current Capacity");
        // The first matching description settles the matter: if its charge can't be read, later
        // ones are not tried.
        if (!current)
            return std::nullopt;
        // Without a usable maximum, the current capacity is read as a percentage already.
        const std::int64_t max = usable(integer(description, "Max Capacity")).value_or(100);
        // Signed 64-bit; a product too large for it is taken as full.
        std::int64_t percent = 0;
        if (__builtin_mul_overflow(*current, std::int64_t{100}, &percent))
            percent = *current < 0 ? 0 : 100 * max;
        // Cuts towards zero, so 7290 of 10000 gives 72 and 100 appears only at a full charge; the
        // clamp below catches a charge above its maximum.
        percent /= max;
        Battery battery;
        battery.level = static_cast<std::uint8_t>(std::clamp<std::int64_t>(percent, 0, 100));
        battery.on_ac = is_text(description, "Power Source State", "AC Power");
        battery.charging = flag(description, "Is Charging");
        battery.charged = flag(description, "Is Charged");
        // Plugged in but not charging, neither time applies and minutes stays none.
        if (battery.charging)
            battery.minutes = minutes_of(description, "Time to Full Charge");
        else if (!battery.on_ac)
            battery.minutes = minutes_of(description, "Time to Empty");
        return battery;
    }
    return std::nullopt;
}

Wear wear(const Map& values) {
    Wear out;
    if (const auto cycles = integer(values, "CycleCount");
        cycles && *cycles >= 0 && *cycles <= std::numeric_limits<std::uint32_t>::max()) {
        out.cycles = static_cast<std::uint32_t>(*cycles);
    }
    // The filter runs after the lookup, so a 0 at the top level is dropped without trying
    // "BatteryData".
    const auto nominal = usable(figure(values, "NominalChargeCapacity"));
    const auto raw_max = usable(figure(values, "AppleRawMaxCapacity"));
    const auto design = usable(figure(values, "DesignCapacity"));
    if (design && (nominal || raw_max)) {
        const std::int64_t capacity = nominal ? *nominal : *raw_max;
        std::int64_t scaled = 0;
        // Adding half the design rounds to the nearest percent: 45500 of 52000 is 87.5 %, and
        // (4550000 + 26000) / 52000 gives 88. An overflow leaves health unknown.
        if (!__builtin_mul_overflow(capacity, std::int64_t{100}, &scaled) &&
            !__builtin_add_overflow(scaled, *design / 2, &scaled)) {
            const std::int64_t percent = scaled / *design;
            // Figures outside 10 to 150 are taken as nonsense and dropped; 101 to 150, a battery
            // above its design, shows as 100.
            if (percent >= 10 && percent <= 150)
                out.health = static_cast<std::uint8_t>(std::min<std::int64_t>(percent, 100));
        }
    }
    return out;
}

}  // namespace quenlo::modules::battery::read
