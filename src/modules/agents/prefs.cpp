/*
 * Writes the three switches to a JSON object under their names and reads them back; when the
 * record reports an error, that error is returned in place of half-read settings.
 */
#include "modules/agents/prefs.hpp"

namespace quenlo::modules::agents {

json::Value AgentsPrefs::serialize() const {
    json::Value out = json::Value::object();
    out["on"] = on;
    out["claude"] = claude;
    out["codex"] = codex;
    return out;
}

std::expected<AgentsPrefs, std::string> AgentsPrefs::deserialize(const json::Value& value) {
    AgentsPrefs prefs;
    json::Record record(value, "AgentsPrefs");
    record.field("on", prefs.on).field("claude", prefs.claude).field("codex", prefs.codex);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

}  // namespace quenlo::modules::agents
