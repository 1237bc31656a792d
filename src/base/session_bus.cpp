/*
 * Settles which address D-Bus clients in this process will find in the environment. look_up tries
 * its sources in a fixed order (a given address, the runtime folder's socket, none) and changes
 * nothing itself, so it can run on made-up facts. never_autolaunch feeds it the real environment
 * and file system, then stores the address if there is a new one.
 */
#include "base/session_bus.hpp"

#include <cstdlib>
#include <system_error>

namespace quenlo::session_bus {
namespace {

// A value inside a D-Bus address: bytes outside the plain set are %-escaped.
std::string escaped(const std::string& value) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (const char c : value) {
        // Unsigned, because a negative char would index outside hex after the shift. A space,
        // 0x20, becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= 'A' && byte <= 'Z') || c == '-' || c == '_' || c == '/' ||
                           c == '.' || c == '*';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out;
}

}  // namespace

Lookup look_up(const env::Environment& environment,
               const std::function<bool(const std::filesystem::path&)>& is_socket) {
    // Set but empty counts as unset. A given address is not looked into, only left in place.
    if (const auto given = environment("DBUS_SESSION_BUS_ADDRESS"); given && !given->empty()) {
        return {Found::Given, std::nullopt};
    }
    // libdbus reads only an absolute runtime folder too.
    if (const auto runtime = environment("XDG_RUNTIME_DIR");
        runtime && !runtime->empty() && runtime->front() == '/') {
        const std::filesystem::path socket = std::filesystem::path(*runtime) / "bus";
        if (is_socket(socket)) {
            return {Found::UserSocket, "unix:path=" + escaped(socket.string())};
        }
    }
    // libdbus's own word for "there is no session bus".
    return {Found::None, std::string("disabled:")};
}

Found never_autolaunch() {
    const Lookup found = look_up(env::process(), [](const std::filesystem::path& path) {
        // With an error_code a path that cannot be examined gives false instead of throwing.
        std::error_code error;
        return std::filesystem::is_socket(path, error);
    });
    if (found.address) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", found.address->c_str(), 1);
    }
    return found.found;
}

}  // namespace quenlo::session_bus
