#include "app/quit_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace quenlo::app::quit_signals {

namespace {

std::array<int, 2> ends{-1, -1};
std::function<void()>& action() {
    static std::function<void()> held;
    return held;
}

extern "C" void on_signal(int number) {
    const int saved = errno;
    const char byte = static_cast<char>(number);
    // Async-signal-safe: one write to a non-blocking pipe; a full pipe already holds a wake-up.
    [[maybe_unused]] const auto written = ::write(ends[1], &byte, 1);
    errno = saved;
}

}  // namespace

bool catch_now() {
    if (ends[1] >= 0) {
        return true;
    }
    std::array<int, 2> made{};
    if (::pipe2(made.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    ends = made;
    struct sigaction how {};
    how.sa_handler = on_signal;
    sigemptyset(&how.sa_mask);
    how.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &how, nullptr) == 0 && ::sigaction(SIGINT, &how, nullptr) == 0;
}

bool deliver_to(std::function<void()> then) {
    // Without an application object the notifier would have no owner and no event loop.
    if (ends[0] < 0 || QCoreApplication::instance() == nullptr) {
        return false;
    }
    action() = std::move(then);
    // Owned by the application object, so it goes with it; a later
    // application gets a notifier of its own.
    static QPointer<QSocketNotifier> notifier;
    if (notifier.isNull()) {
        notifier =
            new QSocketNotifier(ends[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, [] {
            std::array<char, 64> drained{};
            while (::read(ends[0], drained.data(), drained.size()) > 0) {
            }
            if (action()) {
                action()();
            }
        });
    }
    return true;
}

}  // namespace quenlo::app::quit_signals
