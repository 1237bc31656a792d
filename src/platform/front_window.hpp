#pragma once
// The window in front on an X11 desktop, as the window manager announces it
// (EWMH): the root's _NET_ACTIVE_WINDOW, and of a window its process
// (_NET_WM_PID), its class (WM_CLASS), the app ids toolkits write on it
// (_GTK_APPLICATION_ID, _KDE_NET_WM_DESKTOP_FILE), whether it is full screen
// (_NET_WM_STATE_FULLSCREEN) and whether it is a surface of the desktop
// itself (a dock, the desktop, a notification) rather than an app's window.
//
// Each thread asks through a connection of its own, opened at its first
// question and again after the server went away; the questions are quick
// round trips to the local X server.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quenlo::platform::front_window {

// A rectangle in the root window's coordinates (top-left origin, pixels).
struct Frame {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const Frame&, const Frame&) = default;
};

struct Window {
    std::uint32_t id = 0;
    std::optional<int> pid;
    std::string instance;              // WM_CLASS, its first text
    std::string wm_class;              // WM_CLASS, its second text
    std::vector<std::string> app_ids;  // as the toolkit wrote them, desktop ids
    bool full_screen = false;
    bool surface = false;  // a dock, desktop, notification, splash or tooltip window
};

// The window in front, none when no window manager tells one (or no X
// display can be reached).
[[nodiscard]] std::optional<Window> active();

// The managed windows (_NET_CLIENT_LIST) of a process that are not hidden,
// each with its frame on the root window.
[[nodiscard]] std::vector<std::pair<Window, Frame>> windows_of(int pid);

// The size of the root window, which spans every screen.
[[nodiscard]] std::optional<Frame> root();

// The process that owns a window (its _NET_WM_PID).
[[nodiscard]] std::optional<int> pid_of(std::uint32_t window);

}  // namespace quenlo::platform::front_window
