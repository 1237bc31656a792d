#pragma once
// The timer's settings record, the section "timer" of the settings file.

#include <cstdint>
#include <expected>
#include <string>

#include "base/json.hpp"

namespace quenlo::modules::timer {

// The usual lengths offered, in minutes, by the index of the settings'
// choice; the second is the default.
inline constexpr std::uint32_t LENGTHS[] = {15, 25, 45, 60};
inline constexpr std::uint32_t DEFAULT_LENGTH = 25;

struct TimerPrefs {
    bool on = true;  // the timer is offered (card, panel, menu, glance)
    // The usual length of a run in minutes. A value not among `LENGTHS` is
    // kept as read and written back, but a run then lasts 25 minutes.
    std::uint32_t minutes = DEFAULT_LENGTH;
    bool calm = true;  // keep the creature calm while a run is under way

    json::Value serialize() const;
    // An object, or an array [on, minutes, calm] whose missing trailing
    // fields keep their defaults.
    [[nodiscard]] static std::expected<TimerPrefs, std::string> deserialize(
        const json::Value& value);

    friend bool operator==(const TimerPrefs&, const TimerPrefs&) = default;
};

// Whether `minutes` is one of the usual lengths.
bool usual(std::uint32_t minutes);

}  // namespace quenlo::modules::timer
