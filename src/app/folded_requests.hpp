#pragma once
// The requests of later starts and of the desktop, as the running copy acts
// on them: any program of the user's may ask again and again, so a request
// that repeats one still waiting to be acted on is dropped before anything
// is done for it. Each request is acted on once the event loop comes back
// to it, and one request of each kind waits at most. Main thread only.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/application_bus.hpp"

namespace quenlo::app::folded_requests {

using Request = platform::application_bus::Request;

class Folded {
  public:
    // Runs a call later on the main thread, once.
    using Post = std::function<void(std::function<void()>)>;

    Folded(std::function<void(Request)> act, Post post);

    // Acts on `request` later, unless the same request waits already.
    void hear(Request request);

    // How many requests were dropped as repeats so far.
    [[nodiscard]] std::size_t folded() const { return state_->folded; }

  private:
    // Shared with the posted calls, which may run after the object is gone.
    struct State {
        std::function<void(Request)> act;
        std::array<bool, 3> waiting{};
        std::size_t folded = 0;
    };
    std::shared_ptr<State> state_;
    Post post_;
};

}  // namespace quenlo::app::folded_requests
