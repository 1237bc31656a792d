#include "app/run.hpp"

#include <QtGui/qguiapplication_platform.h>
#include <fmt/format.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QIcon>
#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

#include "app/app_icon.hpp"
#include "app/command_line.hpp"
#include "app/core.hpp"
#include "app/folded_requests.hpp"
#include "app/quit_signals.hpp"
#include "app/single_copy.hpp"
#include "app/ticker.hpp"
#include "base/app_id.hpp"
#include "base/leftovers.hpp"
#include "base/log.hpp"
#include "base/memory.hpp"
#include "base/open_files.hpp"
#include "base/paths.hpp"
#include "base/session_bus.hpp"
#include "base/start_room.hpp"
#include "platform/display_loss.hpp"
#include "platform/display_probe.hpp"
#include "platform/once_on_main.hpp"
#include "ui/design/views/tip.hpp"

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

bool asks_for_wayland(const char* platform) {
    if (platform == nullptr || goes_through_xcb(platform)) {
        return false;
    }
    std::string_view list = platform;
    while (!list.empty()) {
        const std::string_view entry = list.substr(0, list.find(';'));
        if (entry.substr(0, entry.find(':')).starts_with("wayland")) {
            return true;
        }
        list.remove_prefix(std::min(list.size(), entry.size() + 1));
    }
    return false;
}

bool on_main_thread() {
    return static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid();
}

namespace {

// At most this many leftovers are named in the log one by one; more are counted.
constexpr std::size_t LEFTOVERS_NAMED = 3;

// Removes what interrupted saves left in `folder`, saying so in the log.
void clear_leftovers_in(const std::filesystem::path& folder) {
    auto cleared = base::clear_leftovers(folder);
    if (!cleared) {
        log::warn("the leftovers of interrupted saves in {} cannot be looked for: {}",
                  folder.string(), cleared.error());
        return;
    }
    // Notes are written as given, unscrubbed: they name no folder of the user's.
    if (cleared->removed.size() > LEFTOVERS_NAMED) {
        log::note(fmt::format("removed {} temporary files left by interrupted saves",
                              cleared->removed.size()));
    } else {
        for (const std::string& name : cleared->removed)
            log::note(fmt::format("removed {}, left by an interrupted save", name));
    }
    for (const std::string& trouble : cleared->troubles)
        log::warn("a temporary file left by an interrupted save cannot be removed: {}", trouble);
}

using Request = platform::application_bus::Request;

// How long a thread that ends the process for the X server's loss waits
// for the main thread's save.
constexpr std::chrono::seconds LOSS_SAVE_WAIT{2};

// On the X server's loss the process ends without a quit, on whichever
// thread met it: what the user typed and what failed saves left are saved
// first, by the main thread, which alone touches the windows and the core.
// An exit on the main thread drops the core with the thread's own objects,
// before any exit handler: the save then runs just before that.
void save_at_display_loss() {
    auto save = std::make_shared<platform::once_on_main::OnceOnMain>(
        [] {
            if (auto core = core::CORE().borrow()) {
                core->save_at_loss();
            } else {
                log::warn("the X server went away during a step: nothing unsaved could be saved");
            }
        },
        [](std::function<void()> call) {
            if (QCoreApplication* application = QCoreApplication::instance())
                QMetaObject::invokeMethod(application, std::move(call), Qt::QueuedConnection);
        },
        LOSS_SAVE_WAIT);
    platform::display_loss::on_loss([save] {
        save->ask(on_main_thread() ? platform::once_on_main::Asker::Main
                                   : platform::once_on_main::Asker::Other);
    });
    core::CORE().set_last_call([save] {
        if (platform::display_loss::lost())
            save->ask(platform::once_on_main::Asker::Main);
    });
}

// Ends a start whose command line says so: its status, or none to run on.
std::optional<int> answered(const std::expected<command_line::Command, std::string>& command) {
    if (!command) {
        std::fprintf(stderr, "quenlo: %s\nTry 'quenlo --help' for the options.\n",
                     command.error().c_str());
        return command_line::MISUSED;
    }
    switch (command->then) {
        case command_line::Command::Then::Help:
            std::fputs(command_line::help_text().c_str(), stdout);
            return 0;
        case command_line::Command::Then::Version:
            std::fputs(command_line::version_text().c_str(), stdout);
            return 0;
        case command_line::Command::Then::Run:
            break;
    }
    return std::nullopt;
}

// Qt shows the creature's windows through X11, on XWayland in a Wayland
// session: a QT_QPA_PLATFORM that names Wayland (set for every program by
// many Wayland users) would make Qt abort. True when that value was replaced.
bool choose_xcb() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool wayland = asks_for_wayland(platform);
    // Unset too: a later Qt picks Wayland by itself in a Wayland session.
    if (wayland || platform == nullptr || *platform == '\0') {
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    return wayland;
}

// What the running copy does for a request, of a later start, the desktop or
// its own command line.
void carry_out(const signals::Sender& sender, Request request) {
    switch (request) {
        case Request::Activate:
            sender.send(signals::Signal(signals::signal::OpenPocket{}));
            break;
        case Request::Pocket:
            sender.send(signals::Signal(signals::signal::OpenPocket{true}));
            break;
        case Request::Settings:
            sender.send(signals::Signal(signals::signal::OpenDetail{ui::detail::Place::Settings}));
            break;
    }
}

// What a request asks, for the log.
std::string_view words_of(Request request) {
    switch (request) {
        case Request::Activate:
            break;
        case Request::Pocket:
            return "open the pocket";
        case Request::Settings:
            return "open the settings";
    }
    return "show itself";
}

}  // namespace

