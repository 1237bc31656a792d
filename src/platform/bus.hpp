#pragma once
// Which D-Bus a Linux source asks. Sources name the bus rather than hand a
// connection around, so their headers stay free of Qt; tests name the
// session bus where the computer's services would be on the system bus.

#include <cstdint>

namespace quenlo::platform {

enum class Bus : std::uint8_t { Session, System };

}  // namespace quenlo::platform
