#pragma once
// Cards as the pocket's tests hand them to the shell.

#include <string>

#include "module/ui/card.hpp"

namespace quenlo::ui::pocket::testing {

// A card of the title and value under the key ("card", 0).
[[nodiscard]] module::ui::Card card(std::string title, std::string value);

}  // namespace quenlo::ui::pocket::testing
