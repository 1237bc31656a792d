/*
 * Turns the timer's settings into a JSON object and back; both directions spell the key names
 * themselves, so a renamed key has to change in both.
 */
#include "modules/timer/prefs.hpp"

#include <algorithm>
#include <iterator>

namespace quenlo::modules::timer {

json::Value TimerPrefs::serialize() const {
    json::Value out = json::Value::object();
    out["on"] = on;
    out["minutes"] = minutes;
    out["calm"] = calm;
    return out;
}

std::expected<TimerPrefs, std::string> TimerPrefs::deserialize(const json::Value& value) {
    TimerPrefs prefs;
    json::Record record(value, "TimerPrefs");
    record.field("on", prefs.on).field("minutes", prefs.minutes).field("calm", prefs.calm);
    // A failed read gives the error alone, and the partly filled `prefs` is dropped.
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

bool usual(std::uint32_t minutes) {
    return std::find(std::begin(LENGTHS), std::end(LENGTHS), minutes) != std::end(LENGTHS);
}

}  // namespace quenlo::modules::timer
