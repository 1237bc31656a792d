/*
 * A flag that threads ring, clear and wait on, with an optional hook for a waiter that sleeps
 * elsewhere than on the condition variable.
 */
#include "platform/calendar/store.hpp"

namespace quenlo::platform::calendar {

void Bell::ring() {
    {
        std::lock_guard guard(lock_);
        rung_ = true;
        // Called under lock_, so the hook cannot run once while_waiting has cleared hook_ and
        // returned.
        if (hook_)
            (*hook_)();
    }
    rang_.notify_all();
}

void Bell::clear() {
    std::lock_guard guard(lock_);
    rung_ = false;
}

bool Bell::rung() const {
    std::lock_guard guard(lock_);
    return rung_;
}

void Bell::wait_for(std::chrono::nanoseconds most) {
    std::unique_lock guard(lock_);
    rang_.wait_for(guard, most, [&] { return rung_; });
}

void Bell::while_waiting(const std::function<void()>& hook, const std::function<void()>& body) {
    {
        std::lock_guard guard(lock_);
        if (rung_)
            return;
        hook_ = &hook;
    }
    body();
    std::lock_guard guard(lock_);
    hook_ = nullptr;
}

}  // namespace quenlo::platform::calendar
