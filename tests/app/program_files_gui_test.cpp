// The real program among files that are not what they seem: pipes in place
// of what it reads, a link beside what it writes, a support folder it cannot
// write, and too few descriptors. It starts, and quits on SIGTERM within its
// time, whatever it finds.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/remote.hpp"
#include "test_support/plain_user.hpp"
#include "test_support/temp_folder.hpp"

extern char** environ;

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Launch {
    fs::path support;
    fs::path errors;  // the program's standard error
    bool safe_boot = true;
    std::optional<rlim_t> most_files;   // the descriptors it may hold
    std::optional<rlim_t> most_memory;  // the address space it may use, bytes (ulimit -v)
    std::vector<std::string> env;       // "NAME=value" in place of the inherited ones
    std::vector<std::string> args;      // the command line after the program's name
    bool plain_user = false;            // root without the right to pass over permissions
};

// Starts the program on the support folder; -1 when it could not start.
pid_t launch(const Launch& how) {
    std::vector<std::string> kept;
    const auto replaced = [&](const std::string& entry) {
        for (const std::string& given : how.env) {
            if (entry.starts_with(given.substr(0, given.find('=') + 1)))
                return true;
        }
        return false;
    };
    for (char** at = environ; *at != nullptr; ++at) {
        const std::string entry = *at;
        if (!entry.starts_with("QUENLO_") && !entry.starts_with("QT_QPA_PLATFORM=") &&
            !replaced(entry)) {
            kept.push_back(entry);
        }
    }
    kept.insert(kept.end(), how.env.begin(), how.env.end());
    kept.push_back("QUENLO_SUPPORT_DIR=" + how.support.string());
    if (how.safe_boot) {
        kept.push_back("QUENLO_SAFE_BOOT=1");
    }
    std::vector<char*> envp;
    for (std::string& entry : kept) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    const std::string binary = std::string(QUENLO_BINARY_DIR) + "/src/app/quenlo";
    std::vector<std::string> words = how.args;
    words.insert(words.begin(), binary);
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // Everything the child needs is made before the fork: between fork and
    // exec it only opens, limits and execs.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int err = ::open(how.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int out = ::open("/dev/null", O_WRONLY);
        ::dup2(err, 2);
        ::dup2(out, 1);
        ::close(err);
        ::close(out);
        if (how.most_files) {
            const rlimit few{*how.most_files, *how.most_files};
            ::setrlimit(RLIMIT_NOFILE, &few);
        }
        if (how.most_memory) {
            const rlimit little{*how.most_memory, *how.most_memory};
            ::setrlimit(RLIMIT_AS, &little);
        }
        if (how.plain_user) {
            quenlo::test_support::without_root_privileges();
        }
        ::execve(binary.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

// The exit status, or -1 when the program had not ended within `limit`.
int wait_for(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(20ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

// How long a wait for the program lasts at most: it may run many times
// slower under a sanitizer or on a loaded machine.
constexpr auto PATIENCE = 60s;

// Whether `holds` comes true within PATIENCE, looked at every 50 ms.
bool eventually(const std::function<bool()>& holds) {
    const auto until = std::chrono::steady_clock::now() + PATIENCE;
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

int xdotool(const std::string& display, std::vector<std::string> words,
            std::string* said = nullptr);

// The program's windows that show on the display, as xdotool lists them.
std::vector<std::string> shown_windows(const std::string& display, pid_t program) {
    std::string said;
    (void)xdotool(display, {"search", "--onlyvisible", "--pid", std::to_string(program)}, &said);
    std::vector<std::string> windows;
    std::istringstream lines(said);
    for (std::string id; lines >> id;)
        windows.push_back(id);
    return windows;
}

// Waits until the program has started: its creature is in or a first run's
// welcome page shows (the log says either), or, where it keeps no log, it
// shows a window.
bool started(const Launch& how, pid_t program) {
    const fs::path log = how.support / "Logs" / "quenlo.log";
    if (fs::is_fifo(log)) {
        const char* display = std::getenv("DISPLAY");
        return eventually([&] { return !shown_windows(display, program).empty(); });
    }
    return eventually([&] {
        const std::string said = read(log);
        return said.find("creature: in,") != std::string::npos ||
               said.find("detail window: the first frame showed") != std::string::npos;
    });
}

// Runs the program until it has started, then asks it to quit; its exit
// status.
int run_and_quit(const Launch& how) {
    const pid_t program = launch(how);
    if (program <= 0) {
        return -2;
    }
    EXPECT_TRUE(started(how, program)) << read(how.errors);
    ::kill(program, SIGTERM);
    return wait_for(program, PATIENCE);
}

void pipe_at(const fs::path& file) {
    fs::create_directories(file.parent_path());
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
}

TEST(ProgramFiles, PipesInPlaceOfItsFilesNeitherBlockTheStartNorTheQuit) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display";
    }
    for (const bool safe_boot : {true, false}) {
        SCOPED_TRACE(safe_boot ? "safe boot" : "every service");
        quenlo::test_support::TempFolder folder;
        const fs::path support = folder.path() / "support";
        for (const char* name : {"memory.json", "conversations.json", "claude-accounts.json",
                                 "shelf.json", "focus", "Logs/crashed"}) {
            pipe_at(support / name);
        }
        const fs::path errors = folder.path() / "program.err";
        EXPECT_EQ(run_and_quit({support, errors, safe_boot, std::nullopt}), 0) << read(errors);
        const std::string log = read(support / "Logs" / "quenlo.log");
        EXPECT_NE(log.find("note   quit\n"), std::string::npos) << log;
        EXPECT_NE(log.find("the crash record " + (support / "Logs" / "crashed").string() +
                           " cannot be read (not a regular file)"),
                  std::string::npos)
            << log;
        EXPECT_TRUE(fs::is_fifo(support / "Logs" / "crashed.unreadable"));
    }
}

TEST(ProgramFiles, APipeInPlaceOfTheLogOrTheOlderMemoryDoesNotBlock) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display";
    }
    quenlo::test_support::TempFolder folder;
    const fs::path support = folder.path() / "support";
    pipe_at(support / "Logs" / "quenlo.log");
    pipe_at(support / "memory.txt");
    const fs::path errors = folder.path() / "program.err";
    EXPECT_EQ(run_and_quit({support, errors, true, std::nullopt}), 0) << read(errors);
    EXPECT_NE(read(errors).find("no log is kept: not a regular file"), std::string::npos)
        << read(errors);
    EXPECT_TRUE(fs::is_fifo(support / "Logs" / "quenlo.log"));
}

TEST(ProgramFiles, ALinkPlantedBesideTheSettingsIsNeverWrittenThrough) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display";
    }
    quenlo::test_support::TempFolder folder;
    const fs::path support = folder.path() / "support";
    fs::create_directories(support);
    std::ofstream(support / "settings.json") << R"({"told": {}})" << '\n';
    std::ofstream(folder.path() / "victim") << "the user's own\n";
    fs::create_symlink(folder.path() / "victim", support / "settings.json.tmp");
    const fs::path errors = folder.path() / "program.err";
    EXPECT_EQ(run_and_quit({support, errors, true, std::nullopt}), 0) << read(errors);
    EXPECT_EQ(read(folder.path() / "victim"), "the user's own\n");
    EXPECT_NE(read(support / "settings.json").find("\"told\""), std::string::npos);
}

