#pragma once
// The creature's own lines, one table per kind, worded in its character.
// Every kind voices the same keys, and every key is also in a main table.

#include <span>
#include <string_view>

namespace quenlo::i18n::voices {

// One voiced line: English, French informal, French formal.
struct Said {
    std::string_view en;
    std::string_view tu;
    std::string_view vous;
};

struct Line {
    std::string_view key;
    Said said;
};

struct Voice {
    std::string_view kind;  // "verazuv", "jelly", "zerov", "zuvur", "vuvev"
    std::span<const Line> lines;
};

// The five voices, in the order "verazuv", "jelly", "zerov", "zuvur", "vuvev".
std::span<const Voice> all();

}  // namespace quenlo::i18n::voices
