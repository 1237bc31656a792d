#include "platform/display_loss.hpp"

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "base/log.hpp"

namespace quenlo::platform::display_loss {

namespace {

// Set while the connection lives; read by the exit handler, on whichever
// thread called exit.
std::atomic<xcb_connection_t*> watched{nullptr};

void at_exit() {
    xcb_connection_t* connection = watched.exchange(nullptr);
    if (connection == nullptr)
        return;
    if (xcb_connection_has_error(connection) == 0) {
        // Xlib may have met the end first, on another connection: a request
        // shows whether this one still reaches the server.
        xcb_discard_reply(connection, xcb_get_input_focus(connection).sequence);
        (void)xcb_flush(connection);
    }
    if (xcb_connection_has_error(connection) != 0)
        log::warned("the connection to the X server broke (the server went away); Quenlo ends");
}

}  // namespace

void watch(xcb_connection_t* connection) {
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(&at_exit); });
    watched.store(connection);
}

void forget() {
    watched.store(nullptr);
}

}  // namespace quenlo::platform::display_loss
