/*
 * Starts named workers and lets the process end even when one of them does not stop in time. A
 * Leash, shared by a worker and its owner, decides under its mutex which came first, finishing or
 * letting go, and so keeps the global count of let-go threads right. end_process reads that count
 * to choose the way out.
 */
#include "base/thread.hpp"

#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "base/text.hpp"

namespace quenlo::base {

namespace {
std::atomic<ThreadStartHook> start_hook{nullptr};
// Trivially destructible, so a let-go thread may count itself out during exit.
std::atomic<std::size_t> let_go{0};
// pthread_setname_np refuses a longer name. The prefix takes 7 bytes, which leaves 8 for the role.
constexpr std::size_t kNameBytes = 15;
}  // namespace

std::string thread_name(std::string_view role) {
    std::string name = "quenlo-";
    name += role;
    return std::string(utf8_prefix(name, kNameBytes));
}

void name_this_thread(std::string_view role) {
    pthread_setname_np(pthread_self(), thread_name(role).c_str());
}

void set_thread_start_hook(ThreadStartHook hook) {
    start_hook.store(hook);
}

std::jthread spawn(std::string_view role, std::function<void(std::stop_token)> body) {
    // The role is copied, since the caller's view may be gone when the thread runs.
    return std::jthread([name = std::string(role), body = std::move(body)](std::stop_token stop) {
        name_this_thread(name);
        if (auto hook = start_hook.load())
            hook();
        body(stop);
    });
}

void let_go_started() {
    let_go.fetch_add(1);
}

void let_go_ended() {
    let_go.fetch_sub(1);
}

std::size_t let_go_running() {
    return let_go.load();
}

// To be called once, as a second call after a release would count the thread out again. The Leash
// must outlive this call, even for a detached thread.
void Leash::finish() {
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
        if (released_) {
            let_go_ended();
        }
    }
    finished_changed_.notify_all();
}

bool Leash::join_within(std::jthread& thread, std::chrono::milliseconds most) {
    bool finished = false;
    {
        std::unique_lock lock(mutex_);
        finished = finished_changed_.wait_for(lock, most, [this] { return finished_; });
    }
    if (!finished) {
        // The lock is free again here, so the worker may finish just now; release checks once more
        // and then detaches without counting.
        release(thread);
        return false;
    }
    if (thread.joinable()) {
        thread.join();
    }
    return true;
}

void Leash::release(std::jthread& thread) {
    {
        const std::lock_guard lock(mutex_);
        if (!finished_ && !released_) {
            released_ = true;
            let_go_started();
        }
    }
    if (thread.joinable()) {
        thread.detach();
    }
}

void end_process(int status) {
    if (let_go_running() > 0) {
        std::fflush(nullptr);
        // Skips static destructors and atexit handlers, which is why the streams are flushed
        // first.
        std::quick_exit(status);
    }
    std::exit(status);
}

}  // namespace quenlo::base
