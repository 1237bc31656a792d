#include "modules/sensing/key.hpp"

#include "modules/reminders/done_key.hpp"

namespace quenlo::modules::sensing {

std::uint32_t item_of(std::string_view text) {
    return reminders::done_key(text);
}

}  // namespace quenlo::modules::sensing
