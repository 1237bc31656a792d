#pragma once
// The application's menu of shortcuts (settings, new conversation, quit,
// close, cancel).

#include <functional>

#include "base/i18n.hpp"

namespace quenlo::ui::main_menu {

struct Actions {
    std::function<void()> settings;
    std::function<void()> new_talk;
    std::function<void()> quit;
    std::function<void()> close;
    std::function<void()> cancel;
};

// Installs the menu with these texts and actions, replacing an earlier one.
using Install = std::function<void(const i18n::Tr& tr, Actions actions)>;

}  // namespace quenlo::ui::main_menu
