/*
 * Converts the note's preferences to and from JSON; reading starts from the defaults, fills in the
 * fields, and returns the record's error if finish reports one.
 */
#include "modules/note/prefs.hpp"

namespace quenlo::modules::note {

json::Value NotePrefs::serialize() const {
    json::Value out = json::Value::object();
    out["on"] = on;
    out["text"] = text;
    return out;
}

std::expected<NotePrefs, std::string> NotePrefs::deserialize(const json::Value& value) {
    NotePrefs prefs;
    json::Record record(value, "NotePrefs");
    record.field("on", prefs.on).field("text", prefs.text);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

}  // namespace quenlo::modules::note
