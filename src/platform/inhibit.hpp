#pragma once
// Keeping the computer awake on a Linux desktop: the display is held through
// the session's screen saver (org.freedesktop.ScreenSaver.Inhibit, else the
// GNOME session manager's idle inhibitor), the system through logind
// (Inhibit "idle:sleep", a file descriptor held open). Blocking calls with a
// short time limit: for worker threads only.

#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bus.hpp"

namespace quenlo::platform::inhibit {

inline constexpr std::chrono::milliseconds CALL_LIMIT{3000};

// What one hold is made of; any part may be missing.
struct Hold {
    std::optional<std::uint32_t> screensaver;  // the screen saver's cookie
    std::optional<std::uint32_t> session;      // the GNOME session manager's cookie
    int logind = -1;                           // the inhibitor's file descriptor
    // The unique bus name of the service that gave the display part: its
    // inhibitions end with that connection.
    std::string display_owner;

    [[nodiscard]] bool empty() const { return !screensaver && !session && logind < 0; }
    [[nodiscard]] bool display() const { return screensaver || session; }
    [[nodiscard]] bool system() const { return logind >= 0; }
};

// Where the screen saver and the session live, and where logind does.
struct Buses {
    Bus session = Bus::Session;
    Bus system = Bus::System;
};

// Takes a hold with `app` and `why` as the names the desktop shows. It counts
// when the display or the system part was taken; otherwise the error tells
// what each refused.
[[nodiscard]] std::expected<Hold, std::string> take(std::string_view app, std::string_view why,
                                                    Buses buses = {});

// Takes the display part again when the service that gave it has left the
// bus or been replaced (a restarted screen saver forgets what it held): true
// when it was taken anew, false when it still stands; the error when the
// display cannot be held now (the part is then dropped from the hold).
[[nodiscard]] std::expected<bool, std::string> renew(Hold& hold, std::string_view app,
                                                     std::string_view why, Buses buses = {});

// Lets every part of the hold go. A display part the desktop would not take
// back stays in the hold and makes the error; a part whose service is gone
// (and its inhibitors with it) counts as let go.
[[nodiscard]] std::expected<void, std::string> give_back(Hold& hold, Buses buses = {});

}  // namespace quenlo::platform::inhibit
