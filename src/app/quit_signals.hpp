#pragma once
// SIGTERM and SIGINT (a logout, Ctrl-C) become a call on the main thread's
// event loop, so that the app quits through its own quit. The handler only
// writes one byte to a pipe; a socket notifier reads it on the main thread.
// A signal that comes before the event loop runs waits in the pipe.

#include <functional>

namespace quenlo::app::quit_signals {

// Installs the handlers, once per process; false when the pipe or the
// handlers cannot be made. Needs nothing else, so it can come first.
bool catch_now();

// Runs `then` on the main thread for every signal caught (those caught
// before included) once the event loop runs. Needs a Qt application object,
// which owns the notifier (and is called again for a new one); false when
// there is none or `catch_now` failed. A later call replaces `then`.
bool deliver_to(std::function<void()> then);

}  // namespace quenlo::app::quit_signals
