#pragma once
// Samplers: one named background thread per sensed source. It waits a first
// delay, then takes a reading each turn and sends it, stamped with the wall
// clock, over a channel that the owning module drains in `poll` without
// blocking. The sleep between turns ends early when the owner stops or wakes
// the sampler, and when the wall clock passes the planned wake-up (the
// computer slept); it is parked in slices of at most 15 s, so an idle sampler
// wakes at most four times a minute. A `Watcher` keeps one running only while
// its module wants readings (while it is on), so an unused source costs no
// thread.
//
// Dropping a sampler stops its thread and joins it, waiting at most
// `JOIN_WAIT`; a step still busy after that is left to end on its own. So the
// thread owns all it uses (the flags and channel shared, the step and clocks
// moved in) and a step owns what it uses (captured by value or shared), never
// a reference into its module. A thread let go counts as such until it has
// dropped what it owns, and the process ends through `base::end_process`,
// which skips the static destructors while one runs.
//
// No sampler runs in safe boot: `spawn` and `every` then give none.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "base/channel.hpp"
#include "base/env.hpp"
#include "base/log.hpp"
#include "base/safe_boot.hpp"
#include "base/thread.hpp"

namespace quenlo::modules::sensing {

using Duration = std::chrono::nanoseconds;

// The longest single park of a sampler thread.
inline constexpr Duration MAX_PARK = std::chrono::seconds(15);

// How long dropping a sampler waits for its thread to end.
inline constexpr Duration JOIN_WAIT = std::chrono::milliseconds(500);

// One reading and when it was sent (whole seconds since 1970, 0 before).
template <class T>
struct Stamped {
    T value;
    std::uint64_t at = 0;
};

// Whole seconds since 1970-01-01 00:00 UTC; 0 when the clock reads earlier.
std::uint64_t now_secs();

// Minutes from the switch "QUENLO_" + `word`: trimmed, an unsigned decimal
// number with at most one leading "+", at most 1440; anything else (unset,
// empty, "-5", "5m", "1e3", too large for 64 bits) gives `fallback`.
std::uint64_t minutes_from_env(std::string_view word, std::uint64_t fallback,
                               const env::Environment& environment = env::process());

// The flags shared by a sampler and its thread, and the park they wake.
class Flags {
  public:
    void stop();
    void wake();
    bool stopped() const { return stop_.load(); }
    // Clears the wake flag and says whether it was set.
    bool take_wake() { return wake_.exchange(false); }
    // Parks the calling thread for up to `most`; a stop or wake ends it early.
    void park_for(Duration most);

    // The thread's own end, so that the owner can wait for it with a bound.
    void mark_finished();
    // True when the thread finished within `most`; else it is let go
    // (`base::let_go_started`) and counts itself out when it finishes.
    bool wait_finished_or_let_go(Duration most);

  private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> wake_{false};
    std::mutex lock_;
    std::condition_variable changed_;
    bool finished_ = false;
    bool let_go_ = false;
};

// The clocks a sleep reads, replaceable in tests.
struct Clocks {
    std::function<std::chrono::steady_clock::time_point()> steady;
    std::function<std::chrono::system_clock::time_point()> wall;
    std::function<void(Flags&, Duration)> park;
};
const Clocks& real_clocks();

// True when it is time for a turn (the duration passed on either clock, or a
// wake), false when the sampler was stopped.
bool sleep_unless_stopped(Duration duration, Flags& flags, const Clocks& clocks = real_clocks());

namespace detail {
// Starts the thread; none (after the warning "could not start the {} watcher: {}")
// when the system refuses.
std::optional<std::jthread> start_thread(std::string_view name, std::function<void()> body);
// Stops, wakes and joins within JOIN_WAIT, else lets the thread go.
void finish(std::string_view name, Flags& flags, std::optional<std::jthread>& thread);
}  // namespace detail

template <class T>
class Sampler {
  public:
    // The step runs on the sampler thread once per turn and gives an optional
    // reading and the delay before the next turn; it may keep state.
    using Step = std::function<std::pair<std::optional<T>, Duration>()>;

    // None in safe boot.
    static std::optional<Sampler> spawn(std::string_view name, Duration first, Step step,
                                        const Clocks& clocks = real_clocks()) {
        if (safe_boot::enabled())
            return std::nullopt;
        return Sampler(name, first, std::move(step), clocks);
    }

    // `spawn` with a step that calls the probe and always asks for `period` next.
    static std::optional<Sampler> every(std::string_view name, Duration first, Duration period,
                                        std::function<std::optional<T>()> probe) {
        return spawn(name, first, [probe = std::move(probe), period] {
            return std::pair<std::optional<T>, Duration>(probe(), period);
        });
    }

