#pragma once
// A named thread left to end on its own: the brain never joins its workers,
// it forgets a piece of work by dropping its receiver.

#include <functional>
#include <string_view>
#include <system_error>

#include "base/log.hpp"
#include "base/thread.hpp"

namespace quenlo::modules::brain {

// Starts `body` on the thread "quenlo-{role}"; false when no thread can start.
inline bool detached(std::string_view role, std::function<void()> body) {
    try {
        std::jthread thread =
            base::spawn(role, [body = std::move(body)](std::stop_token) { body(); });
        thread.detach();
        return true;
    } catch (const std::system_error& error) {
        log::warn("could not start the {} thread: {}", role, error.what());
        return false;
    }
}

}  // namespace quenlo::modules::brain
