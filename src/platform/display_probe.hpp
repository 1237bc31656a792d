#pragma once
// Whether an X display answers, asked before Qt starts: Qt aborts when its
// X11 platform cannot connect, which would pass for a crash. Keeps xcb out of
// the caller.

namespace quenlo::platform::display_probe {

// Whether the X server named `name` (a DISPLAY value) accepts a connection.
// The connection is closed again at once.
[[nodiscard]] bool answers(const char* name);

}  // namespace quenlo::platform::display_probe
