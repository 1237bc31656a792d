/*
 * Picks the reminders due before tomorrow's midnight and puts them in the order to show them.
 * day_of finds the bounds of the day, and due places each reminder within them before sorting.
 */
#include "modules/reminders/due.hpp"

#include <algorithm>
#include <tuple>

#include "modules/agenda/days.hpp"

namespace quenlo::modules::reminders {

namespace {

// A midnight before 1970 also takes the fallback, since the cast would turn a negative second into
// a huge one.
std::uint64_t or_else(std::optional<std::int64_t> midnight, std::uint64_t fallback) {
    return midnight && *midnight >= 0 ? static_cast<std::uint64_t>(*midnight) : fallback;
}

Standing standing_of(const Due& due, std::uint64_t now, std::uint64_t start) {
    if (due.at < start)
        return Standing::Late;
    if (!due.has_hour)
        return Standing::Today;
    return now < due.at ? Standing::Upcoming : Standing::Missed;
}

}  // namespace

Day day_of(std::uint64_t second) {
    return Day{or_else(agenda::local_midnight(second, -1), 0),
               or_else(agenda::local_midnight(second, 0), second),
               or_else(agenda::local_midnight(second, 1), second + agenda::day_secs)};
}

std::vector<Listed> due(std::span<const Reminder> reminders, std::uint64_t now, const Day& day) {
    std::vector<Listed> listed;
    for (const Reminder& reminder : reminders) {
        if (reminder.due && reminder.due->at < day.end)
            listed.push_back(Listed{reminder, standing_of(*reminder.due, now, day.start)});
    }
    using Key = std::tuple<bool, bool, std::uint64_t, const std::string&>;
    // Since false sorts before true, Late and Missed share the first group (false, false),
    // Upcoming is (true, false) and Today (true, true). Reading due is fine here: entries without
    // one were never listed.
    const auto key = [](const Listed& entry) {
        return Key(entry.standing >= Standing::Upcoming, entry.standing == Standing::Today,
                   entry.reminder.due->at, entry.reminder.id);
    };
    std::stable_sort(listed.begin(), listed.end(),
                     [&](const Listed& a, const Listed& b) { return key(a) < key(b); });
    return listed;
}

}  // namespace quenlo::modules::reminders
