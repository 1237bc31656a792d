#pragma once
// The end of the X server said in the log, and what is unsaved saved. When
// the server goes away (it crashed, the session ended under the program),
// Qt, and Xlib before it, end the process at once with exit(1), on
// whichever thread met the broken connection: no quit runs and nothing
// else would tell why the program ended, or keep what the user typed since
// the last save.

#include <functional>

struct xcb_connection_t;

namespace quenlo::platform::display_loss {

// Watches the application's connection to the X server: should the process
// exit while the connection is broken, one warning says so and the hook
// set last is run. Main thread, once the application is made.
void watch(xcb_connection_t* connection);

// What runs once as the process exits for the X server's loss, on the
// thread that exits, and never on an exit with the connection whole. Two
// threads exiting together may both run it (the second while the first is
// in it), so it must do its work once. Main thread, before `watch` or while watching.
void on_loss(std::function<void()> hook);

// Whether the watched connection is broken, judged once (and said once, as
// the exit would); false while nothing is watched. For an exit's work that
// must come before the exit handlers, on any thread.
[[nodiscard]] bool lost();

// Stops watching and drops the hook, before the application (and its
// connection) goes.
void forget();

}  // namespace quenlo::platform::display_loss
