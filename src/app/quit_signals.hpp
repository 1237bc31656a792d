#pragma once
// SIGTERM and SIGINT (a logout, Ctrl-C) become a call on the main thread's
// event loop, so that the app quits through its own quit. The handler only
// writes one byte to a pipe; a socket notifier reads it on the main thread.

#include <functional>

namespace quenlo::app::quit_signals {

// Installs the handlers once per process; `then` runs on the main thread for
// every signal received. Needs a Qt application object. False when the pipe
// or the handlers cannot be made.
bool install(std::function<void()> then);

}  // namespace quenlo::app::quit_signals
