#pragma once
// The card picker's texts, looked up once in the current language, "{name}"
// filled. `access` keeps its places ("{what}", "{name}"), filled at use.

#include <array>
#include <string>

#include "base/i18n.hpp"

namespace quenlo::ui::pocket::edit::picker {

struct PickerWords {
    std::string name;  // the creature's
    std::string add_here, close, search, nothing_found;
    std::string places;
    std::string chat, chat_note, chat_brain, no_room_chat, field, field_note;
    std::string choice, choice_note;
    std::string comes_here, off_here, turns_on;
    std::string access;  // "… will ask for {what}"
    std::string held;
    std::array<std::string, 4> shelf_names;  // by `module::ui::Shelf`
};

[[nodiscard]] PickerWords picker_words_of(const i18n::Tr& tr);

}  // namespace quenlo::ui::pocket::edit::picker
