#include "platform/display_loss.hpp"

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "base/log.hpp"

namespace quenlo::platform::display_loss {

namespace {

enum class Verdict { Unknown, Whole, Lost };

// Set while the connection lives; read by the exit handler, on whichever
// thread called exit.
std::atomic<xcb_connection_t*> watched{nullptr};

// Guards the verdict and the hook; held only to look, never while the hook runs.
std::mutex lock;
Verdict verdict = Verdict::Unknown;
std::shared_ptr<const std::function<void()>> hook;
// Set once the hook has returned: the second exit entry then has nothing to do.
std::atomic<bool> hook_done{false};

// Whether the connection is broken, looked at once (and said once).
Verdict judged() {
    std::lock_guard held(lock);
    if (verdict != Verdict::Unknown)
        return verdict;
    xcb_connection_t* connection = watched.exchange(nullptr);
    if (connection == nullptr)
        return Verdict::Unknown;
    if (xcb_connection_has_error(connection) == 0) {
        // Xlib may have met the end first, on another connection: a request
        // shows whether this one still reaches the server.
        xcb_discard_reply(connection, xcb_get_input_focus(connection).sequence);
        (void)xcb_flush(connection);
    }
    verdict = xcb_connection_has_error(connection) != 0 ? Verdict::Lost : Verdict::Whole;
    if (verdict == Verdict::Lost)
        log::warned("the connection to the X server broke (the server went away); Quenlo ends");
    return verdict;
}

void at_exit() {
    if (judged() != Verdict::Lost || hook_done.load())
        return;
    std::shared_ptr<const std::function<void()>> taken;
    {
        std::lock_guard held(lock);
        taken = hook;
    }
    if (taken && *taken)
        (*taken)();
    hook_done.store(true);
}

}  // namespace

void watch(xcb_connection_t* connection) {
    static std::once_flag registered;
    // Twice: a thread that exits takes one entry and may wait in the hook
    // for the main thread; should the main thread exit meanwhile, it takes
    // the other and can do the hook's work itself.
    std::call_once(registered, [] {
        std::atexit(&at_exit);
        std::atexit(&at_exit);
    });
    {
        std::lock_guard held(lock);
        verdict = Verdict::Unknown;
    }
    watched.store(connection);
}

bool lost() {
    return judged() == Verdict::Lost;
}

void on_loss(std::function<void()> given) {
    std::lock_guard held(lock);
    hook = given ? std::make_shared<const std::function<void()>>(std::move(given)) : nullptr;
}

void forget() {
    watched.store(nullptr);
    std::lock_guard held(lock);
    hook.reset();
}

}  // namespace quenlo::platform::display_loss
