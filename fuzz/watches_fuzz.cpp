// The watches' stored section: any JSON goes through the section's reader
// and each entry's (watch, fired entry, memo), and whatever reads writes out
// and reads back as itself, so that a save never loses a watch that loaded.

#include <nlohmann/json.hpp>

#include "modules/watches/engine.hpp"
#include "modules/watches/fired.hpp"
#include "modules/watches/prefs.hpp"
#include "support/fuzz.hpp"

namespace {

using namespace quenlo::modules::watches;
using quenlo::fuzz::require;

// One value as a watch, as a fired entry and as a memo.
void read_entry(const nlohmann::json& entry) {
    if (const auto watch = engine::Watch::from_value(entry)) {
        const auto again = engine::Watch::from_value(watch->to_value());
        require(again && *again == *watch, "a watch reads back otherwise");
    }
    if (const auto fired = Fired::from_value(entry))
        require(Fired::from_value(fired->to_value()) == fired,
                "a fired entry reads back otherwise");
    if (const auto memo = engine::memo_from_value(entry)) {
        require(engine::memo_from_value(engine::memo_to_value(*memo)) == memo,
                "a memo reads back otherwise");
    }
}

// The value and, for a list or an object, each of its members.
void read_entries(const nlohmann::json& value) {
    read_entry(value);
    if (value.is_array() || value.is_object())
        for (const auto& entry : value)
            read_entry(entry);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = nlohmann::json::parse(quenlo::fuzz::text_of(data, size), nullptr,
                                             /*allow_exceptions=*/false);
    if (value.is_discarded())
        return 0;
    if (const auto prefs = WatchesPrefs::deserialize(value)) {
        require(WatchesPrefs::deserialize(prefs->serialize()) == prefs,
                "the section reads back otherwise");
        for (const auto& entry : prefs->watches)
            read_entries(entry);
        for (const auto& entry : prefs->fired)
            read_entries(entry);
    }
    read_entries(value);
    return 0;
}
