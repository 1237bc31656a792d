#pragma once
// One reminder as the reminders module keeps it: a task not completed yet.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quenlo::modules::reminders {

// When a reminder is due.
struct Due {
    std::uint64_t at = 0;   // Unix seconds; 0 before 1970
    bool has_hour = false;  // a day without an hour: `at` is that day's local midnight
    friend bool operator==(const Due&, const Due&) = default;
};

struct Reminder {
    std::string id;     // the store's identifier of the task
    std::string title;  // empty when it has none
    std::optional<Due> due;
    friend bool operator==(const Reminder&, const Reminder&) = default;
};

using List = std::vector<Reminder>;

}  // namespace quenlo::modules::reminders
