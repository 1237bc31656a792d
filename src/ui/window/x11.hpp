#pragma once
// The X11 pieces Qt does not offer: desktop hints (EWMH), the input shape
// that lets clicks pass through a window, and restacking. Each does nothing
// off X11 (the offscreen platform, Wayland without XWayland).

#include <vector>

class QWindow;

namespace quenlo::ui::x11 {

// Whether the application talks to an X server.
[[nodiscard]] bool available();

// Sticky on every workspace, no taskbar or pager entry, above the others:
// the _NET_WM_STATE and _NET_WM_DESKTOP hints, set on the unmapped window
// and asked of the window manager once it is mapped.
void dress(QWindow& window);

// A rectangle of the window, in its own device-independent pixels (top-left
// origin).
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

// Limits where the window takes the pointer to these rectangles; empty:
// nowhere, every click reaches the window below. The drawn image is not
// clipped.
void set_input_region(QWindow& window, const std::vector<Box>& boxes);

// Whether another program is dragging something now: it owns the drag
// selection and the first mouse button is down.
[[nodiscard]] bool foreign_drag();

// Puts the window above all its siblings.
void raise(QWindow& window);

}  // namespace quenlo::ui::x11
