#pragma once
// Named worker threads: every thread the program starts is "quenlo-" and its
// role, cut to the 15 bytes Linux keeps (never inside a UTF-8 sequence).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

namespace quenlo::base {

// "quenlo-" + role, cut to at most 15 bytes on a character boundary.
std::string thread_name(std::string_view role);

// Names the calling thread.
void name_this_thread(std::string_view role);

// Runs once at the start of every thread made by `spawn`, before its body
// (the log installs its alternate signal stack here). Set once at start-up,
// before any worker exists.
using ThreadStartHook = void (*)();
void set_thread_start_hook(ThreadStartHook hook);

// Starts a named thread running `body(stop_token)`; the jthread asks it to
// stop and joins when dropped.
std::jthread spawn(std::string_view role, std::function<void(std::stop_token)> body);

// Threads let go while still running, when a bounded join gave up on them. The
// owner counts one in when it lets the thread go and the thread counts itself
// out as the very last thing it does with what it owns.
void let_go_started();
void let_go_ended();
std::size_t let_go_running();

// The two sides of letting a worker go without losing count: the worker calls
// `finish` as the very last thing it does with what it owns; the owner calls
// `release` instead of joining, which detaches the thread and counts it in
// only while it has not finished.
class Leash {
  public:
    void finish();
    void release(std::jthread& thread);
    // Joins the thread once it has finished, waiting at most `most`; a
    // thread still busy then is released instead. True when it was joined.
    bool join_within(std::jthread& thread, std::chrono::milliseconds most);

  private:
    std::mutex mutex_;
    std::condition_variable finished_changed_;
    bool finished_ = false;
    bool released_ = false;
};

// Ends the process with `status`. While a let-go thread still runs, static
// objects it may use must not be destroyed under it, so the C streams are
// flushed and the process quick-exits; otherwise it exits normally.
[[noreturn]] void end_process(int status);

}  // namespace quenlo::base
