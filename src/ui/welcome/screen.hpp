#pragma once
// What the welcome page shows for one step, and the acts its controls post.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "module/ui/section.hpp"

namespace quenlo::ui::welcome::screen {

// One act of the page: moving between steps, the name typed, a choice
// (with its index), a permission allowed or its settings opened.
struct Act {
    enum class Kind : std::uint8_t {
        Next,
        Back,
        Skip,
        Finish,
        Name,  // with its text
        Typing,
        Kind,  // the index of each choice below
        Colour,
        Chip,
        Card,
        Address,
        Login,
        Brain,
        Allow,
        Open,
    };
    Kind kind = Kind::Next;
    std::size_t index = 0;
    std::string text;
    friend bool operator==(const Act&, const Act&) = default;
};

// The card rows of the pocket step.
struct Card {
    std::string tile;  // the card id
    bool picked = false;
    friend bool operator==(const Card&, const Card&) = default;
};

// One row of a choice list: its label, its second line and a short status
// (such as "Ollama found"). An absent note and an empty one differ.
struct Choice {
    std::string label;
    std::optional<std::string> note;
    std::optional<std::string> badge;
    friend bool operator==(const Choice&, const Choice&) = default;
};

// One row of the tips step: the gesture, what it does, its icon's byte.
struct Tip {
    std::string title;
    std::string does;
    std::uint8_t icon = 0;
    friend bool operator==(const Tip&, const Tip&) = default;
};

// One offered card of the pocket step, as its row shows it.
struct CardRow {
    std::string name;
    std::optional<std::string> note;
    bool picked = false;
    bool enabled = true;
    std::uint8_t icon = 0;
    friend bool operator==(const CardRow&, const CardRow&) = default;
};

// One tile of the sample pocket the pocket step draws, with an invented
// reading; `urgent` is the "What matters now" tile.
struct Sample {
    std::string name;
    std::string value;
    bool urgent = false;
    std::uint8_t icon = 0;
    friend bool operator==(const Sample&, const Sample&) = default;
};

// The texts every step shares, already translated.
struct Words {
    std::string back;
    std::string skip;
    std::string next;      // "Let's begin", "Let's go" or "Continue"
    std::string progress;  // "Step 2 of 9"
    std::string keys;      // the key help's title
    std::vector<std::pair<std::string, std::string>> key_lines;  // (key, what it does)
    std::string keys_hint;
    std::string more;
    friend bool operator==(const Words&, const Words&) = default;
};

// Each step's own content, already translated; `chosen` indexes the
// variant's own list.
namespace page {
struct Hello {
    std::string title, body, skip_all;
    friend bool operator==(const Hello&, const Hello&) = default;
};
struct Kind {
    std::string title, body;
    std::vector<Choice> choices;
    std::size_t chosen = 0;
    friend bool operator==(const Kind&, const Kind&) = default;
};
struct Name {
    std::string title, body;
    std::string value;     // what the box starts with
    std::string fallback;  // its placeholder, and the name while it is empty
    std::vector<std::string> ideas;
    std::string label;
    friend bool operator==(const Name&, const Name&) = default;
};
struct Address {
    std::string title, body;
    std::vector<Choice> choices;
    std::size_t chosen = 0;
    friend bool operator==(const Address&, const Address&) = default;
};
struct Colour {
    std::string title, body;
    std::vector<std::string> names;  // the kind's colour themes
    std::size_t chosen = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};
struct Pocket {
    std::optional<std::size_t> chip;  // the preset the pick equals
    std::string title, body;
    std::string chips_label;
    std::vector<std::string> chips;  // the three presets' labels
    std::string cards_label;
    std::vector<CardRow> rows;  // the offered cards, the urgent tile last
    std::string note;
    std::vector<Sample> samples;
    std::size_t columns = 2;
    friend bool operator==(const Pocket&, const Pocket&) = default;
};
struct Brain {
    std::string title, body;
    std::vector<Choice> choices;
    std::string detail;
    std::size_t chosen = 0;
    friend bool operator==(const Brain&, const Brain&) = default;
};
// One permission: calendars, reminders or the clipboard.
struct Need {
    std::string title, body;
    std::string status;
    std::optional<std::string> allow;  // the request button's label
    std::optional<std::string> open;   // the button opening the system's settings
    bool asking = false;               // the system's own request is on screen
    std::uint8_t tone = 0;             // 0 neutral, 1 good, 2 bad
    std::uint8_t badge = 0;            // the illustration's icon
    friend bool operator==(const Need&, const Need&) = default;
};
struct Login {
    std::string title, body;
    std::vector<Choice> choices;
    std::string detail;
    std::size_t chosen = 0;
    friend bool operator==(const Login&, const Login&) = default;
};
struct Tips {
    std::string title, body;
    std::vector<Tip> tips;
    friend bool operator==(const Tips&, const Tips&) = default;
};
}  // namespace page

using Page = std::variant<page::Hello, page::Kind, page::Name, page::Address, page::Colour,
                          page::Pocket, page::Brain, page::Need, page::Login, page::Tips>;

// A step's screen: which step of how many, and what its controls show.
struct Screen {
    std::uint8_t step = 3;  // the step's code, as the plan keeps it
    std::string name;       // the step's stored name
    std::size_t at = 0;
    std::size_t count = 0;
    bool again = false;                                        // over an existing pocket
    std::optional<std::string> shortcut;                       // the pocket's keys, when on
    std::vector<std::pair<std::string, std::string>> modules;  // (id, name) in registry order
    std::vector<module::ui::KindOption> kinds;
    std::size_t kind_chosen = 0;
    std::string kind;  // the current kind's key
    std::size_t theme = 0;
    std::vector<Card> cards;          // the offered cards, with the urgent tile last
    std::optional<std::string> chip;  // the chip the pick equals
    // On a permission step: the last answer seen (0 not asked, 1 granted,
    // 2 denied, 3 unavailable) and whether its module is on.
    std::optional<std::uint8_t> access;
    bool module_on = true;
    std::size_t brain_choice = 0;
    bool has_ollama = false;
    bool has_claude = false;
    std::optional<bool> login_wanted;
    // What the page draws: the step's own content and the shared texts,
    // translated; `creature` is the creature's current name.
    Page page;
    Words words;
    std::string creature;
    friend bool operator==(const Screen&, const Screen&) = default;
};

}  // namespace quenlo::ui::welcome::screen
