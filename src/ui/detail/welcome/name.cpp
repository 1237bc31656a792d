/*
 * Hands name tidying to the setup module, keeping one rule.
 */
#include "ui/detail/welcome/name.hpp"

#include "module/setup.hpp"

namespace quenlo::ui::welcome {

std::string tidy_name(std::string_view typed) {
    return module::Setup::tidy_name(typed);
}

}  // namespace quenlo::ui::welcome
