/*
 * Turns the reminders' settings into JSON and back, with the ticks that still wait for an answer.
 * Writing spreads a due time over two keys beside the id and title, and reading joins them again.
 */
#include "modules/reminders/prefs.hpp"

namespace quenlo::modules::reminders {

namespace {

json::Value tick_of(const Reminder& reminder) {
    json::Value out{{"id", reminder.id}, {"title", reminder.title}};
    if (reminder.due) {
        out["due"] = reminder.due->at;
        out["hour"] = reminder.due->has_hour;
    }
    return out;
}

std::expected<Reminder, std::string> read_tick(const json::Value& value) {
    Reminder reminder;
    std::optional<std::uint64_t> due;
    bool hour = false;
    json::Record record(value, "Tick");
    record.required("id", reminder.id)
        .field("title", reminder.title)
        .field("due", due)
        .field("hour", hour);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    // The id is all that ties a tick to its task, so an empty one could never be marked done.
    if (reminder.id.empty())
        return std::unexpected(std::string("a tick without its reminder"));
    // An hour flag without a due time is dropped, as there is nothing it could describe.
    if (due)
        reminder.due = Due{*due, hour};
    return reminder;
}

}  // namespace

json::Value RemindersPrefs::serialize() const {
    json::Value out{{"on", on}, {"nudge", nudge}};
    if (!ticking.empty()) {
        json::Value ticks = json::Value::array();
        for (const Reminder& reminder : ticking)
            ticks.push_back(tick_of(reminder));
        out["ticking"] = std::move(ticks);
    }
    return out;
}

std::expected<RemindersPrefs, std::string> RemindersPrefs::deserialize(const json::Value& value) {
    RemindersPrefs prefs;
    json::Record record(value, "RemindersPrefs");
    // The order of these calls is part of the format: an array [true, false] sets on to true and
    // nudge to false. A new field belongs at the end.
    record.field("on", prefs.on)
        .field("nudge", prefs.nudge)
        .list("ticking", prefs.ticking, &read_tick);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

}  // namespace quenlo::modules::reminders
