/*
 * Derives a row's display and spoken strings from its body, with a fallback for a selection that
 * is missing or out of range.
 */
#include "ui/detail/settings/row_texts.hpp"

namespace quenlo::ui::settings_page {

std::string choice_title(const body::Choice& choice) {
    if (!choice.selected || *choice.selected >= choice.options.size())
        return {};
    return choice.options[*choice.selected];
}

std::string choice_spoken(std::string_view label, std::string_view title) {
    std::string out(label);
    if (!title.empty()) {
        out += ", ";
        out += title;
    }
    return out;
}

std::string_view shown_kind(const body::Kinds& kinds) {
    if (kinds.kinds.empty())
        return "jelly";
    // A selection past the end counts as none: index 5 of three kinds gives the first kind.
    if (kinds.selected && *kinds.selected < kinds.kinds.size())
        return kinds.kinds[*kinds.selected].id;
    return kinds.kinds.front().id;
}

std::string code_text(std::string_view text) {
    constexpr std::string_view zero_width_space = "\u200B";
    std::string out;
    out.reserve(text.size());
    // Going byte by byte works for UTF-8, where '/' never occurs inside a longer character.
    for (const char c : text) {
        out += c;
        if (c == '/')
            out += zero_width_space;
    }
    return out;
}

}  // namespace quenlo::ui::settings_page
