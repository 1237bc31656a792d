#pragma once
// The creature's meta file as a tree that keeps, for every value, where it
// was written, so that the typed reading of the file can end each error with
// "at line {} column {}", and keeps numbers in the form they were written
// (integer or not) for the strict count type. The text goes through the
// program's one JSON reader (base/json.hpp); its positions follow that
// reader's convention.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace quenlo::motion::meta::json {

using Position = quenlo::json::Position;

enum class Kind : std::uint8_t { null, boolean, integer, floating, string, array, object };

struct Node {
    struct Member;

    Kind kind = Kind::null;
    bool flag = false;            // boolean
    bool negative = false;        // integer: below zero
    std::uint64_t magnitude = 0;  // integer: its absolute value
    double number = 0;            // integer and floating: the value (a number past a
                                  // double's range reads as an infinity)
    std::string text;             // string: its decoded UTF-8 text
    std::vector<Node> items;      // array
    std::vector<Member> members;  // object, in the order written, keys given twice kept
    Position start;               // at the value's first byte
    Position end;                 // at its last byte
};

struct Node::Member {
    std::string key;
    Position key_end;  // at the key's closing quote
    Node value;
};

// Reads one JSON value followed only by white space. The error text ends with
// " at line {} column {}".
[[nodiscard]] std::expected<Node, std::string> parse(std::string_view text);

// How a value reads in an error text: "string \"30\"", "integer `5`",
// "floating point `12.5`", "boolean `true`", "null", "sequence", "map".
std::string describe(const Node& node);

// " at line {} column {}" of a position.
std::string at(Position position);

}  // namespace quenlo::motion::meta::json
