// Watch rules: a text that reads as a rule writes a JSON form that reads back
// as the same rule. The first byte is the minute of the day the rule is read
// at (for rules given "in" minutes).

#include <nlohmann/json.hpp>

#include "module/watch.hpp"
#include "support/fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlo::module::watch;
    if (size == 0)
        return 0;
    const auto minute = static_cast<std::uint16_t>(data[0] * 1439 / 255);
    const auto rule = Rule::from_text(quenlo::fuzz::text_of(data + 1, size - 1), minute);
    if (!rule)
        return 0;
    const std::string written = rule->to_json();
    quenlo::fuzz::require(Rule::from_text(written, minute) == rule, "a rule reads back otherwise");
    quenlo::fuzz::require(Rule::from_json(rule->to_value(), minute) == rule,
                          "a rule's value reads back otherwise");
    return 0;
}
