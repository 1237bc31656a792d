#pragma once
// The reminders' read and act functions, run by their bridge on the reader
// thread "quenlo-reminders".

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "modules/reminders/reminder.hpp"
#include "platform/calendar/store.hpp"

namespace quenlo::modules::reminders::read {

// The most reminders taken from one read.
inline constexpr std::size_t most_reminders = 500;

// One task as a `Reminder`.
Reminder reminder_of(const platform::calendar::Task& task);

// Every reminder not completed, with or without a due date, over all task
// lists: at most the first 500 the store gives, in its order. None when the
// store does not answer.
std::optional<List> reminders(platform::calendar::Store& store);

// Marks one reminder done and saves it; says why when that fails.
[[nodiscard]] std::expected<void, platform::calendar::Failure> complete(
    platform::calendar::Store& store, std::string_view id);

}  // namespace quenlo::modules::reminders::read
