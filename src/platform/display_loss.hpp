#pragma once
// The end of the X server said in the log. When the server goes away (it
// crashed, the session ended under the program), Qt, and Xlib before it,
// end the process at once with exit(1): no quit runs and nothing else
// would tell why the program ended.

struct xcb_connection_t;

namespace quenlo::platform::display_loss {

// Watches the application's connection to the X server: should the process
// exit while the connection is broken, one warning says so. Main thread,
// once the application is made.
void watch(xcb_connection_t* connection);

// Stops watching, before the application (and its connection) goes.
void forget();

}  // namespace quenlo::platform::display_loss
