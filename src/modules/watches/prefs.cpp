/*
 * Writes the settings record as a JSON object and reads it back through one `json::Record`,
 * passing the two lists along unparsed.
 */
#include "modules/watches/prefs.hpp"

namespace quenlo::modules::watches {

json::Value WatchesPrefs::serialize() const {
    json::Value out = json::Value::object();
    out["on"] = on;
    out["nudge"] = nudge;
    out["next_id"] = next_id;
    out["watches"] = watches;
    out["fired"] = fired;
    return out;
}

std::expected<WatchesPrefs, std::string> WatchesPrefs::deserialize(const json::Value& value) {
    WatchesPrefs prefs;
    json::Record record(value, "WatchesPrefs");
    // Keep this order: an array is read by position.
    record.field("on", prefs.on)
        .field("nudge", prefs.nudge)
        .field("next_id", prefs.next_id)
        .field("watches", prefs.watches)
        .field("fired", prefs.fired);
    // The reads above are checked here, once, before `prefs` may be returned.
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

}  // namespace quenlo::modules::watches
