#pragma once
// The chat card's texts, its text styles, and what its turns area last drew.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "module/talk.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::pocket::chat {

struct Words {
    std::string label;     // the card's title
    std::string whole;     // the button opening the conversation page
    std::string new_talk;  // the new-conversation button, spoken
    std::string read_all;  // under a shortened answer
    std::string you;       // the user's turns, spoken
    std::string name;      // the creature's name
    std::string thinking;
    std::string empty;  // a conversation without turns
    std::string send;
    std::string copy;               // the bubbles' menu item
    std::string sources;            // before an answer's sources
    std::vector<std::string> asks;  // shorter ask prompts, longest first
    std::string too_long;           // under a question too long to send
    std::string cut;                // under a paste cut to the field's room
    friend bool operator==(const Words&, const Words&) = default;
};

// How a bubble can be cut at its text lines: from its bottom edge to the
// bottom of its text, and one line's height.
struct Lines {
    double bottom = 0;
    double line = 0;
};

// What the turns area last showed.
struct Drawn {
    Words words;
    std::optional<module::talk::Conversation> conversation;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t field_height = 0;
    bool compact = false;
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

// Turns, the empty text and the field: 14.5 / 21 (12.5 / 17 compact).
[[nodiscard]] typography::TextStyle turn_style(bool compact);
// Sources and a status beside the thinking dots: 12.5 / 17.
[[nodiscard]] typography::TextStyle small_style();
// A confirmation's question.
[[nodiscard]] typography::TextStyle question_style(bool compact);
// The card's small monospaced title.
[[nodiscard]] typography::TextStyle title_style();

// Whether the conversation shows anything: a turn, a wait or a question.
[[nodiscard]] bool active(const module::talk::Conversation& talk);

}  // namespace quenlo::ui::pocket::chat
