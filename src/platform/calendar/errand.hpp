#pragma once
// One call to one calendar, made on a worker thread of its own with a
// cancellable, so that the store's reader thread keeps its GLib context
// running (change notices, calendars still opening) and waits for several
// calendars at once, each for a time of its own. A calendar that does not
// answer in its time has its call cancelled and is not waited for any more.
// Inside the EDS store only.

#include <gio/gio.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <thread>

#include "base/thread.hpp"

namespace quenlo::platform::calendar::eds {

using Clock = std::chrono::steady_clock;

class Errand {
  public:
    // Starts `body` at once; it gets the errand's cancellable, which is
    // cancelled when the errand is given up. `context` is woken when it ends.
    Errand(GMainContext* context, Clock::time_point deadline,
           std::function<void(GCancellable*)> body);
    Errand(const Errand&) = delete;
    Errand& operator=(const Errand&) = delete;
    // A call still running is cancelled and let go: what it writes is its
    // own and nobody reads it.
    ~Errand();

    // Whether `body` has returned; what it wrote may be read once it has.
    [[nodiscard]] bool done() const;
    // Whether it was given up before it returned.
    [[nodiscard]] bool given_up() const { return given_up_; }
    [[nodiscard]] Clock::time_point deadline() const { return deadline_; }
    // Cancels the call and stops waiting for it.
    void give_up();

  private:
    struct Shared {
        base::Leash leash;
        std::atomic<bool> done{false};
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    GCancellable* cancellable_;
    Clock::time_point deadline_;
    bool given_up_ = false;
    std::jthread thread_;
};

// Runs `context` until `done()` holds or `until` comes; true when done.
bool run_until(GMainContext* context, Clock::time_point until, const std::function<bool()>& done);

// Runs `context` until every errand is done or given up, giving up each one
// whose deadline came first; those given up then have a short while, all
// together, to end.
void await(GMainContext* context, std::span<Errand* const> errands);

}  // namespace quenlo::platform::calendar::eds
