#pragma once
// Where the D-Bus session bus is, looked up the way libdbus does but without
// its autolaunch: with neither an address nor the user bus socket, libdbus
// would run dbus-launch on the X display and stall the start for seconds
// before every D-Bus part found out there is no bus.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/env.hpp"

namespace quenlo::session_bus {

enum class Found : std::uint8_t {
    Given,       // DBUS_SESSION_BUS_ADDRESS names it
    UserSocket,  // the user's bus socket, $XDG_RUNTIME_DIR/bus
    None,        // no bus: D-Bus connections fail at once
};

struct Lookup {
    Found found = Found::None;
    // The address to set before the first connection, when it changes.
    std::optional<std::string> address;
};

// What the environment gives; `is_socket` tells whether a path is a socket.
Lookup look_up(const env::Environment& environment,
               const std::function<bool(const std::filesystem::path&)>& is_socket);

// Looks the bus up in the process's environment and sets the address found
// (the user socket, or "disabled:" for none), so no D-Bus call autolaunches.
// Call before anything connects, while the program has one thread.
Found never_autolaunch();

}  // namespace quenlo::session_bus
