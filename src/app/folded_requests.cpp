/*
 * Turns a request into a posted call guarded by one flag per kind, which drops repeats until that
 * call starts.
 */
#include "app/folded_requests.hpp"

#include <utility>

namespace quenlo::app::folded_requests {

Folded::Folded(std::function<void(Request)> act, Post post)
    : state_(std::make_shared<State>()), post_(std::move(post)) {
    state_->act = std::move(act);
}

void Folded::hear(Request request) {
    const auto index = static_cast<std::size_t>(request);
    if (index >= state_->waiting.size())
        return;
    if (state_->waiting[index]) {
        ++state_->folded;
        return;
    }
    state_->waiting[index] = true;
    // Holds the state weakly, so a call left over after the object is gone finds nothing and does
    // not act.
    post_([weak = std::weak_ptr(state_), request, index] {
        const auto state = weak.lock();
        if (!state)
            return;
        // Cleared first: a request heard while this one is acted on waits anew.
        state->waiting[index] = false;
        state->act(request);
    });
}

}  // namespace quenlo::app::folded_requests
