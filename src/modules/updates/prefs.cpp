/*
 * Reads the updates settings as a record without fields, and hands on the record's error when
 * reading fails.
 */
#include "modules/updates/prefs.hpp"

namespace quenlo::modules::updates {

std::expected<UpdatesPrefs, std::string> UpdatesPrefs::deserialize(const json::Value& value) {
    json::Record record(value, "UpdatesPrefs");
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return UpdatesPrefs{};
}

}  // namespace quenlo::modules::updates
