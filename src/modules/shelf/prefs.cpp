/*
 * Turns the shelf's two switches into a JSON object and back; reading starts from a default
 * ShelfPrefs, so a field that is absent leaves its switch on.
 */
#include "modules/shelf/prefs.hpp"

namespace quenlo::modules::shelf {

json::Value ShelfPrefs::serialize() const {
    json::Value out = json::Value::object();
    out["on"] = on;
    out["texts"] = texts;
    return out;
}

std::expected<ShelfPrefs, std::string> ShelfPrefs::deserialize(const json::Value& value) {
    ShelfPrefs prefs;
    json::Record record(value, "ShelfPrefs");
    record.field("on", prefs.on).field("texts", prefs.texts);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

}  // namespace quenlo::modules::shelf
