#pragma once
// The program's start: on the main thread only, the command line, one copy
// per support folder, the log, the application without a taskbar entry, the
// core, and the event loop until the core quits.

namespace quenlo::app {

// Runs the application; gives the process's exit status.
int run(int argc, char** argv);

// Whether Qt will show the windows through its X11 platform for this
// QT_QPA_PLATFORM value (none: the default, X11 here).
[[nodiscard]] bool goes_through_xcb(const char* platform);

// Whether a QT_QPA_PLATFORM value sends Qt to Wayland rather than X11: one
// of the platforms it lists names Wayland ("wayland", "wayland-egl",
// "wayland;xcb") and the first is not xcb. The program's windows are X11
// tool windows, so it then chooses xcb itself.
[[nodiscard]] bool asks_for_wayland(const char* platform);

// Whether the calling thread is the process's main thread.
bool on_main_thread();

}  // namespace quenlo::app
