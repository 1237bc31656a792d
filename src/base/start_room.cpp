/*
 * Finds out at start whether the process has enough address space and threads, and reports a
 * shortage as a sentence instead of throwing or exiting. The address-space check compares the soft
 * limit with a fixed minimum. The thread check is a real trial: it starts the threads, holds them
 * at a shared gate, then opens it and joins them all.
 */
#include "base/start_room.hpp"

#include <fmt/format.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

#include <cerrno>
#include <vector>

#include "base/files.hpp"

namespace quenlo::base {

namespace {

// What the probing threads wait on: none ends before every one has started,
// so they all stand at once, as the program's threads will.
struct Gate {
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t opened = PTHREAD_COND_INITIALIZER;
    bool open = false;
};

void* wait_at(void* argument) {
    auto* gate = static_cast<Gate*>(argument);
    pthread_mutex_lock(&gate->mutex);
    // A loop, since a wait may wake for no reason; a thread that arrives after the opening skips
    // it.
    while (!gate->open)
        pthread_cond_wait(&gate->opened, &gate->mutex);
    pthread_mutex_unlock(&gate->mutex);
    return nullptr;
}

}  // namespace

std::size_t threads_needed(unsigned cores) {
    // A core count of 0 (unknown) counts as one: 0 gives 17 threads, 15 give 31.
    return OWN_THREADS + (cores == 0 ? 1 : cores);
}

std::optional<std::uint64_t> address_space_limit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

std::expected<void, std::string> make_room_for_memory(std::optional<std::uint64_t> limit) {
    if (!limit)
        return {};
    (void)::mallopt(M_ARENA_MAX, LIMITED_ARENAS);
    // A limit of exactly 1024 MiB passes.
    if (*limit < MIN_ADDRESS_SPACE) {
        return std::unexpected(
            fmt::format("only {} MiB of address space may be used (ulimit -v); Quenlo needs at "
                        "least {} MiB",
                        *limit / MIB, MIN_ADDRESS_SPACE / MIB));
    }
    return {};
}

std::expected<void, std::string> try_threads(std::size_t count) {
    Gate gate;
    std::vector<pthread_t> started;
    // Reserved up front, so push_back cannot throw while threads stand at the gate.
    started.reserve(count);
    int failure = 0;
    while (started.size() < count) {
        pthread_t thread{};
        // The default attributes: the stack each of the program's threads gets.
        failure = pthread_create(&thread, nullptr, &wait_at, &gate);
        if (failure != 0)
            break;
        started.push_back(thread);
    }
    // Done after a failure too: the threads already started use the gate on this stack frame, so
    // they must be released and joined before it goes.
    pthread_mutex_lock(&gate.mutex);
    gate.open = true;
    pthread_cond_broadcast(&gate.opened);
    pthread_mutex_unlock(&gate.mutex);
    for (const pthread_t thread : started)
        pthread_join(thread, nullptr);
    if (failure != 0) {
        return std::unexpected(fmt::format("only {} threads could be started ({}); Quenlo needs {}",
                                           started.size(), reason_of_errno(failure), count));
    }
    return {};
}

}  // namespace quenlo::base