int run(int argc, char** argv) {
    if (!on_main_thread()) {
        std::fputs("quenlo: the app must start on the main thread\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    // The command line first: --help, --version and a mistake end here,
    // before any window, log, crash record or lock.
    const auto command = command_line::parse(argc, argv);
    if (const auto status = answered(command)) {
        return *status;
    }
    const Request request = command->request;

    // Caught from here on, so that a logout during start-up still quits cleanly.
    const bool caught = quit_signals::catch_now();

    // The variables the program sets, while it has one thread (the bus
    // connection below starts GIO's). Before any D-Bus connection: without
    // a session bus the D-Bus parts say they are unavailable at once instead
    // of stalling the start.
    const session_bus::Found bus = session_bus::never_autolaunch();
    const bool wayland_refused = choose_xcb();
    // llvmpipe, the software GL driver, starts a drawing thread per core; the
    // creature's picture is a few of its 64-pixel tiles, so their wake-ups
    // cost more than they draw (walking measured 77 % of a core with two
    // against 103 % with fifteen). The creature has a drawing thread of its
    // own, so llvmpipe draws on it, with no threads of its own (a frame took
    // about 15 % less processor time than with two). The user's choice stands.
    ::setenv("LP_NUM_THREADS", "0", 0);

    // Before Qt, the GL driver, a module or the bus connection below starts
    // a thread: settling the copy starts GIO's, which aborts the program
    // where too little address space is left, so the room is checked first.
    base::trim_arena_tops();
    std::optional<std::string> no_room;
    if (auto room = base::make_room_for_files(); !room) {
        no_room = room.error();
    } else if (auto memory = base::make_room_for_memory(base::address_space_limit()); !memory) {
        no_room = memory.error();
    }
    if (no_room) {
        log::start();
        log::warn("cannot start: {}", *no_room);
        return 1;
    }

    // One copy per support folder, settled before the log starts: a later
    // start asks the running copy and leaves its log and files alone.
    single_copy::Outcome outcome = single_copy::settle(
        request, single_copy::Session{bus != session_bus::Found::None, paths::support_dir(),
                                      paths::support_moved(), env::process()});
    if (const auto* passed = std::get_if<single_copy::Passed>(&outcome)) {
        if (!passed->said.empty()) {
            std::fprintf(stderr, "quenlo: %s\n", passed->said.c_str());
        }
        return passed->status;
    }
    single_copy::Held held = std::move(std::get<single_copy::Held>(outcome));

    log::start();
    if (auto threads = base::try_threads(base::threads_needed(std::thread::hardware_concurrency()));
        !threads) {
        log::warn("cannot start: {}", threads.error());
        return 1;
    }
    if (held.trouble) {
        log::warn("{}", *held.trouble);
    }
    if (held.aside) {
        log::note(*held.aside);
    }
    if (held.lock && !held.lock->regular()) {
        log::warn("{} is not a regular file; it serves as the lock all the same",
                  held.lock_file.string());
    }
    // This copy alone runs for the support folder now, so no save of its is
    // under way: what a save's temporary file is doing here was left by a kill.
    if (const auto support = paths::support_dir()) {
        clear_leftovers_in(*support);
        if (const auto logs = log::current_dir(); logs && *logs != *support)
            clear_leftovers_in(*logs);
    }
    if (wayland_refused) {
        log::note(
            "QT_QPA_PLATFORM asks for Wayland, but the creature's windows are X11 windows: "
            "this copy uses xcb (XWayland)");
    }

    // Without a display Qt would abort, which would pass for a crash.
    if (goes_through_xcb(std::getenv("QT_QPA_PLATFORM"))) {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr && std::getenv("WAYLAND_DISPLAY") != nullptr) {
            log::warn(
                "this Wayland session has no X display: the creature's windows need "
                "XWayland (DISPLAY is not set)");
            return 1;
        }
        if (display == nullptr) {
            log::warn("no display to show the creature on (DISPLAY is not set)");
            return 1;
        }
        if (!platform::display_probe::answers(display)) {
            log::warn("cannot open the display {}", display);
            return 1;
        }
    }
    if (bus == session_bus::Found::None) {
        log::warn("no session bus: the parts that speak D-Bus are unavailable");
    }

    QApplication application(argc, argv);
    // Every window is a tool window, so closing one never ends the app and
    // none shows in the taskbar.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName("quenlo");
    QApplication::setApplicationVersion(QString::fromUtf8(log::version()));
    QApplication::setDesktopFileName(QString::fromUtf8(APP_ID));
    QApplication::setWindowIcon(app_icon());
    // Tooltips are drawn as the windows are, not in Qt's stock box.
    const std::unique_ptr<QObject> tips = ui::design::views::tip::draw_tooltips();
    // A bus named by an address that leads nowhere fails each D-Bus part
    // quietly; it is said once here. (The first connection is made now
    // rather than by the first part: it is made on this thread either way.)
    if (bus == session_bus::Found::Given && !QDBusConnection::sessionBus().isConnected()) {
        log::warn(
            "the session bus in DBUS_SESSION_BUS_ADDRESS cannot be reached ({}): the parts "
            "that speak D-Bus are unavailable",
            QDBusConnection::sessionBus().lastError().message().toStdString());
    }
    // Qt and Xlib end the process at once when the X server goes away.
    bool watched = false;
    if (goes_through_xcb(std::getenv("QT_QPA_PLATFORM"))) {
        if (auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>()) {
            platform::display_loss::watch(x11->connection());
            watched = true;
        }
    }

    std::unique_ptr<core::Core> made = core::Core::start();
    const signals::Sender quit_sender = made->sender();
    if (!caught || !quit_signals::deliver_to([quit_sender] {
            quit_sender.send(signals::Signal(signals::signal::Quit{}));
        })) {
        log::warn("the stop signals cannot be caught; the app quits from its menus only");
    }
    // What this start itself asked for (`quenlo --pocket` with no copy running).
    if (request != Request::Activate) {
        carry_out(quit_sender, request);
    }
    core::CORE().fill(std::move(made));
    // Once the core stands in its slot, not before: the slot is first used
    // here, after the windows' own per-thread records, so at an exit it goes
    // (and drops the core) before them.
    if (watched) {
        save_at_display_loss();
    }
    // A window's request is answered in the tick right after the input that
    // made it: a calm creature ticks only 10 times a second.
    const std::unique_ptr<QObject> after_input = ticker::fire_after_input(ticker::fire);
    // Any program of the user's may ask again and again: the log folds the
    // repeats, and a request that repeats one still waiting is dropped
    // before anything is done for it.
    folded_requests::Folded requests(
        [quit_sender](Request heard) {
            carry_out(quit_sender, heard);
            ticker::fire(false, 0.0);  // the window shows in the tick
        },
        [](std::function<void()> call) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call),
                                      Qt::QueuedConnection);
        });
    held.serve([&requests](Request heard) {
        log::note_folded(fmt::format("a later start or the desktop asked to {}", words_of(heard)));
        requests.hear(heard);
    });
    QApplication::exec();
    core::CORE().set_last_call(nullptr);
    platform::display_loss::forget();
    held.stop();

    // Modules' threads are joined here, before any static destruction.
    core::CORE().clear();
    return 0;
}

}  // namespace quenlo::app
