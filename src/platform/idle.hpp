#pragma once
// How long the user has been still: the X screen saver extension's time
// since the last keyboard or pointer event of the display (nothing of what
// is typed is read), and whether logind says the session is locked. In a
// Wayland session the X server (XWayland) hears only the input of X
// programs, so the session's own idle service is asked first there.

#include <QString>
#include <chrono>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>

#include "base/env.hpp"
#include "platform/bus.hpp"

class QDBusConnection;

namespace quenlo::platform::idle {

// A connection of its own to the X display named by DISPLAY, for the one
// thread that asks it.
class Display {
  public:
    // An error when there is no X display or it lacks the extension.
    [[nodiscard]] static std::expected<Display, std::string> open();

    Display(Display&&) noexcept;
    Display& operator=(Display&&) noexcept;
    ~Display();

    // Seconds since the last input event; an error when the display cannot tell.
    [[nodiscard]] std::expected<double, std::string> idle_seconds();

    // Whether the X server has blanked the screen (its screen saver is on,
    // or display power management put the monitor to standby, suspend or
    // off): the display sleeps as far as this program can see.
    [[nodiscard]] std::expected<bool, std::string> blanked();

  private:
    struct Connection;
    explicit Display(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

// The monitor's state under display power management (the DPMS extension).
struct Dpms {
    bool enabled = false;
    std::uint16_t level = 0;  // 0 on, 1 standby, 2 suspend, 3 off
};

// Whether the screen counts as asleep: the screen saver is on, or power
// management is on and at standby, suspend or off; a server without the
// extension gives no Dpms.
[[nodiscard]] bool asleep(bool saver_on, std::optional<Dpms> dpms);

// logind's LockedHint of this program's session (or the user's display
// session); none when logind cannot tell. A blocking call with a short limit.
[[nodiscard]] std::optional<bool> session_locked(Bus bus = Bus::System);

// Whether the session is a Wayland one (WAYLAND_DISPLAY is set, or
// XDG_SESSION_TYPE says "wayland").
[[nodiscard]] bool wayland_session(const env::Environment& environment = env::process());

// What the session's idle services answered.
struct SessionAnswer {
    // Worst last: a late service is worse than one that answers garbage.
    enum class Trouble : std::uint8_t { None, Garbage, Late };
    std::optional<double> seconds;
    Trouble trouble = Trouble::None;  // of the services asked, when none told
};

// The session's own idle time in seconds: GNOME's Mutter idle monitor, else
// the screen saver service (KDE and others); none when neither answers
// within `limit_ms` or an answer is not a count. When Mutter's is late, the
// other is not asked. A blocking call.
[[nodiscard]] SessionAnswer ask_session(const QDBusConnection& bus, int limit_ms);
[[nodiscard]] std::optional<double> session_idle_seconds(const QDBusConnection& bus,
                                                         int limit_ms = 500);

// The idle time as this session best tells it, for the one thread that asks
// (the main thread among them, each frame): in a Wayland session its own
// service first, and the X display otherwise or when that service does not
// answer. A service that answers late is left alone for a while, so that it
// stalls the asker once, not at every ask; trouble with it is said once. The
// display is opened at the first ask and again after it went away.
class IdleTime {
  public:
    // `session_bus_address`: where the session's idle service is asked;
    // none for the session bus.
    explicit IdleTime(bool wayland = wayland_session(),
                      std::optional<QString> session_bus_address = std::nullopt);
    ~IdleTime();
    IdleTime(IdleTime&&) noexcept;
    IdleTime& operator=(IdleTime&&) noexcept;

    [[nodiscard]] std::expected<double, std::string> seconds();
    // The X display, opened when it can be; none when it cannot.
    [[nodiscard]] Display* display();

    // How long one ask of the session's service may take, and how long a
    // service that took longer is left alone.
    static constexpr int SESSION_LIMIT_MS = 200;
    static constexpr std::chrono::seconds LATE_PAUSE{30};

  private:
    [[nodiscard]] std::optional<double> session_seconds();

    bool wayland_ = false;
    std::optional<QString> address_;
    std::optional<Display> display_;
    std::chrono::steady_clock::time_point quiet_until_{};
    SessionAnswer::Trouble told_ = SessionAnswer::Trouble::None;
};

}  // namespace quenlo::platform::idle
