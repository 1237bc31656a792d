#pragma once
// The pocket's texts, read from the translator in the creature's voice and
// the user's form of address: its buttons and empty state, the words of an
// open panel and of the chat card, and the key help's lines.

#include <string>
#include <vector>

#include "base/i18n.hpp"
#include "ui/design/views/key_help.hpp"
#include "ui/pocket/chat/words.hpp"

namespace quenlo::ui::pocket {

// What an open card panel says.
struct PanelWords {
    std::string back;
    std::string settings;
    std::string saved;
    friend bool operator==(const PanelWords&, const PanelWords&) = default;
};

// What the chat card and the ask bar say.
using ChatWords = chat::Words;

struct Words {
    std::string see_all_title;
    std::string edit_pocket;
    std::string hide_title;
    std::string hide_spoken;
    std::string no_cards;
    std::string label;  // the card layer's, for assistive technologies
    std::string opens;  // every card's hint
    PanelWords panel;
    ChatWords chat;
    std::string keys_title;
    // Arrows, Return, Tab, the new conversation, Escape, help.
    std::vector<design::views::key_help::KeyLine> key_lines;
    friend bool operator==(const Words&, const Words&) = default;
};

// The key lines' positions that show only in some pockets.
inline constexpr std::size_t TAB_LINE = 2;
inline constexpr std::size_t NEW_LINE = 3;

[[nodiscard]] Words words_of(const i18n::Tr& tr);

}  // namespace quenlo::ui::pocket
