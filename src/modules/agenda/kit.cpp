/*
 * Carries the parts of the reader thread that do not depend on the list type: whether a store may
 * be looked at, and how the thread starts, waits between passes and ends. `run` asks `next` for a
 * command after a pass and leaves its loop on none, which follows from the stop flag that `finish`
 * raises in `Shared`.
 */
#include "modules/agenda/kit.hpp"

#include <system_error>

#include "base/log.hpp"
#include "base/safe_boot.hpp"
#include "base/thread.hpp"

namespace quenlo::modules::agenda::kit {

bool has_usage(Entity entity) {
    (void)entity;  // both entities follow the same switches on Linux
    return !safe_boot::enabled() && !safe_boot::quiet();
}

access::Access access_of(platform::calendar::Status status) {
    switch (status) {
        case platform::calendar::Status::Full:
            return access::Access::Granted;
        case platform::calendar::Status::Refused:
            return access::Access::Denied;
        case platform::calendar::Status::Unavailable:
            break;
    }
    // `Unavailable` breaks out to here, so a status outside the three named also reads as
    // unavailable.
    return access::Access::Unavailable;
}

namespace detail {

std::optional<Command> next(base::Receiver<Command>& commands, Shared& shared,
                            platform::calendar::Store* store, std::chrono::nanoseconds period) {
    const auto steady_deadline = std::chrono::steady_clock::now() + period;
    const auto wall_deadline = std::chrono::system_clock::now() + period;
    while (!shared.flags.stopped()) {
        // Cleared before looking, so a command sent meanwhile rings again.
        shared.bell.clear();
        if (auto command = commands.try_recv())
            return command;
        const auto now = std::chrono::steady_clock::now();
        if (now >= steady_deadline || std::chrono::system_clock::now() >= wall_deadline)
            return command::Read{};
        // Slices of at most `MAX_PARK` bring the loop back to the wall clock, which one long wait
        // on the steady clock would check too late.
        const auto slice =
            std::min<std::chrono::nanoseconds>(steady_deadline - now, sensing::MAX_PARK);
        if (store) {
            store->wait(shared.bell, slice);
        } else {
            shared.bell.wait_for(slice);
        }
    }
    return std::nullopt;
}

std::optional<std::jthread> start(std::string_view name, std::function<void()> body) {
    try {
        return base::spawn(name, [body = std::move(body)](std::stop_token) { body(); });
    } catch (const std::system_error& error) {
        log::warn("could not start the {} reader: {}", name, error.code().message());
        return std::nullopt;
    }
}

void finish(std::string_view name, Shared& shared, std::optional<std::jthread>& thread) {
    // The flag goes up before the bell, so a reader woken by it finds the stop.
    shared.flags.stop();
    shared.bell.ring();
    if (!thread || !thread->joinable())
        return;
    if (shared.flags.wait_finished_or_let_go(sensing::JOIN_WAIT)) {
        thread->join();
    } else {
        log::warn("the {} reader did not stop in time", name);
        // Without this the `jthread` destructor would join and block; the thread's body holds its
        // own share of `Shared`, which therefore stays valid.
        thread->detach();
    }
}

}  // namespace detail

}  // namespace quenlo::modules::agenda::kit
