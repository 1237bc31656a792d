#pragma once
// The card settings bubble's texts, looked up once in the current language.
// Complete texts have "{name}" filled; `settings_of` keeps its places
// ({helper}, "{name}"), filled at use in one pass. The size names and
// the place line come from the editor's own texts, kept alongside.

#include <array>
#include <string>

#include "base/i18n.hpp"
#include "ui/pocket/edit/texts.hpp"

namespace quenlo::ui::pocket::edit::bubble {

struct BubbleWords {
    std::string back, close, field;
    std::string size, lead, tint, icon, gauge, opens, urgent, urgency, only_urgent;
    std::string settings_of;  // "{helper} settings"
    std::string chat_one, chat_brain;
    std::string field_at, field_brain, field_line, field_settings;
    std::string remove;
    std::array<std::string, 2> lead_names;     // by `Lead` code
    std::array<std::string, 5> tint_names;     // by `Tint` code
    std::array<std::string, 3> urgency_names;  // levels 1 to 3
    std::array<std::string, 2> ask_at_names;   // by `AskAt` code
    EditTexts texts;
};

[[nodiscard]] BubbleWords bubble_words_of(const i18n::Tr& tr);

}  // namespace quenlo::ui::pocket::edit::bubble
