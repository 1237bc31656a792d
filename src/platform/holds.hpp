#pragma once
// What other programs hold on this desktop, as the services that keep the
// lists tell it: the inhibitors of logind (system bus) and of the GNOME
// session manager, and the games GameMode tunes the computer for. Blocking
// calls with a short time limit, for worker threads only; a service that is
// not running is never started by asking it.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/bus.hpp"

namespace quenlo::platform::holds {

inline constexpr std::chrono::milliseconds CALL_LIMIT{1000};

struct Inhibitor {
    bool idle = false;                    // it keeps the display (the session) from idling
    bool blocks = true;                   // logind: "block" rather than "delay"
    std::optional<int> pid;               // the process that took it (logind)
    std::optional<std::uint32_t> window;  // the window it was taken for (GNOME), an X id
    std::string app;                      // the app id it was taken under (GNOME)

    friend bool operator==(const Inhibitor&, const Inhibitor&) = default;
};

// logind's inhibitors (ListInhibitors); none when logind does not answer.
[[nodiscard]] std::optional<std::vector<Inhibitor>> logind(Bus bus = Bus::System);

// The GNOME session manager's inhibitors (GetInhibitors, then each one's app
// id, flags and window); none when the session manager does not run.
[[nodiscard]] std::optional<std::vector<Inhibitor>> session(Bus bus = Bus::Session);

// The processes GameMode holds as games (ListGames); none when GameMode does
// not run.
[[nodiscard]] std::optional<std::vector<int>> gamemode(Bus bus = Bus::Session);

}  // namespace quenlo::platform::holds
