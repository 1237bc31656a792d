#pragma once
// Cards and a conversation as the pocket's tests hand them to the shell.

#include <string>

#include "module/talk.hpp"
#include "module/ui/card.hpp"

namespace quenlo::ui::pocket::testing {

// A card of the title and value under the key ("card", 0).
[[nodiscard]] module::ui::Card card(std::string title, std::string value);
// A conversation with Olive that has not started, with its new-conversation key.
[[nodiscard]] module::talk::Conversation talk();

}  // namespace quenlo::ui::pocket::testing
