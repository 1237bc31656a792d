#pragma once
// One welcome page as plain data, and the acts its controls post. The core
// makes a screen afresh for every render; the page compares it whole with
// the one it shows: an equal screen draws nothing, the same `step` updates
// in place, another step slides in. Texts are already translated; icons are
// `ui::design::icons::Icon` numbers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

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

// One row of a choice list.
struct Choice {
    std::string label;
    std::optional<std::string> note;   // the row's second line
    std::optional<std::string> badge;  // a short status, such as "Ollama found"
    friend bool operator==(const Choice&, const Choice&) = default;
};

// One row of the tips page: the gesture and what it does.
struct Tip {
    std::string title;
    std::string does;
    std::uint8_t icon = 0;
    friend bool operator==(const Tip&, const Tip&) = default;
};

// One offered card of the pocket page.
struct CardRow {
    std::string name;
    std::optional<std::string> note;
    bool picked = false;
    bool enabled = true;  // the row may be toggled
    std::uint8_t icon = 0;
    friend bool operator==(const CardRow&, const CardRow&) = default;
};

// One tile of the sample pocket, with an invented reading.
struct Sample {
    std::string name;
    std::string value;
    bool urgent = false;  // the "What matters now" tile
    std::uint8_t icon = 0;
    friend bool operator==(const Sample&, const Sample&) = default;
};

// The texts every page shares.
struct Words {
    std::string back;
    std::string skip;
    std::string next;      // the main button
    std::string progress;  // "Step 2 of 7", also spoken after the title
    std::string keys;      // the key-help card's title
    std::vector<std::pair<std::string, std::string>> key_lines;  // Return, Tab, Esc, ?
    std::string keys_hint;
    std::string more;
    friend bool operator==(const Words&, const Words&) = default;
};

// The step's own content, one record a step.
namespace page {

struct Hello {
    std::string title;
    std::string body;
    std::string skip_all;  // the small button that ends the welcome
    friend bool operator==(const Hello&, const Hello&) = default;
};

struct Kind {
    std::string title;
    std::string body;
    std::vector<Choice> choices;
    std::size_t chosen = 0;
    friend bool operator==(const Kind&, const Kind&) = default;
};

struct Name {
    std::string title;
    std::string body;
    std::string value;     // what the box starts with
    std::string fallback;  // the placeholder, and the name while the box is empty
    std::vector<std::string> ideas;
    std::string label;
    std::string cut;   // said under the box when a paste was cut to the name's room
    std::string full;  // said under the box when typing stopped at the name's room
    friend bool operator==(const Name&, const Name&) = default;
};

struct Address {
    std::string title;
    std::string body;
    std::vector<Choice> choices;  // tu, then vous
    std::size_t chosen = 0;
    friend bool operator==(const Address&, const Address&) = default;
};

struct Colour {
    std::string title;
    std::string body;
    std::vector<std::string> names;  // the kind's colour themes in order
    std::size_t chosen = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

struct Pocket {
    std::optional<std::size_t>
        chip;  // the preset the pick equals: 0 creature, 1 sidekick, 2 everything
    std::string title;
    std::string body;
    std::string chips_label;
    std::vector<std::string> chips;  // the three presets' labels
    std::string cards_label;
    std::vector<CardRow> rows;  // the offered cards, then the urgent tile
    std::string note;           // may be empty
    std::vector<Sample> samples;
    std::size_t columns = 2;  // of the sample pocket
    friend bool operator==(const Pocket&, const Pocket&) = default;
};

struct Brain {
    std::string title;
    std::string body;
    std::vector<Choice> choices;  // the index is the engine sent back
    std::string detail;           // empty when none
    std::size_t chosen = 0;
    friend bool operator==(const Brain&, const Brain&) = default;
};

// Tones of a permission's status line.
inline constexpr std::uint8_t tone_neutral = 0;
inline constexpr std::uint8_t tone_good = 1;
inline constexpr std::uint8_t tone_bad = 2;

struct Need {
    std::string title;
    std::string body;
    std::string status;                // the permission's state in one sentence
    std::optional<std::string> allow;  // the request button
    std::optional<std::string> open;   // the button that opens the system's settings
    bool asking = false;               // the system's own request is on screen
    std::uint8_t tone = tone_neutral;
    std::uint8_t badge = 0;  // the illustration's icon
    friend bool operator==(const Need&, const Need&) = default;
};

struct Login {
    std::string title;
    std::string body;
    std::vector<Choice> choices;  // open at login, not now
    std::string detail;
    std::size_t chosen = 0;
    friend bool operator==(const Login&, const Login&) = default;
};

struct Tips {
    std::string title;
    std::string body;
    std::vector<Tip> tips;
    friend bool operator==(const Tips&, const Tips&) = default;
};

}  // namespace page

// In the order of the steps they show (hello ... tips).
using Page = std::variant<page::Hello, page::Kind, page::Name, page::Address, page::Colour,
                          page::Pocket, page::Brain, page::Need, page::Login, page::Tips>;

struct Screen {
    Page page;
    std::string name;  // the creature's name, as "{name}" is filled
    Words words;
    std::string step;  // the step's stored name; another step is another page
    std::string kind;  // the current kind's key; the illustration draws it
    std::size_t at = 0;
    std::size_t of = 0;
    std::size_t theme = 0;  // among the kind's colour themes
    friend bool operator==(const Screen&, const Screen&) = default;
};

}  // namespace quenlo::ui::welcome::screen
