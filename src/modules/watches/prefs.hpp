#pragma once
// The watches' settings record, the section "watches" of the settings file.
// The two lists stay raw JSON here: each entry is read on its own by the
// module, so that one bad entry costs only itself.

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace quenlo::modules::watches {

struct WatchesPrefs {
    bool on = true;
    bool nudge = true;  // the alert asks for a small sign now and then until seen
    std::uint32_t next_id = 1;
    std::vector<json::Value> watches;  // watch objects
    std::vector<json::Value> fired;    // fired objects, newest first

    json::Value serialize() const;
    // An object or an array of the five fields in this order; a field of the
    // wrong type makes the whole section unreadable.
    [[nodiscard]] static std::expected<WatchesPrefs, std::string> deserialize(
        const json::Value& value);

    friend bool operator==(const WatchesPrefs&, const WatchesPrefs&) = default;
};

}  // namespace quenlo::modules::watches
