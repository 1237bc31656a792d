#pragma once
// Named worker threads: every thread the program starts is "quenlo-" and its
// role, cut to the 15 bytes Linux keeps (never inside a UTF-8 sequence).

#include <functional>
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

}  // namespace quenlo::base
