#pragma once
// A strict JSON reader for the creature's meta file. It keeps, for every
// value, where the reader stopped after it, so that the typed reading of the
// file can end each error with "at line {} column {}", and it keeps numbers in
// the form they were written (integer or not) for the strict count type.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenlo::motion::meta::json {

// Lines count from 1; the column is the number of bytes read on that line.
struct Position {
    std::uint32_t line = 1;
    std::uint32_t column = 0;
};

enum class Kind : std::uint8_t { null, boolean, integer, floating, string, array, object };

struct Node {
    struct Member;

    Kind kind = Kind::null;
    bool flag = false;            // boolean
    bool negative = false;        // integer: written with a minus sign
    bool huge = false;            // integer: beyond 64 bits (read as a float instead)
    std::uint64_t magnitude = 0;  // integer: its absolute value
    double number = 0;            // integer and floating: the value
    std::string text;             // string: its decoded UTF-8 text
    std::vector<Node> items;      // array
    std::vector<Member> members;  // object, in the order written
    Position start;               // at the value's first byte
    Position end;                 // just after its last byte
};

struct Node::Member {
    std::string key;
    Position key_end;  // just after the key's closing quote
    Node value;
};

// Containers nested deeper than this are refused.
inline constexpr int max_depth = 127;

// Reads one JSON value followed only by white space. The error text ends with
// " at line {} column {}".
std::expected<Node, std::string> parse(std::string_view text);

// How a value reads in an error text: "string \"30\"", "integer `5`",
// "floating point `12.5`", "boolean `true`", "null", "sequence", "map".
std::string describe(const Node& node);

// " at line {} column {}" of a position.
std::string at(Position position);

}  // namespace quenlo::motion::meta::json
