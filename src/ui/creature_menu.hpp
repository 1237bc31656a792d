#pragma once
// The creature's own pop-up menu.

#include <string>
#include <vector>

#include "ui/creature_menu_model.hpp"
#include "ui/displays.hpp"

namespace quenlo::ui::creature_menu {

class CreatureMenu {
  public:
    CreatureMenu() = default;
    CreatureMenu(const CreatureMenu&) = delete;
    CreatureMenu& operator=(const CreatureMenu&) = delete;
    virtual ~CreatureMenu() = default;

    // Opens the menu at the body rectangle and point (screen points).
    virtual void open(const displays::Rect& body, double x, double y) = 0;
    // While the menu is up, focus changes hide neither the pocket nor the detail window.
    virtual bool is_open() const = 0;
    // Replaces the items (tidied), keeping the hot row and an open submenu;
    // the signature names what they show, one line per item.
    virtual void set_items(std::vector<model::Item> items, std::string signature) = 0;
    // Puts an open menu back above the creature's windows after one of them
    // was raised: on X11 both only stand "above", so the last raised wins.
    virtual void keep_above() {}
};

}  // namespace quenlo::ui::creature_menu
