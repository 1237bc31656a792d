#pragma once
// The creature's menu as the core builds it from the modules' menu items,
// the kind's playthings and the hiding state: a fixed layout of items whose
// callbacks only post signals, and beside it a signature text, one line per
// item, by which the core knows whether the menu changed (the items hold
// callbacks and cannot be compared).

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/signals.hpp"
#include "base/i18n.hpp"
#include "creature/kind.hpp"
#include "module/ui/menu.hpp"
#include "ui/creature_menu_model.hpp"

namespace quenlo::app::menu {

using Item = ui::creature_menu::model::Item;

// One module's part of the menu.
struct Entry {
    std::string_view id;
    std::string name;  // its display name
    std::vector<module::ui::MenuItem> items;
};

// Where a module's item goes.
enum class Place : std::uint8_t {
    Top = 0,
    Group = 1,      // the module's own group
    AfterHide = 2,  // after the hiding entry
    Lower = 3,      // the lower block, before the looks
    More = 4,       // the More submenu
    Brain = 5,      // the Brain submenu
    Looks = 6,      // the looks submenu
};

struct Built {
    std::vector<Item> items;
    std::string signature;
};

// The whole menu. `hidden`: the creature is hidden (and not coming back);
// `whole`: hiding is set to hide it completely.
Built creature_items(const i18n::Tr& tr, std::span<const creature::kind::Plaything> toys,
                     std::span<const Entry> modules, const signals::Sender& sender, bool hidden,
                     bool whole);

// One module item; its signature line is appended to `signature`. The line
// names the item's control key and glyph besides its label and state, so a
// changed key or glyph rebuilds the menu as a changed label does.
Item module_item(const i18n::Tr& tr, std::string_view module, const module::ui::MenuItem& item,
                 const signals::Sender& sender, std::string& signature);

// A separator and the line "gap", unless the list is empty or ends with one.
void gap(std::vector<Item>& items, std::string& signature);

// A callback of no argument that sends a copy of `signal`; a closed
// channel drops it.
template <class S>
std::function<void()> posting(const signals::Sender& sender, S signal) {
    return [sender, signal] { sender.send(signals::Signal(signal)); };
}

}  // namespace quenlo::app::menu
