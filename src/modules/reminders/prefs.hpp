#pragma once
// The reminders' settings record, the section "reminders" of the settings file.

#include <expected>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "modules/reminders/reminder.hpp"

namespace quenlo::modules::reminders {

struct RemindersPrefs {
    bool on = false;    // show what is due; the task lists are read only while on
    bool nudge = true;  // a little nudge when a reminder's time comes
    // Reminders ticked off whose store had not answered yet: marked done
    // when it answers, at the next start if the program ended first.
    // Written only while there are some.
    std::vector<Reminder> ticking;

    json::Value serialize() const;
    // From an object (unknown keys ignored) or an array of the values in
    // field order; a value of the wrong type fails the whole record, but a
    // tick that does not read is dropped alone.
    [[nodiscard]] static std::expected<RemindersPrefs, std::string> deserialize(
        const json::Value& value);

    friend bool operator==(const RemindersPrefs&, const RemindersPrefs&) = default;
};

}  // namespace quenlo::modules::reminders
