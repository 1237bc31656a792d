/*
 * Turns the agenda's settings into a JSON object and back; both directions must use the same two
 * names, or a saved value is not found again.
 */
#include "modules/agenda/prefs.hpp"

namespace quenlo::modules::agenda {

json::Value AgendaPrefs::serialize() const {
    return json::Value{{"on", on}, {"remind", remind}};
}

std::expected<AgendaPrefs, std::string> AgendaPrefs::deserialize(const json::Value& value) {
    AgendaPrefs prefs;
    json::Record record(value, "AgendaPrefs");
    record.field("on", prefs.on).field("remind", prefs.remind);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

}  // namespace quenlo::modules::agenda
