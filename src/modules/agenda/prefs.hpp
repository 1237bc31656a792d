#pragma once
// The agenda's settings record, the section "agenda" of the settings file.

#include <cstdint>
#include <expected>
#include <string>

#include "base/json.hpp"

namespace quenlo::modules::agenda {

struct AgendaPrefs {
    bool on = false;  // show the next event; the calendar is read only while on
    // Minutes before a timed event at which the creature reminds: the
    // settings offer 0 (off), 5 and 10; any value but 5 and 10 acts as off
    // and is kept as it is.
    std::uint32_t remind = 5;

    json::Value serialize() const;
    // From an object (unknown keys ignored) or an array of the values in
    // field order; a value of the wrong type fails the whole record.
    [[nodiscard]] static std::expected<AgendaPrefs, std::string> deserialize(
        const json::Value& value);

    friend bool operator==(const AgendaPrefs&, const AgendaPrefs&) = default;
};

}  // namespace quenlo::modules::agenda
