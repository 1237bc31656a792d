/*
 * Turns the calendar store's tasks into reminders and passes a done mark back to the store.
 */
#include "modules/reminders/read.hpp"

#include <algorithm>

namespace quenlo::modules::reminders::read {

Reminder reminder_of(const platform::calendar::Task& task) {
    Reminder reminder{task.id, task.title, std::nullopt};
    if (task.due) {
        // Times before 1970 become 0: cast as it is, -3600 would wrap to a second in the far
        // future.
        reminder.due = Due{task.due->at < 0 ? 0 : static_cast<std::uint64_t>(task.due->at),
                           task.due->has_hour};
    }
    return reminder;
}

std::optional<List> reminders(platform::calendar::Store& store) {
    auto tasks = store.tasks();
    if (!tasks)
        return std::nullopt;
    List list;
    // The cut goes by the store's order, so a task past the limit is left out even when it is due
    // first.
    const std::size_t taken = std::min(tasks->size(), most_reminders);
    list.reserve(taken);
    for (std::size_t i = 0; i < taken; ++i)
        list.push_back(reminder_of((*tasks)[i]));
    return list;
}

std::expected<void, platform::calendar::Failure> complete(platform::calendar::Store& store,
                                                          std::string_view id) {
    return store.complete(id);
}

}  // namespace quenlo::modules::reminders::read