    // A sampler without a thread, fed through the sender it comes with: for
    // tests that script what a module drains.
    static std::pair<Sampler, base::Sender<Stamped<T>>> fed(std::string_view name) {
        auto [sender, receiver] = base::channel<Stamped<T>>();
        Sampler sampler;
        sampler.name_ = name;
        sampler.flags_ = std::make_shared<Flags>();
        sampler.receiver_ = std::move(receiver);
        return {std::move(sampler), std::move(sender)};
    }

    Sampler(Sampler&&) noexcept = default;
    Sampler& operator=(Sampler&& other) noexcept {
        if (this != &other) {
            close();
            name_ = std::move(other.name_);
            flags_ = std::move(other.flags_);
            receiver_ = std::move(other.receiver_);
            thread_ = std::move(other.thread_);
        }
        return *this;
    }
    Sampler(const Sampler&) = delete;
    Sampler& operator=(const Sampler&) = delete;
    ~Sampler() { close(); }

    // The oldest reading not yet taken, or none; never blocks.
    std::optional<Stamped<T>> try_recv() { return receiver_.try_recv(); }

    // Calls `take` with every waiting reading, oldest first; gives how many.
    template <class F>
    std::size_t drain(F&& take) {
        return receiver_.drain(std::forward<F>(take));
    }

    // The newest waiting reading, dropping older ones.
    std::optional<Stamped<T>> latest() {
        std::optional<Stamped<T>> newest;
        while (auto reading = receiver_.try_recv())
            newest = std::move(reading);
        return newest;
    }

    // Ends the current sleep at once, so a turn runs now.
    void wake() {
        if (flags_)
            flags_->wake();
    }

    // A wake for another thread to call (a change event, say); it does
    // nothing once the sampler is gone.
    std::function<void()> waker() const {
        return [flags = std::weak_ptr<Flags>(flags_)] {
            if (const auto alive = flags.lock())
                alive->wake();
        };
    }

    // Whether the thread could be started.
    bool running() const { return thread_.has_value(); }

  private:
    Sampler() = default;
    Sampler(std::string_view name, Duration first, Step step, const Clocks& clocks)
        : name_(name), flags_(std::make_shared<Flags>()) {
        auto [sender, receiver] = base::channel<Stamped<T>>();
        receiver_ = std::move(receiver);
        thread_ = detail::start_thread(
            name_, [flags = flags_, sender = std::move(sender), step = std::move(step), first,
                    clocks = Clocks(clocks)]() mutable {
                Duration delay = first;
                while (sleep_unless_stopped(delay, *flags, clocks)) {
                    auto [reading, next] = step();
                    delay = next;
                    if (reading && !sender.send(Stamped<T>{std::move(*reading), now_secs()}))
                        break;
                    if (flags->stopped())
                        break;
                }
                // Dropped before the thread counts itself out: once it has, the
                // process may be exiting.
                step = nullptr;
                sender = {};
                clocks = {};
                flags->mark_finished();
            });
    }

    void close() {
        if (!flags_)
            return;
        receiver_.close();
        detail::finish(name_, *flags_, thread_);
        flags_.reset();
    }

    std::string name_;
    std::shared_ptr<Flags> flags_;
    base::Receiver<Stamped<T>> receiver_;
    std::optional<std::jthread> thread_;
};

// A sampler started and stopped on demand: the owner asks for readings with
// `want` and drops them with `stop`; the starter gives none when no sampler
// may run (safe boot).
template <class T>
class Watcher {
  public:
    using Starter = std::function<std::optional<Sampler<T>>()>;

    explicit Watcher(Starter starter) : starter_(std::move(starter)) {}

    // Starts a sampler when none runs; gives the running one, if any.
    Sampler<T>* want() {
        if (!sampler_ && starter_)
            sampler_ = starter_();
        return sampler_ ? &*sampler_ : nullptr;
    }

    void stop() { sampler_.reset(); }

    Sampler<T>* running() { return sampler_ ? &*sampler_ : nullptr; }

    // While `on`, starts the sampler when none runs and hands every waiting
    // reading to `take`, oldest first; while off, drops the sampler. Gives
    // how many readings were taken.
    template <class F>
    std::size_t drain_while(bool on, F&& take) {
        if (!on) {
            stop();
            return 0;
        }
        Sampler<T>* sampler = want();
        return sampler ? sampler->drain(std::forward<F>(take)) : 0;
    }

  private:
    Starter starter_;
    std::optional<Sampler<T>> sampler_;
};

}  // namespace quenlo::modules::sensing
