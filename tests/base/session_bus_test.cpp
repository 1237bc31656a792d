/*
 * Runs look_up over a table of environments and compares both how the bus was found and which
 * address comes back. The environment and the socket check are passed in, so the result does not
 * depend on the machine that runs the test.
 */
#include "base/session_bus.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quenlo::session_bus {
namespace {

TEST(SessionBus, IsFoundWithoutEverAutolaunching) {
    struct Case {
        const char* name;
        std::map<std::string, std::string, std::less<>> variables;
        bool socket;
        Found found;
        // No value goes with an address that was already given. When no bus is found the address
        // is "disabled:" and not empty, so that libdbus has an address to fail on and does not
        // autolaunch.
        std::optional<std::string> address;
    };
    const std::vector<Case> cases = {
        {"an address given is kept",
         {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/tmp/b"}, {"XDG_RUNTIME_DIR", "/run/user/7"}},
         true,
         Found::Given,
         std::nullopt},
        {"the user socket",
         {{"XDG_RUNTIME_DIR", "/run/user/7"}},
         true,
         Found::UserSocket,
         "unix:path=/run/user/7/bus"},
        {"an empty address counts as none",
         {{"DBUS_SESSION_BUS_ADDRESS", ""}, {"XDG_RUNTIME_DIR", "/run/user/7"}},
         true,
         Found::UserSocket,
         "unix:path=/run/user/7/bus"},
        {"a runtime folder with odd bytes is escaped",
         {{"XDG_RUNTIME_DIR", "/tmp/a b,c"}},
         true,
         Found::UserSocket,
         "unix:path=/tmp/a%20b%2cc/bus"},
        {"no socket there", {{"XDG_RUNTIME_DIR", "/run/user/7"}}, false, Found::None, "disabled:"},
        {"a relative runtime folder is ignored",
         {{"XDG_RUNTIME_DIR", "run"}},
         true,
         Found::None,
         "disabled:"},
        {"nothing at all (where libdbus would run dbus-launch)",
         {},
         true,
         Found::None,
         "disabled:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The probe ignores the path it is asked about and answers as the case says. With the
        // relative folder it answers true, so that case can only end in None because of the path
        // itself.
        const Lookup got = look_up(env::fixed(c.variables),
                                   [&](const std::filesystem::path&) { return c.socket; });
        EXPECT_EQ(got.found, c.found);
        EXPECT_EQ(got.address, c.address);
    }
}

}  // namespace
}  // namespace quenlo::session_bus
