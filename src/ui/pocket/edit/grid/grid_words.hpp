#pragma once
// The grid popover's texts, looked up once. Those with places keep them:
// "{cards}" in `removes`, "{columns}" and "{rows}" in `template_cards`,
// "{grid}" in `template_chat` and `room`.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/i18n.hpp"

namespace quenlo::ui::pocket::edit::grid {

struct GridWords {
    std::string title;  // "The grid"
    std::string close;
    std::string grows;  // "How it grows"
    std::string mode_free;
    std::string mode_fixed;
    std::string free_about;
    std::string fixed_about;
    std::string templates;  // "Start from a template"
    // (template code, name) for the four chat templates, in the model's order.
    std::vector<std::pair<std::string, std::string>> chat_templates;
    std::string too_big;
    std::string chat_brain;      // "With the brain on"
    std::string removes;         // {cards}
    std::string template_cards;  // {columns}, {rows}
    std::string template_chat;   // {grid}
    std::string custom;
    std::string columns;
    std::string rows;
    std::string fewer_columns;
    std::string more_columns;
    std::string fewer_rows;
    std::string more_rows;
    std::string room;  // {grid}
    friend bool operator==(const GridWords&, const GridWords&) = default;
};

[[nodiscard]] GridWords grid_words_of(const i18n::Tr& tr);

}  // namespace quenlo::ui::pocket::edit::grid
