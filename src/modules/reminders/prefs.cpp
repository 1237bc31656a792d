#include "modules/reminders/prefs.hpp"

namespace quenlo::modules::reminders {

json::Value RemindersPrefs::serialize() const {
    return json::Value{{"on", on}, {"nudge", nudge}};
}

std::expected<RemindersPrefs, std::string> RemindersPrefs::deserialize(const json::Value& value) {
    RemindersPrefs prefs;
    json::Record record(value, "RemindersPrefs");
    record.field("on", prefs.on).field("nudge", prefs.nudge);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

}  // namespace quenlo::modules::reminders
