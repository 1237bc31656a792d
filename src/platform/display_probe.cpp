/*
 * Tries a connection and drops it at once; a null or empty name is refused first.
 */
#include "platform/display_probe.hpp"

#include "platform/x_display.hpp"

namespace quenlo::platform::display_probe {

bool answers(const char* name) {
    if (name == nullptr || *name == '\0')
        return false;
    return x::Display::open(name).has_value();
}

}  // namespace quenlo::platform::display_probe
