#include "base/thread.hpp"

#include <pthread.h>

#include <atomic>

#include "base/text.hpp"

namespace quenlo::base {

namespace {
std::atomic<ThreadStartHook> start_hook{nullptr};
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

void set_thread_start_hook(ThreadStartHook hook) { start_hook.store(hook); }

std::jthread spawn(std::string_view role, std::function<void(std::stop_token)> body) {
    return std::jthread([name = std::string(role), body = std::move(body)](std::stop_token stop) {
        name_this_thread(name);
        if (auto hook = start_hook.load()) hook();
        body(stop);
    });
}

}  // namespace quenlo::base