TEST(ProgramFiles, TemporariesLeftByInterruptedSavesAreRemovedAtStart) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display";
    }
    quenlo::test_support::TempFolder folder;
    const fs::path support = folder.path() / "support";
    fs::create_directories(support / "Logs");
    std::ofstream(support / ".settings.json-Ab12Cd.tmp") << R"({"a whole copy": 1})";
    std::ofstream(support / ".conversations.json-q1W2e3.new") << "{}";
    std::ofstream(support / "Logs" / ".crashed-Zx98Yw.tmp") << "a record";
    // Of the same form, but not a file of its own: all left alone.
    std::ofstream(folder.path() / "victim") << "the user's own\n";
    fs::create_symlink(folder.path() / "victim", support / ".settings.json-L1nked.tmp");
    fs::create_directories(support / ".memory.json-F0lder.new");
    const fs::path errors = folder.path() / "program.err";
    EXPECT_EQ(run_and_quit({support, errors, true, std::nullopt}), 0) << read(errors);
    EXPECT_FALSE(fs::exists(support / ".settings.json-Ab12Cd.tmp"));
    EXPECT_FALSE(fs::exists(support / ".conversations.json-q1W2e3.new"));
    EXPECT_FALSE(fs::exists(support / "Logs" / ".crashed-Zx98Yw.tmp"));
    EXPECT_TRUE(fs::is_symlink(support / ".settings.json-L1nked.tmp"));
    EXPECT_EQ(read(folder.path() / "victim"), "the user's own\n");
    EXPECT_TRUE(fs::is_directory(support / ".memory.json-F0lder.new"));
    const std::string log = read(support / "Logs" / "quenlo.log");
    for (const char* name :
         {".settings.json-Ab12Cd.tmp", ".conversations.json-q1W2e3.new", ".crashed-Zx98Yw.tmp"}) {
        EXPECT_NE(log.find(std::string("note   removed ") + name + ", left by an interrupted save"),
                  std::string::npos)
            << log;
    }
}

