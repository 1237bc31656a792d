/*
 * Formats a control key as readable text, such as `ControlKey { open, 2 }`.
 */
#include "module/input.hpp"

#include <fmt/format.h>

namespace quenlo::module {

std::string debug_string(const ControlKey& key) {
    return fmt::format("ControlKey {{ {}, {} }}", key.id, key.item);
}

}  // namespace quenlo::module
