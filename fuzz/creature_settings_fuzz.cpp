// The creature's settings record: a section that reads writes a value that
// reads back as the same record, and writes the same value again.

#include "base/json.hpp"
#include "modules/creature/prefs.hpp"
#include "support/fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using quenlo::fuzz::require;
    using quenlo::modules::creature::LookPrefs;
    const auto value = quenlo::json::parse(quenlo::fuzz::text_of(data, size));
    if (!value)
        return 0;
    const auto prefs = LookPrefs::deserialize(*value);
    if (!prefs)
        return 0;
    const quenlo::json::Value written = prefs->serialize();
    const auto again = LookPrefs::deserialize(written);
    require(again.has_value(), "the record written does not read");
    require(*again == *prefs, "the record written reads otherwise");
    require(again->serialize() == written, "the record is written otherwise the second time");
    // What the settings file holds must read back from its text too.
    const auto text = quenlo::json::pretty(written);
    require(text.has_value(), "the record cannot be written as text");
    const auto from_text = quenlo::json::parse(*text);
    require(from_text && LookPrefs::deserialize(*from_text) == prefs,
            "the record's text reads otherwise");
    return 0;
}
