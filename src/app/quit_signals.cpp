#include "app/quit_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace quenlo::app::quit_signals {

namespace {

int write_end = -1;

extern "C" void on_signal(int number) {
    const int saved = errno;
    const char byte = static_cast<char>(number);
    // Async-signal-safe: one write to a non-blocking pipe; a full pipe already holds a wake-up.
    [[maybe_unused]] const auto written = ::write(write_end, &byte, 1);
    errno = saved;
}

}  // namespace

bool install(std::function<void()> then) {
    static bool installed = false;
    static std::function<void()> action;
    action = std::move(then);
    if (installed) {
        return true;
    }
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    write_end = ends[1];
    // Lives as long as the process: it must outlast every signal.
    auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [read_end = ends[0]] {
        std::array<char, 64> drained{};
        while (::read(read_end, drained.data(), drained.size()) > 0) {
        }
        if (action) {
            action();
        }
    });
    struct sigaction how {};
    how.sa_handler = on_signal;
    sigemptyset(&how.sa_mask);
    how.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &how, nullptr) != 0 || ::sigaction(SIGINT, &how, nullptr) != 0) {
        return false;
    }
    installed = true;
    return true;
}

}  // namespace quenlo::app::quit_signals
