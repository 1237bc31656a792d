#pragma once
// The app core's side of the pocket: the order of the modules' cards, their
// icons, the pocket look of a profile, the fix-it cards that stand in for
// cards a module does not show now, and the arrangement handed to the
// pocket window.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/i18n.hpp"
#include "module/module.hpp"
#include "module/pocket/pocket.hpp"
#include "module/pocket/solve.hpp"
#include "ui/pocket/editing.hpp"
#include "ui/pocket/shown.hpp"

namespace quenlo::app::pocket {

// The order of modules in the pocket: lower ranks first, ties in registry order.
unsigned rank(std::string_view module);
// The icon of a module's cards (an icon number).
std::uint8_t icon_of(std::string_view module);
// The pocket look of a profile; `talk`: a conversing module exists.
ui::pocket::Look look_of(const module::pocket::Profile& profile, bool talk);
// Whether a profile holds the chat card (under any number).
bool holds_chat(const module::pocket::Profile& profile);

}  // namespace quenlo::app::pocket