// How many times `text` stands in `log`.
std::size_t count_in(const std::string& log, const std::string& text) {
    std::size_t n = 0;
    for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++n;
    return n;
}

TEST(ProgramFiles, APipeAsTheLockOrTheFocusMarkerAndABadBusAreEachSaidOnce) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display";
    }
    quenlo::test_support::TempFolder folder;
    const fs::path support = folder.path() / "support";
    pipe_at(support / "quenlo.lock");
    pipe_at(support / "focus");
    const fs::path errors = folder.path() / "program.err";
    Launch how{support,
               errors,
               false,
               std::nullopt,
               std::nullopt,
               // No runtime folder: the lock that stands in for the bus name
               // is then the support folder's.
               {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + (folder.path() / "no-bus").string(),
                "XDG_RUNTIME_DIR="}};
    // The Focus marker is looked at every 5 to 10 s: long enough for two looks.
    const pid_t program = launch(how);
    ASSERT_GT(program, 0);
    std::this_thread::sleep_for(12s);
    ::kill(program, SIGTERM);
    EXPECT_EQ(wait_for(program, PATIENCE), 0) << read(errors);
    const std::string log = read(support / "Logs" / "quenlo.log");
    EXPECT_EQ(
        count_in(log, "quenlo.lock is not a regular file; it serves as the lock all the same"), 1u)
        << log;
    EXPECT_EQ(
        count_in(log, "cannot be read (not a regular file); the desktop alone tells the Focus"), 1u)
        << log;
    EXPECT_EQ(count_in(log, "the session bus in DBUS_SESSION_BUS_ADDRESS cannot be reached ("), 1u)
        << log;
    EXPECT_TRUE(fs::is_fifo(support / "quenlo.lock"));
}

// Connects to the socket the copy holding the support folder's lock listens
// on; -1 while none does.
int connect_to_copy(const fs::path& support) {
    const auto address = quenlo::app::remote::address_of_lock(support / "quenlo.lock");
    if (!address)
        return -1;
    sockaddr_un raw{};
    raw.sun_family = AF_UNIX;
    // The abstract namespace: the path's first byte is 0.
    std::memcpy(raw.sun_path + 1, address->name.data(), address->name.size());
    const auto size =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + address->name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&raw), size) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Starts the program serving later starts on its local socket (without a
// session bus and without a runtime folder) and writes `line` to it `times`
// times, one connection each, then asks it to quit; its exit status.
int flood_socket(const fs::path& support, const fs::path& errors, std::string_view line,
                 int times) {
    const pid_t program = launch({support,
                                  errors,
                                  true,
                                  std::nullopt,
                                  std::nullopt,
                                  {"DBUS_SESSION_BUS_ADDRESS=", "XDG_RUNTIME_DIR="}});
    if (program <= 0)
        return -2;
    const auto until = std::chrono::steady_clock::now() + PATIENCE;
    int fd = connect_to_copy(support);
    while (fd < 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(50ms);
        fd = connect_to_copy(support);
    }
    EXPECT_GE(fd, 0) << "the copy never listened";
    for (int i = 0; i < times && fd >= 0; ++i) {
        EXPECT_EQ(::write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        // Hung up once the copy has read the line, so the next one comes after it.
        char none = 0;
        EXPECT_LE(::read(fd, &none, 1), 0) << "the copy answers nothing";
        ::close(fd);
        fd = i + 1 < times ? connect_to_copy(support) : -1;
        EXPECT_TRUE(i + 1 == times || fd >= 0) << "the copy stopped listening";
    }
    ::kill(program, SIGTERM);
    return wait_for(program, PATIENCE);
}

TEST(ProgramFiles, AFloodOfLinesOnTheLocalSocketIsSaidOnce) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display";
    }
    quenlo::test_support::TempFolder folder;
    const fs::path support = folder.path() / "support";
    const fs::path errors = folder.path() / "program.err";
    EXPECT_EQ(flood_socket(support, errors, "junk\n", 200), 0) << read(errors);
    EXPECT_EQ(count_in(read(errors), "was not understood"), 1u) << read(errors);
    const std::string log = read(support / "Logs" / "quenlo.log");
    EXPECT_EQ(count_in(log, "warn   a request to the running copy was not understood"), 1u) << log;
}

