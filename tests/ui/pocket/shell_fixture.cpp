/*
 * Makes default-built cards and conversations with a few fields set; cards all share one key, so
 * tests needing distinct keys must replace it.
 */
#include "ui/pocket/shell_fixture.hpp"

namespace quenlo::ui::pocket::testing {

module::ui::Card card(std::string title, std::string value) {
    module::ui::Card c;
    c.title = std::move(title);
    c.value = std::move(value);
    c.key = {"card", 0};
    return c;
}

module::talk::Conversation talk() {
    module::talk::Conversation c;
    c.title = "Ask Olive";
    c.fresh = module::ControlKey{"fresh_talk", 0};
    return c;
}

}  // namespace quenlo::ui::pocket::testing
