#include "modules/sensing/sampler.hpp"

#include <charconv>
#include <limits>
#include <system_error>

#include "base/text.hpp"

namespace quenlo::modules::sensing {

std::uint64_t now_secs() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since).count();
    return secs < 0 ? 0 : static_cast<std::uint64_t>(secs);
}

std::uint64_t minutes_from_env(std::string_view word, std::uint64_t fallback,
                               const env::Environment& environment) {
    constexpr std::uint64_t kMost = 1440;
    const auto value = env::var(word, environment);
    if (!value)
        return fallback;
    std::string_view text = base::trim(*value);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty())
        return fallback;
    std::uint64_t minutes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minutes);
    if (error != std::errc() || end != text.data() + text.size())
        return fallback;
    return minutes > kMost ? kMost : minutes;
}

void Flags::stop() {
    {
        std::lock_guard guard(lock_);
        stop_.store(true);
    }
    changed_.notify_all();
}

void Flags::wake() {
    {
        std::lock_guard guard(lock_);
        wake_.store(true);
    }
    changed_.notify_all();
}

void Flags::park_for(Duration most) {
    std::unique_lock guard(lock_);
    changed_.wait_for(guard, most, [&] { return stop_.load() || wake_.load(); });
}

void Flags::mark_finished() {
    {
        std::lock_guard guard(lock_);
        finished_ = true;
        if (let_go_)
            base::let_go_ended();
    }
    changed_.notify_all();
}

bool Flags::wait_finished_or_let_go(Duration most) {
    std::unique_lock guard(lock_);
    if (changed_.wait_for(guard, most, [&] { return finished_; }))
        return true;
    let_go_ = true;
    base::let_go_started();
    return false;
}

const Clocks& real_clocks() {
    static const Clocks clocks{
        [] { return std::chrono::steady_clock::now(); },
        [] { return std::chrono::system_clock::now(); },
        [](Flags& flags, Duration most) { flags.park_for(most); },
    };
    return clocks;
}

bool sleep_unless_stopped(Duration duration, Flags& flags, const Clocks& clocks) {
    const auto steady_deadline = clocks.steady() + duration;
    const auto wall_deadline = clocks.wall() + duration;
    while (!flags.stopped()) {
        if (flags.take_wake())
            return true;
        const auto steady_now = clocks.steady();
        if (steady_now >= steady_deadline)
            return true;
        // The steady clock stands still while the computer sleeps; the wall clock does not.
        if (clocks.wall() >= wall_deadline)
            return true;
        clocks.park(flags, std::min<Duration>(steady_deadline - steady_now, MAX_PARK));
    }
    return false;
}

namespace detail {

std::optional<std::jthread> start_thread(std::string_view name, std::function<void()> body) {
    try {
        return base::spawn(name, [body = std::move(body)](std::stop_token) { body(); });
    } catch (const std::system_error& error) {
        log::warn("could not start the {} watcher: {}", name, error.code().message());
        return std::nullopt;
    }
}

void finish(std::string_view name, Flags& flags, std::optional<std::jthread>& thread) {
    flags.stop();
    if (!thread || !thread->joinable())
        return;
    if (flags.wait_finished_or_let_go(JOIN_WAIT)) {
        thread->join();
    } else {
        log::warn("the {} watcher did not stop in time", name);
        thread->detach();
    }
}

}  // namespace detail

}  // namespace quenlo::modules::sensing
