#pragma once
// A real Evolution Data Server for one test process: a private session bus
// (no service activation, so nothing else answers on it) and EDS's source
// registry and calendar factory, started from /usr/libexec with a temporary
// HOME and XDG folders, so the user's own calendars are never touched. The
// test process itself is pointed at that bus and pinned to a time zone.
//
// Everything waits for what it needs (the bus address, the services' names)
// and fails, never skips: EDS is a listed dependency of the tests.

#include <fcntl.h>
#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/name_owner.hpp"
#include "test_support/temp_folder.hpp"

extern char** environ;

namespace quenlo::test_support {

class EdsSession {
  public:
    // `zone` is the process's TZ while the session lasts; without `eds` only
    // the bus is started, a computer where no calendar service runs.
    explicit EdsSession(const std::string& zone = "Asia/Kolkata", bool eds = true) {
        const auto& root = folder_.path();
        for (const char* sub : {"home", "config", "data", "cache", "runtime"})
            std::filesystem::create_directories(root / sub);
        std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
        set("HOME", root / "home");
        set("XDG_CONFIG_HOME", root / "config");
        set("XDG_DATA_HOME", root / "data");
        set("XDG_CACHE_HOME", root / "cache");
        set("XDG_RUNTIME_DIR", root / "runtime");
        ::setenv("GSETTINGS_BACKEND", "memory", 1);
        ::setenv("TZ", zone.c_str(), 1);
        ::tzset();
        start_bus();
        if (!eds)
            return;
        start_registry();
        start_factory();
    }

    ~EdsSession() {
        if (bus_)
            g_object_unref(bus_);
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            ::kill(*it, SIGTERM);
            ::kill(*it, SIGCONT);  // a hung service ends too
            int status = 0;
            ::waitpid(*it, &status, 0);
        }
    }

    EdsSession(const EdsSession&) = delete;
    EdsSession& operator=(const EdsSession&) = delete;

    const std::string& address() const { return address_; }

    // The services come and go as when the desktop session restarts them:
    // each ends at once (SIGKILL, also when stopped) and is waited for until
    // its name has left the bus, or starts again on the same home, with the
    // same calendars.
    void end_registry() { end(registry_, registry_name); }
    void end_factory() { end(factory_, factory_name); }
    void start_registry() {
        registry_ = start("/usr/libexec/evolution-source-registry", registry_name);
    }
    void start_factory() {
        factory_ = start("/usr/libexec/evolution-calendar-factory", factory_name);
    }
    // The factory hangs: it keeps its name and answers nothing until it ends.
    void hang_factory() {
        if (factory_ > 0)
            ::kill(factory_, SIGSTOP);
    }

  private:
    static constexpr const char* registry_name = "org.gnome.evolution.dataserver.Sources5";
    static constexpr const char* factory_name = "org.gnome.evolution.dataserver.Calendar8";

    static void set(const char* name, const std::filesystem::path& value) {
        ::setenv(name, value.c_str(), 1);
    }

    pid_t spawn(const std::vector<std::string>& args, int out_fd = -1) {
        for (const auto& arg : args) {
            if (arg.starts_with('/') && !std::filesystem::exists(arg))
                throw std::runtime_error(arg + " is missing: is evolution-data-server installed?");
        }
        std::vector<char*> argv;
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (out_fd >= 0)
            posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
        pid_t pid = 0;
        const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed)
            throw std::runtime_error("cannot start " + args[0]);
        children_.push_back(pid);
        return pid;
    }

    void start_bus() {
        const auto config = folder_.path() / "bus.conf";
        std::ofstream(config)
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
               "Configuration 1.0//EN\" "
               "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type>"
               "<listen>unix:tmpdir="
            << folder_.path().string()
            << "</listen><auth>EXTERNAL</auth>"
               "<policy context=\"default\"><allow send_destination=\"*\" "
               "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow "
               "own=\"*\"/></policy></busconfig>\n";
        int pipe_fds[2];
        if (::pipe(pipe_fds) != 0)
            throw std::runtime_error("no pipe for the bus address");
        spawn({"dbus-daemon", "--config-file=" + config.string(), "--nofork", "--print-address"},
              pipe_fds[1]);
        ::close(pipe_fds[1]);
        std::string line;
        char c = 0;
        while (::read(pipe_fds[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(pipe_fds[0]);
        if (line.empty())
            throw std::runtime_error("the private bus gave no address");
        address_ = line;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
        GError* error = nullptr;
        bus_ = g_dbus_connection_new_for_address_sync(
            address_.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        if (!bus_) {
            const std::string why = error ? error->message : "?";
            g_clear_error(&error);
            throw std::runtime_error("cannot reach the private bus: " + why);
        }
    }

    // The bus daemon lets the name go once it has seen the connection
    // close, a while after the process ended.
    void end(pid_t& pid, const char* name) {
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::erase(children_, pid);
        pid = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (owned(name)) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error(std::string(name) + " stayed on the bus");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    bool owned(const char* name) { return platform::name_has_owner(bus_, name, 5000); }

    // Starts a service and waits (up to 30 s) for its name on the bus.
    pid_t start(const std::string& program, const char* name) {
        const pid_t pid = spawn({program});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!owned(name)) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(children_, pid);
                throw std::runtime_error(program + " ended before taking its name");
            }
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error(program + " did not take " + name + " in time");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return pid;
    }

    TempFolder folder_;
    std::vector<pid_t> children_;
    pid_t registry_ = 0;
    pid_t factory_ = 0;
    std::string address_;
    GDBusConnection* bus_ = nullptr;
};

}  // namespace quenlo::test_support
