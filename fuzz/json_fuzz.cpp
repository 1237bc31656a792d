// The one JSON reader: whatever it reads is written in the stable form and
// reads back as the same value; a text refused for a key given twice is
// exactly one whose noting read lists a key given twice; the positioned tree
// of the meta file reads the same texts, each value's start before its end.

#include <string>

#include "base/json.hpp"
#include "motion/meta/json.hpp"
#include "support/fuzz.hpp"

namespace {

using namespace quenlo;
using fuzz::require;

bool before(json::Position a, json::Position b) {
    return a.line < b.line || (a.line == b.line && a.column <= b.column);
}

// Every value starts no later than it ends, and its entries lie inside it.
void check_tree(const motion::meta::json::Node& node) {
    require(before(node.start, node.end), "a value ends before it starts");
    for (const auto& item : node.items) {
        require(before(node.start, item.start) && before(item.end, node.end),
                "an entry lies outside its array");
        check_tree(item);
    }
    for (const auto& member : node.members) {
        require(before(node.start, member.key_end) && before(member.key_end, member.value.start) &&
                    before(member.value.end, node.end),
                "a member lies outside its object");
        check_tree(member.value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text_of(data, size);

    const auto noted = json::parse_with(text, json::Options{.duplicates = json::Duplicates::Note});
    const auto strict = json::parse_with(text, json::Options{});
    const bool refused_twice = !strict && strict.error().text.starts_with("duplicate field");
    if (noted) {
        require(strict.has_value() == noted->duplicates.empty() &&
                    (strict.has_value() || refused_twice),
                "a key given twice is refused exactly when it is noted");
    } else {
        require(!strict, "the strict read takes what the noting read refuses");
        require(refused_twice || strict.error().text == noted.error().text,
                "the two reads fail differently");
    }

    const auto tree = motion::meta::json::parse(text);
    const auto huge = json::parse_with(
        text, json::Options{.duplicates = json::Duplicates::Note, .huge = json::Huge::Infinity});
    require(tree.has_value() == huge.has_value(), "the meta tree and the value reader disagree");
    if (tree)
        check_tree(*tree);

    if (!strict)
        return 0;
    const auto written = json::pretty(strict->value);
    require(written.has_value(), "a value read cannot be written");
    const auto again = json::parse(*written);
    require(again.has_value(), "the written form does not read");
    require(*again == strict->value, "the written form reads as another value");
    require(json::pretty(*again) == written, "the written form is not stable");
    return 0;
}
