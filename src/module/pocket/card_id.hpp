#pragma once
// The text that names one card: "battery/battery", "agents/claude#7",
// "pocket/chat", "pocket/choice#2". Ids compare as exact text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenlo::module::pocket {

// The kind of tile an id names, decided on its base (the text before the
// first "#"): "pocket/chat" the chat, "pocket/choice" a choice tile, any
// other a module's card. The numbers are the kinds' codes in edits.
enum class Tile : std::uint8_t { Card = 0, Chat = 1, Choice = 2 };

struct CardId {
    std::string text;

    CardId() = default;
    explicit CardId(std::string t) : text(std::move(t)) {}

    // "pocket/chat".
    static CardId chat();
    // "pocket/choice".
    static CardId choice();

    // The trimmed text, when it holds a "/" whose first occurrence is neither
    // its first nor its last character; else none.
    static std::optional<CardId> parse(std::string_view text);

    // The text before the first "#" (all of it without one).
    std::string_view base() const;
    // The text before the first "/": the module the card belongs to.
    std::string_view module() const;
    Tile tile() const;
    bool empty() const { return text.empty(); }

    friend bool operator==(const CardId&, const CardId&) = default;
    friend auto operator<=>(const CardId&, const CardId&) = default;
};

}  // namespace quenlo::module::pocket
