#pragma once
// The conversation with the creature as the conversing module hands it over,
// the survey of what every module shows, and the text helpers that decide how
// a reply is shown.
//
// All texts are UTF-8; "characters" are Unicode scalar values.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "module/input.hpp"
#include "module/ui.hpp"
#include "module/watch.hpp"

namespace quenlo::i18n {
class Tr;
}

namespace quenlo::module::talk {

// The most characters a typed question may hold. The ask field takes no
// more, and the conversing module turns a longer one down with
// `question_too_long_words`: a pasted book would otherwise be laid out,
// stored and sent whole.
inline constexpr std::size_t QUESTION_LIMIT = 8000;
// The text key of what a longer question is told; its {limit} is QUESTION_LIMIT.
inline constexpr std::string_view QUESTION_TOO_LONG = "core.talk.too_long";

// Whether a question holds more than QUESTION_LIMIT characters.
[[nodiscard]] bool question_too_long(std::string_view question);
// "That question is too long for me: 8000 characters at most." in the language of `tr`.
[[nodiscard]] std::string question_too_long_words(const i18n::Tr& tr);
// The same, short enough for a line under the field the question stays in.
[[nodiscard]] std::string question_too_long_line(const i18n::Tr& tr);

// The most a chat field holds, in UTF-16 units: a paste is cut there.
inline constexpr std::size_t FIELD_ROOM = 16384;
// "Pasted text cut to fit: 16384 characters at most." in the language of `tr`.
[[nodiscard]] std::string paste_cut_line(const i18n::Tr& tr);

// A source a reply cites.
struct Source {
    std::string title;
    std::string url;

    // The host of `url` for display: no scheme, user information, path,
    // query or fragment, and no leading "www.".
    std::string host() const;

    friend bool operator==(const Source&, const Source&) = default;
};

// One turn of the conversation.
struct Turn {
    std::string text;
    std::vector<Source> sources;
    std::uint8_t who = 0;      // 1 when the creature speaks, the user otherwise
    std::uint8_t trouble = 0;  // the turn tells of a failure

    // The text to copy: the turn's text, then a blank line and one address
    // per line when it has sources.
    std::string copied() const;

    friend bool operator==(const Turn&, const Turn&) = default;
};

// A past conversation.
struct Past {
    std::string title;
    std::string when;  // when it was held, worded by the brain
    // Names the conversation: the item the views send with "reopen" and
    // "forget_talk", which stays the same while the list around it changes.
    std::uint32_t id = 0;
    friend bool operator==(const Past&, const Past&) = default;
};

struct History {
    std::vector<Past> pasts;
    ControlKey reopen{"reopen", 0};
    ControlKey forget{"forget_talk", 0};
    friend bool operator==(const History&, const History&) = default;
};

// A question the user answers with two buttons.
struct Confirm {
    std::string question;
    std::string yes;  // text of "brain.yes"
    std::string no;   // text of "brain.no"
    ControlKey yes_key{"yes", 0};
    ControlKey no_key{"no", 0};
    friend bool operator==(const Confirm&, const Confirm&) = default;
};

struct Conversation {
    std::string title;
    std::vector<Turn> turns;  // oldest first
    std::optional<std::string> status;
    // Said under the turns while the conversation's last save failed: what
    // shows is not kept yet.
    std::optional<std::string> unsaved;
    std::optional<History> history;
    std::optional<Confirm> confirm;
    ControlKey ask{"ask", 0};          // receives a typed question as `Text`
    std::optional<ControlKey> fresh;   // id "fresh_talk": starts a new conversation
    std::optional<ControlKey> reword;  // id "reword": a remark waits to be reworded
    ControlKey shortcut{"shortcut", 0};
    std::uint8_t waiting_a = 0;       // an answer is awaited
    std::uint8_t waiting_b = 0;       // ... and a long last reply may open the conversation page
    std::uint8_t keep_in_bubble = 0;  // long answers stay in the bubble
    std::uint8_t shortcut_on = 0;     // the state of the module's "shortcut" control

    friend bool operator==(const Conversation&, const Conversation&) = default;
};

// What one module shows, as the survey gathered it.
struct Surveyed {
    std::string name;
    std::vector<ui::Card> cards;
    std::vector<ui::MenuItem> menu;
    std::vector<watch::Reading> readings;
    std::optional<ui::Glance> glance;
    std::string_view id;  // the module id

    friend bool operator==(const Surveyed&, const Surveyed&) = default;
};

// An action the conversation may offer.
struct Offer {
    std::string key;  // "{module}.{control}", "{module}.{control}#{item}" when item is not 0
    std::string module_name;
    std::string label;
    std::optional<std::string> card;  // the card's value, for a card button that is no switch
    Value value;                      // what pressing sends
    std::string_view control;
    std::uint32_t item = 0;
    std::string_view module;
    std::optional<bool> state;  // a switch's current state

    // Equal in everything but `module_name`.
    bool same_as(const Offer& other) const;

    friend bool operator==(const Offer&, const Offer&) = default;
};

// What every module shows, one entry per module in registry order.
struct Survey {
    std::vector<Surveyed> modules;

    // The controls the conversation may offer to press, leaving out the
    // module `except`: menu presses and switches, then up to three enabled
    // buttons per card; a key already offered is not offered again.
    std::vector<Offer> offers(std::string_view except) const;

    friend bool operator==(const Survey&, const Survey&) = default;
};

// Whether a reply is too long for the speech bubble.
bool is_long(std::string_view text);
// Whether a reply holds code, a list or a table.
bool is_rich(std::string_view text);
// A one-line preview of at most `limit` characters (plus "…").
std::string preview(std::string_view text, std::size_t limit);
// A long reply reflowed into paragraphs of at most three sentences.
std::string aired(std::string_view text);

}  // namespace quenlo::module::talk
