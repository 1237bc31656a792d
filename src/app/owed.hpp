#pragma once
// The reply the creature owes the user in its bubble: nothing, the typing
// line while the reply is being written, or the reply's words.

#include <optional>
#include <string>
#include <variant>

namespace quenlo::app::expression {

struct Typing {
    std::string label;
    std::optional<std::string> second;
    friend bool operator==(const Typing&, const Typing&) = default;
};

struct Said {
    std::string text;
    bool read_all = false;  // a preview, with a button that opens the whole reply
    friend bool operator==(const Said&, const Said&) = default;
};

}  // namespace quenlo::app::expression

namespace quenlo::app::owed {

using Owed = std::variant<std::monostate, expression::Typing, expression::Said>;

}  // namespace quenlo::app::owed