// How many more times the log says its repeated lines came: the sum of its
// "(said N more times)" lines. A line of another kind written between
// repeats (the start's own notes, on a slow machine) splits the count.
std::size_t said_more(const std::string& log) {
    const std::string mark = "note   (said ";
    std::size_t total = 0;
    for (auto at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1))
        total += std::stoul(log.substr(at + mark.size()));
    return total;
}

// Requests the copy carries out are noted once too, with how many more came.
TEST(ProgramFiles, AFloodOfRequestsIsNotedOnceWithItsCount) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display";
    }
    quenlo::test_support::TempFolder folder;
    const fs::path support = folder.path() / "support";
    const fs::path errors = folder.path() / "program.err";
    EXPECT_EQ(flood_socket(support, errors, "activate\n", 200), 0) << read(errors);
    const std::string log = read(support / "Logs" / "quenlo.log");
    EXPECT_EQ(count_in(log, "note   a later start or the desktop asked to show itself\n"), 1u)
        << log;
    EXPECT_EQ(said_more(log), 199u) << log;
}

// Whether `text` turns up in the file within `limit`.
bool shows_up(const fs::path& file, std::string_view text, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (read(file).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// A support folder the user cannot write, or a lock file left by a run as
// another user, still runs one copy: a later start, on the bus or without
// it, passes its request to the copy that runs and ends. Only the log's
// folder can be written, so that the test reads what the copy did.
TEST(ProgramFiles, AReadOnlySupportFolderRunsOneCopy) {
    if (std::getenv("DISPLAY") == nullptr || std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
        GTEST_SKIP() << "needs a display and a session bus";
    }
    const auto read_only = [](const fs::path& support) {
        fs::permissions(support, fs::perms::owner_read | fs::perms::owner_exec);
    };
    const auto unreadable_lock = [](const fs::path& support) {
        std::ofstream(support / "quenlo.lock").put('\n');
        fs::permissions(support / "quenlo.lock", fs::perms::none);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> made;
        bool first_on_bus;
        bool second_on_bus;
    };
    const std::vector<Case> cases = {
        {"a read-only folder, both starts without the bus", read_only, false, false},
        {"a read-only folder, the first start on the bus", read_only, true, false},
        {"a lock file left by a run as another user", unreadable_lock, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quenlo::test_support::TempFolder folder;
        const fs::path support = folder.path() / "support";
        fs::create_directories(support / "Logs");
        std::ofstream(support / "settings.json") << R"({"welcome": {"done": true}})" << '\n';
        c.made(support);
        const auto start = [&](const char* errors, bool bus, std::vector<std::string> args) {
            Launch how{support, folder.path() / errors};
            how.plain_user = true;
            how.args = std::move(args);
            if (!bus)
                how.env = {"DBUS_SESSION_BUS_ADDRESS="};
            return launch(how);
        };
        const pid_t first = start("first.err", c.first_on_bus, {});
        ASSERT_GT(first, 0);
        const fs::path log = support / "Logs" / "quenlo.log";
        EXPECT_TRUE(shows_up(log, "creature: the first frame showed", 20s)) << read(log);

        const pid_t second = start("second.err", c.second_on_bus, {"--settings"});
        ASSERT_GT(second, 0);
        EXPECT_EQ(wait_for(second, 20s), 0)
            << "a second copy ran: " << read(folder.path() / "second.err");
        EXPECT_TRUE(shows_up(log, "asked to open the settings", 5s)) << read(log);
        EXPECT_EQ(read(log).find("\n== "), std::string::npos)
            << "the second start wrote to the log";
        EXPECT_EQ(read(log).find("cannot make sure it is the only one"), std::string::npos)
            << read(log);

        ASSERT_EQ(::kill(first, SIGTERM), 0);
        EXPECT_EQ(wait_for(first, 20s), 0) << read(folder.path() / "first.err");
        fs::permissions(support, fs::perms::owner_all);
    }
}

// An X server of its own, handed out once it answers. It is asked for a
// display by number, far above those xvfb-run takes, so that it holds that
// display's lock or ends at once. Left to find a free display itself, it
// searched the low numbers that every server started at once searches, and
// beside a second test run the program could not connect to the display
// it had named.
struct OwnXServer {
    pid_t pid = -1;
    std::string display;  // ":N"; empty when it did not start

    OwnXServer() {
        // Never a display an earlier server of this process had; -noreset
        // keeps the server as it is when the check's client leaves.
        static int next = 400 + static_cast<int>(::getpid() % 200) * 8;
        for (int tries = 0; tries < 32 && display.empty(); ++tries) {
            start(next++);
            if (display.empty() || !answers()) {
                end();
                display.clear();
            }
        }
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;
    ~OwnXServer() { end(); }

    // Killed at once, as a crashed server goes.
    void end() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

  private:
    void start(int number) {
        int shown[2];
        if (::pipe(shown) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(shown[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string fd = std::to_string(shown[1]);
            const std::string asked = ":" + std::to_string(number);
            ::execl("/usr/bin/Xvfb", "Xvfb", asked.c_str(), "-displayfd", fd.c_str(), "-screen",
                    "0", "1024x768x24", "+extension", "GLX", "+extension", "RENDER", "-nolisten",
                    "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(shown[1]);
        std::string shown_number;
        char c = 0;
        while (::read(shown[0], &c, 1) == 1 && c != '\n')
            shown_number += c;
        ::close(shown[0]);
        if (!shown_number.empty())
            display = ":" + shown_number;
    }

    // Still running, and a client is served on its display.
    [[nodiscard]] bool answers() {
        if (pid <= 0 || ::waitpid(pid, nullptr, WNOHANG) != 0) {
            pid = -1;  // gone, and reaped
            return false;
        }
        std::string said;
        return xdotool(display, {"getdisplaygeometry"}, &said) == 0;
    }
};

// Runs xdotool on the display; its exit status, and what it printed in
// `said` when given.
int xdotool(const std::string& display, std::vector<std::string> words, std::string* said) {
    std::vector<std::string> kept;
    for (char** at = environ; *at != nullptr; ++at) {
        if (!std::string_view(*at).starts_with("DISPLAY="))
            kept.emplace_back(*at);
    }
    kept.push_back("DISPLAY=" + display);
    std::vector<char*> envp;
    for (std::string& entry : kept)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    words.insert(words.begin(), "xdotool");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int printed[2] = {-1, -1};
    if (said != nullptr && ::pipe2(printed, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (said != nullptr)
            ::dup2(printed[1], 1);
        ::execvpe("xdotool", argv.data(), envp.data());
        ::_exit(127);
    }
    if (said != nullptr) {
        ::close(printed[1]);
        char buffer[256];
        for (ssize_t n; (n = ::read(printed[0], buffer, sizeof buffer)) > 0;)
            said->append(buffer, static_cast<std::size_t>(n));
        ::close(printed[0]);
    }
    return wait_for(pid, PATIENCE);
}

// The area of the program's largest window that shows: the pocket's grows
// when a card opens its panel.
long largest_window(const std::string& display, pid_t program) {
    long largest = 0;
    for (const std::string& id : shown_windows(display, program)) {
        std::string said;
        (void)xdotool(display, {"getwindowgeometry", "--shell", id}, &said);
        const auto number = [&](const std::string& name) {
            const std::size_t at = said.find(name + "=");
            return at == std::string::npos ? 0L : std::atol(said.c_str() + at + name.size() + 1);
        };
        largest = std::max(largest, number("WIDTH") * number("HEIGHT"));
    }
    return largest;
}

// The pocket holds the note alone (its card where the pocket stands, above
// the creature) and the welcome is done.
constexpr const char* NOTE_ALONE = R"({"creature": {"pocket": {"active": "everyday", "profiles": [
    {"id": "everyday", "v": 3, "mode": "fixed", "grid": "1x1", "ask_field": false,
     "slots": [{"card": "note/note", "at": "0,0", "size": "1x1"}]}]}},
    "welcome": {"done": true}})";

// After its start, a later start opens the pocket; a click on the note's
// card opens the note, ready for typing, and the text is typed.
void type_in_note(const Launch& how, pid_t program, const std::string& display,
                  const fs::path& folder, const std::string& text) {
    ASSERT_TRUE(started(how, program)) << read(how.errors);
    const fs::path log = how.support / "Logs" / "quenlo.log";
    Launch pocket = how;
    pocket.errors = folder / "pocket.err";
    pocket.args = {"--pocket"};
    ASSERT_EQ(wait_for(launch(pocket), PATIENCE), 0) << read(pocket.errors);
    ASSERT_TRUE(eventually([&] {
        return read(log).find("pocket: the first frame showed") != std::string::npos;
    })) << read(log);
    // The card opens the note's panel, which takes the keys as it opens: the
    // pocket's window grows to hold it.
    const long cards = largest_window(display, program);
    ASSERT_EQ(xdotool(display, {"mousemove", "512", "520", "click", "1"}), 0);
    ASSERT_TRUE(eventually([&] { return largest_window(display, program) > cards; }))
        << "the note's card should open the note";
    ASSERT_EQ(xdotool(display, {"type", "--delay", "40", text}), 0);
}

// The X server dies while the user types in the note, well within the
// pause after which the note saves itself: the exit the loss forces still
// keeps what was typed.
TEST(ProgramFiles, TheLossOfTheXServerIsSaidInTheLogAndWhatWasTypedIsKept) {
    if (!fs::exists("/usr/bin/Xvfb")) {
        GTEST_SKIP() << "needs Xvfb";
    }
    quenlo::test_support::TempFolder folder;
    OwnXServer server;
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    const fs::path support = folder.path() / "support";
    fs::create_directories(support);
    std::ofstream(support / "settings.json") << NOTE_ALONE << '\n';
    const fs::path errors = folder.path() / "program.err";
    const Launch how{support,      errors,       true,
                     std::nullopt, std::nullopt, {"DISPLAY=" + server.display}};
    const pid_t program = launch(how);
    ASSERT_GT(program, 0);
    type_in_note(how, program, server.display, folder.path(), "Call Olive");
    server.end();
    EXPECT_EQ(wait_for(program, PATIENCE), 1) << read(errors);
    const std::string log = read(support / "Logs" / "quenlo.log");
    EXPECT_EQ(count_in(log,
                       "warn   the connection to the X server broke (the server went away); "
                       "Quenlo ends"),
              1u)
        << log << read(errors);
    EXPECT_EQ(count_in(log, "note   what was unsaved is saved before the end"), 1u) << log;
    EXPECT_FALSE(fs::exists(support / "Logs" / "crashed")) << "no crash record";
    const std::string settings = read(support / "settings.json");
    EXPECT_NE(settings.find(R"("text": "Call Olive")"), std::string::npos) << settings;
}

// A settings file of tens of megabytes, which takes a while to write: a
// quit asked for while the user types still keeps what was typed, and the
// section the program does not know.
TEST(ProgramFiles, AQuitWhileTypingKeepsTheNoteInALargeFile) {
    if (!fs::exists("/usr/bin/Xvfb")) {
        GTEST_SKIP() << "needs Xvfb";
    }
    quenlo::test_support::TempFolder folder;
    OwnXServer server;
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    const fs::path support = folder.path() / "support";
    fs::create_directories(support);
    std::string seed = NOTE_ALONE;
    seed.pop_back();  // the closing brace
    seed += R"(, "zz_unknown": [)";
    for (int i = 0; seed.size() < (30u << 20); ++i)
        seed += (i ? ",\"" : "\"") + std::string(100, 'q') + "\"";
    seed += "]}";
    std::ofstream(support / "settings.json") << seed << '\n';
    const fs::path errors = folder.path() / "program.err";
    const Launch how{support,      errors,       true,
                     std::nullopt, std::nullopt, {"DISPLAY=" + server.display}};
    const pid_t program = launch(how);
    ASSERT_GT(program, 0);
    type_in_note(how, program, server.display, folder.path(), "Call Olive");
    ::kill(program, SIGTERM);
    EXPECT_EQ(wait_for(program, 60s), 0) << read(errors);
    const std::string settings = read(support / "settings.json");
    EXPECT_NE(settings.find(R"("text": "Call Olive")"), std::string::npos)
        << settings.substr(0, 2000);
    EXPECT_NE(settings.find(R"("zz_unknown": [)"), std::string::npos);
    EXPECT_GT(settings.size(), 30u << 20);
}

TEST(ProgramFiles, TooFewDescriptorsEndTheStartWithAClearMessage) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display";
    }
    quenlo::test_support::TempFolder folder;
    const fs::path support = folder.path() / "support";
    const fs::path errors = folder.path() / "program.err";
    // ulimit -n 20 once froze the program after its first frame.
    const pid_t program = launch({support, errors, true, 20});
    ASSERT_GT(program, 0);
    EXPECT_EQ(wait_for(program, PATIENCE), 1) << read(errors);
    const std::string said =
        "cannot start: only 20 files may be open at once (ulimit -n); Quenlo needs at least 64";
    EXPECT_NE(read(errors).find("quenlo: " + said), std::string::npos) << read(errors);
    EXPECT_NE(read(support / "Logs" / "quenlo.log").find("warn   " + said), std::string::npos);

    // The least it asks for is enough to run and quit.
    EXPECT_EQ(run_and_quit({support, errors, false, 64}), 0) << read(errors);
}

TEST(ProgramFiles, TooLittleAddressSpaceEndsTheStartWithAClearMessage) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display";
    }
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory takes no address-space limit";
#endif
    // Each limit is short of a different need: under ulimit -v 500000 a
    // thread cannot be made (an abort with a crash record, unchecked), under
    // ulimit -v 200000 Qt's drawing waits for good, deaf to SIGTERM.
    for (const rlim_t kib : {rlim_t{500'000}, rlim_t{200'000}}) {
        SCOPED_TRACE(kib);
        quenlo::test_support::TempFolder folder;
        const fs::path support = folder.path() / "support";
        const fs::path errors = folder.path() / "program.err";
        Launch how{support, errors, false, std::nullopt, kib * 1024};
        const pid_t program = launch(how);
        ASSERT_GT(program, 0);
        EXPECT_EQ(wait_for(program, PATIENCE), 1) << read(errors);
        const std::string said = "cannot start: only " + std::to_string(kib / 1024) +
                                 " MiB of address space may be used (ulimit -v); Quenlo needs at "
                                 "least 1024 MiB";
        EXPECT_NE(read(errors).find("quenlo: " + said), std::string::npos) << read(errors);
        EXPECT_NE(read(support / "Logs" / "quenlo.log").find("warn   " + said), std::string::npos);
        EXPECT_FALSE(fs::exists(support / "Logs" / "crashed")) << "no crash record";
    }
    // The floor itself is enough to run every module and quit.
    quenlo::test_support::TempFolder folder;
    const fs::path support = folder.path() / "support";
    const fs::path errors = folder.path() / "program.err";
    EXPECT_EQ(run_and_quit({support, errors, false, std::nullopt, 1024ull << 20}), 0)
        << read(errors);
    EXPECT_FALSE(fs::exists(support / "Logs" / "crashed"));
}

}  // namespace
