#pragma once
// The order in which reminders fall due: which count for today and how each
// stands in the day.

#include <cstdint>
#include <span>
#include <vector>

#include "modules/reminders/reminder.hpp"

namespace quenlo::modules::reminders {

enum class Standing : std::uint8_t {
    Late = 0,      // due before today's local midnight
    Missed = 1,    // due today at an hour that has come (now at or after it)
    Upcoming = 2,  // due today at an hour still to come
    Today = 3,     // due today without an hour
};

// The local day around the module's second.
struct Day {
    std::uint64_t yesterday = 0;  // yesterday's local midnight; 0 when it cannot be had
    std::uint64_t start = 0;      // today's local midnight; the second itself when it cannot
    std::uint64_t end = 0;        // tomorrow's local midnight; the second + 86 400 when it cannot
};
Day day_of(std::uint64_t second);

struct Listed {
    Reminder reminder;
    Standing standing = Standing::Late;
    friend bool operator==(const Listed&, const Listed&) = default;
};

// The reminders due before tomorrow, in due order: the late and missed ones
// first, then today's coming hours, then today's without an hour; within
// each, earliest due first, then by identifier (byte order).
std::vector<Listed> due(std::span<const Reminder> reminders, std::uint64_t now, const Day& day);

}  // namespace quenlo::modules::reminders
