/*
 * Builds submenu items and tidies item lists, so that a menu shows no stray separators or empty
 * submenus.
 */
#include "ui/creature_menu/model.hpp"

namespace quenlo::ui::creature_menu::model {

Item Item::submenu(std::string title, std::vector<Item> items, Glyph glyph) {
    return Item{std::move(title), kind::Submenu{tidy(std::move(items))}, glyph};
}

std::vector<Item> tidy(std::vector<Item> items) {
    std::vector<Item> kept;
    kept.reserve(items.size());
    for (Item& item : items) {
        if (const auto* sub = std::get_if<kind::Submenu>(&item.kind); sub && sub->items.empty()) {
            continue;
        }
        // Compared with the last item kept, not the last one read, so separators on both sides of
        // a dropped submenu merge into one.
        if (item.is_separator() && (kept.empty() || kept.back().is_separator())) {
            continue;
        }
        kept.push_back(std::move(item));
    }
    while (!kept.empty() && kept.back().is_separator()) {
        kept.pop_back();
    }
    return kept;
}

}  // namespace quenlo::ui::creature_menu::model
