#pragma once
// The application's menu of shortcuts (settings, new conversation, quit,
// close, cancel).

#include <functional>
#include <memory>

#include "base/i18n.hpp"

namespace quenlo::ui::main_menu {

struct Actions {
    std::function<void()> settings;
    std::function<void()> new_talk;
    std::function<void()> quit;
    std::function<void()> close;
    std::function<void()> cancel;
};

// An installed menu: it hears the program's keys while it lives, and only
// while no newer menu was installed. Its owner drops it to take it away.
class Menu {
  public:
    Menu() = default;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    virtual ~Menu() = default;
};

// Installs the menu with these texts and actions, replacing an earlier one.
using Install = std::function<std::unique_ptr<Menu>(const i18n::Tr& tr, Actions actions)>;

}  // namespace quenlo::ui::main_menu
