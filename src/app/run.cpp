#include "app/run.hpp"

#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "app/core.hpp"
#include "app/instance.hpp"
#include "app/quit_signals.hpp"
#include "app/remote.hpp"
#include "app/ticker.hpp"
#include "base/log.hpp"
#include "base/open_files.hpp"
#include "base/paths.hpp"
#include "base/session_bus.hpp"
#include "platform/display_probe.hpp"

namespace quenlo::app {

bool goes_through_xcb(const char* platform) {
    if (platform == nullptr || *platform == '\0') {
        return true;
    }
    // "xcb", "xcb:option=value", or a list tried in order ("xcb;offscreen").
    const std::string_view first =
        std::string_view(platform).substr(0, std::string_view(platform).find_first_of(";:"));
    return first == "xcb";
}

bool on_main_thread() {
    return static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid();
}

int run(int argc, char** argv) {
    if (!on_main_thread()) {
        std::fputs("quenlo: the app must start on the main thread\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    // `quenlo --pocket` asks the running copy to open its pocket; with none
    // running it starts one. Before the log starts: the running copy owns it.
    const auto request = remote::requested(argc, argv);
    if (const auto support = paths::support_dir(); request && support) {
        if (remote::send(*support / remote::SOCKET, *request))
            return 0;
    }

    // Caught from here on, so that a logout during start-up still quits cleanly.
    const bool caught = quit_signals::catch_now();
    log::start();
    if (auto room = base::make_room_for_files(); !room) {
        log::warn("cannot start: {}", room.error());
        return 1;
    }

    // The creature's windows are X11 tool windows; under Wayland Qt goes
    // through XWayland for them.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("WAYLAND_DISPLAY") != nullptr &&
        std::getenv("DISPLAY") != nullptr) {
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }

    // Without a display Qt would abort, which would pass for a crash.
    if (goes_through_xcb(std::getenv("QT_QPA_PLATFORM"))) {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr) {
            log::warn("no display to show the creature on (DISPLAY is not set)");
            return 1;
        }
        if (!platform::display_probe::answers(display)) {
            log::warn("cannot open the display {}", display);
            return 1;
        }
    }

    // Before any thread or D-Bus connection: without a session bus the D-Bus
    // parts say they are unavailable at once instead of stalling the start.
    if (session_bus::never_autolaunch() == session_bus::Found::None) {
        log::warn("no session bus: the parts that speak D-Bus are unavailable");
    }

    // llvmpipe, the software GL driver, starts a drawing thread per core; the
    // creature's picture is a few of its 64-pixel tiles, so their wake-ups
    // cost more than they draw (walking measured 77 % of a core with two
    // against 103 % with fifteen). The creature has a drawing thread of its
    // own, so llvmpipe draws on it, with no threads of its own (a frame took
    // about 15 % less processor time than with two). The user's choice stands.
    ::setenv("LP_NUM_THREADS", "0", 0);

    std::optional<instance::Lock> lock;
    if (const auto support = paths::support_dir()) {
        auto taken = instance::take(*support);
        if (taken) {
            lock.emplace(std::move(*taken));
        } else if (taken.error().why == instance::Refusal::Running) {
            log::warn("another copy already runs for this support folder; this one stops");
            return 0;
        } else {
            log::warn("the support folder cannot be locked: {}", taken.error().text);
        }
    }

    QApplication application(argc, argv);
    // Every window is a tool window, so closing one never ends the app and
    // none shows in the taskbar.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName("quenlo");
    QApplication::setDesktopFileName("quenlo");

    std::unique_ptr<core::Core> made = core::Core::start();
    const signals::Sender quit_sender = made->sender();
    if (!caught || !quit_signals::deliver_to([quit_sender] {
            quit_sender.send(signals::Signal(signals::signal::Quit{}));
        })) {
        log::warn("the stop signals cannot be caught; the app quits from its menus only");
    }
    core::CORE().fill(std::move(made));
    // A window's request is answered in the tick right after the input that
    // made it: a calm creature ticks only 10 times a second.
    const std::unique_ptr<QObject> after_input = ticker::fire_after_input(ticker::fire);
    std::unique_ptr<remote::Listener> listener;
    if (const auto support = paths::support_dir(); lock && support) {
        auto listening =
            remote::Listener::listen(*support / remote::SOCKET, [quit_sender](remote::Request) {
                quit_sender.send(signals::Signal(signals::signal::OpenPocket{}));
                ticker::fire(false, 0.0);  // the pocket shows in the tick
            });
        if (listening)
            listener = std::move(*listening);
        else
            log::warn("`quenlo --pocket` cannot reach this copy: {}", listening.error());
    }
    QApplication::exec();
    listener.reset();

    // Modules' threads are joined here, before any static destruction.
    core::CORE().clear();
    return 0;
}

}  // namespace quenlo::app
