// The real program on a display: it starts, ticks, hands a second start of
// its support folder to itself over the session bus, and quits cleanly on
// SIGTERM.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/json.hpp"
#include "test_support/temp_folder.hpp"

extern char** environ;

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// How long a wait for the program lasts at most: it may run many times
// slower under a sanitizer or on a loaded machine.
constexpr auto PATIENCE = 60s;

std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the program with the support folder and safe boot; its standard
// error goes to `errors`. `display`, when given, stands for DISPLAY; `bus`
// false starts it without the session bus; `runtime`, when given, stands for
// XDG_RUNTIME_DIR, and an empty one leaves it unset (an ssh, su or cron shell).
pid_t launch(const fs::path& support, const fs::path& errors,
             std::optional<std::string> display = std::nullopt,
             std::vector<std::string> arguments = {}, bool bus = true,
             std::optional<std::string> runtime = std::nullopt) {
    std::vector<std::string> kept;
    for (char** at = environ; *at != nullptr; ++at) {
        const std::string entry = *at;
        if (entry.rfind("QUENLO_", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            (bus || entry.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) != 0) &&
            (!runtime || entry.rfind("XDG_RUNTIME_DIR=", 0) != 0) &&
            (!display ||
             (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0))) {
            kept.push_back(entry);
        }
    }
    if (display) {
        kept.push_back("DISPLAY=" + *display);
    }
    if (runtime && !runtime->empty()) {
        kept.push_back("XDG_RUNTIME_DIR=" + *runtime);
    }
    kept.push_back("QUENLO_SUPPORT_DIR=" + support.string());
    kept.push_back("QUENLO_SAFE_BOOT=1");
    std::vector<char*> envp;
    for (std::string& entry : kept) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string binary = std::string(QUENLO_BINARY_DIR) + "/src/app/quenlo";
    std::vector<char*> argv = {const_cast<char*>(binary.c_str())};
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// The exit status, or -1 when the program had not ended within `limit`.
int wait_for(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(20ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// Whether `text` turns up in the file within `limit`.
bool shows_up(const fs::path& file, std::string_view text, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (read(file).find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(100ms);
    }
    return read(file).find(text) != std::string::npos;
}

TEST(Program, StartsTicksAndQuitsOnSigterm) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display";
    }
    quenlo::test_support::TempFolder folder;
    const fs::path support = folder.path() / "support";
    fs::create_directories(support);
    {
        std::ofstream seed(support / "settings.json");
        seed << R"({"told": {}})" << '\n';
    }

    const pid_t first = launch(support, folder.path() / "first.err");
    ASSERT_GT(first, 0);
    // Up and listening for later starts once its creature is in.
    const fs::path first_log = support / "Logs" / "quenlo.log";
    ASSERT_TRUE(shows_up(first_log, "creature: in,", PATIENCE)) << read(first_log);

    // A second start on the same folder asks the first to show itself and
    // ends, leaving the first alone.
    const pid_t second = launch(support, folder.path() / "second.err");
    ASSERT_GT(second, 0);
    EXPECT_EQ(wait_for(second, PATIENCE), 0);
    EXPECT_NE(read(folder.path() / "second.err").find("already runs"), std::string::npos);

    ASSERT_EQ(kill(first, SIGTERM), 0);
    EXPECT_EQ(wait_for(first, PATIENCE), 0) << read(folder.path() / "first.err");

    const std::string log = read(support / "Logs" / "quenlo.log");
    EXPECT_EQ(log.rfind("== ", 0), 0u) << log;
    EXPECT_NE(log.find(" Quenlo "), std::string::npos);
    EXPECT_NE(log.find("note   quit\n"), std::string::npos) << log;
    EXPECT_NE(log.find("a later start or the desktop asked to show itself"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("\n== "), std::string::npos) << "the second start wrote to the log";

    const auto settings = quenlo::json::Value::parse(read(support / "settings.json"), nullptr,
                                                     /*allow_exceptions=*/false);
    ASSERT_FALSE(settings.is_discarded());
    ASSERT_TRUE(settings.is_object());
    EXPECT_TRUE(settings.contains("told")) << "sections the app keeps survive";
}

// `quenlo --pocket` with no copy running starts one that opens its pocket;
// `quenlo --settings` then reaches that copy; a support folder of its own
// has a copy of its own beside it.
TEST(Program, AStartAsksForItsWindowAndEachSupportFolderHasItsCopy) {
    if (std::getenv("DISPLAY") == nullptr || std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
        GTEST_SKIP() << "needs a display and a session bus";
    }
    quenlo::test_support::TempFolder folder;
    const fs::path one = folder.path() / "one";
    const fs::path two = folder.path() / "two";
    for (const fs::path& support : {one, two}) {
        fs::create_directories(support);
        std::ofstream(support / "settings.json") << R"({"welcome": {"done": true}})" << '\n';
    }
    const pid_t first = launch(one, folder.path() / "one.err", std::nullopt, {"--pocket"});
    ASSERT_GT(first, 0);
    const fs::path log_one = one / "Logs" / "quenlo.log";
    EXPECT_TRUE(shows_up(log_one, "pocket: the first frame showed", PATIENCE)) << read(log_one);

    const pid_t settings =
        launch(one, folder.path() / "settings.err", std::nullopt, {"--settings"});
    ASSERT_GT(settings, 0);
    EXPECT_EQ(wait_for(settings, PATIENCE), 0) << read(folder.path() / "settings.err");
    EXPECT_TRUE(shows_up(log_one, "asked to open the settings", PATIENCE)) << read(log_one);

    // A copy of another folder runs on its own: it shows its creature (a
    // start that found a copy to ask ends before it draws anything).
    const pid_t beside = launch(two, folder.path() / "two.err");
    ASSERT_GT(beside, 0);
    const fs::path log_two = two / "Logs" / "quenlo.log";
    EXPECT_TRUE(shows_up(log_two, "creature: the first frame showed", PATIENCE)) << read(log_two);
    EXPECT_EQ(waitpid(beside, nullptr, WNOHANG), 0)
        << "the copy of another folder ended: " << read(folder.path() / "two.err");
    EXPECT_EQ(wait_for(beside, 0ms), -1);
    EXPECT_EQ(read(log_one).find("asked to show itself"), std::string::npos);

    ASSERT_EQ(kill(first, SIGTERM), 0);
    EXPECT_EQ(wait_for(first, PATIENCE), 0) << read(folder.path() / "one.err");
}

// One copy runs for a support folder even when two starts do not share a
// bus or a runtime folder: the first copy on the bus and a later one without
// it, or the other way round, or a later start from a shell with another
// XDG_RUNTIME_DIR or none (an ssh, su or cron shell). The later start asks
// the running copy and ends.
TEST(Program, StartsOnAnotherBusOrNoneFindTheRunningCopy) {
    if (std::getenv("DISPLAY") == nullptr || std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
        GTEST_SKIP() << "needs a display and a session bus";
    }
    // A start: on the bus or not, and its runtime folder ("" for none).
    struct Start {
        bool bus = true;
        std::string runtime;
    };
    struct Case {
        const char* name;
        Start first;
        Start second;
        std::vector<std::string> asked;  // the second start's arguments
        const char* heard;               // what the running copy's log says of it
    };
    const std::vector<Case> cases = {
        {"the first on the bus, the second without",
         {true, "a"},
         {false, "a"},
         {},
         "asked to show itself"},
        {"the first without a bus, the second on it",
         {false, "a"},
         {true, "a"},
         {},
         "asked to show itself"},
        {"the second from a shell with another runtime folder",
         {false, "a"},
         {false, "b"},
         {"--settings"},
         "asked to open the settings"},
        {"the second from a shell without a runtime folder",
         {false, "a"},
         {false, ""},
         {"--settings"},
         "asked to open the settings"},
        {"the first without a runtime folder, the second on the bus with one",
         {false, ""},
         {true, "b"},
         {"--pocket"},
         "asked to open the pocket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quenlo::test_support::TempFolder folder;
        const fs::path support = folder.path() / "support";
        fs::create_directories(support);
        std::ofstream(support / "settings.json") << R"({"welcome": {"done": true}})" << '\n';
        const auto runtime = [&](const std::string& name) {
            if (name.empty())
                return std::string();
            const fs::path made = folder.path() / ("run-" + name);
            fs::create_directories(made);
            fs::permissions(made, fs::perms::owner_all);
            return made.string();
        };
        const pid_t first = launch(support, folder.path() / "first.err", std::nullopt, {},
                                   c.first.bus, runtime(c.first.runtime));
        ASSERT_GT(first, 0);
        const fs::path log = support / "Logs" / "quenlo.log";
        EXPECT_TRUE(shows_up(log, "creature: the first frame showed", PATIENCE)) << read(log);

        const pid_t second = launch(support, folder.path() / "second.err", std::nullopt, c.asked,
                                    c.second.bus, runtime(c.second.runtime));
        ASSERT_GT(second, 0);
        EXPECT_EQ(wait_for(second, PATIENCE), 0)
            << "a second copy ran: " << read(folder.path() / "second.err");
        if (c.asked.empty()) {
            EXPECT_NE(read(folder.path() / "second.err").find("already runs"), std::string::npos);
        }
        EXPECT_TRUE(shows_up(log, c.heard, PATIENCE)) << read(log);
        EXPECT_EQ(read(log).find("\n== "), std::string::npos)
            << "the second start wrote to the log";

        ASSERT_EQ(kill(first, SIGTERM), 0);
        EXPECT_EQ(wait_for(first, PATIENCE), 0) << read(folder.path() / "first.err");
    }
}

// A display number no X server holds: neither its socket nor its lock file
// is there.
std::string free_display() {
    for (int n = 240; n < 400; ++n) {
        const std::string number = std::to_string(n);
        std::error_code error;
        if (!fs::exists("/tmp/.X11-unix/X" + number, error) &&
            !fs::exists("/tmp/.X" + number + "-lock", error)) {
            return ":" + number;
        }
    }
    return ":399";
}

// A display that does not answer is no crash: the program says so and ends
// with status 1, and the next start has no crash to offer to report.
TEST(Program, ADeadDisplayIsSaidAndIsNoCrash) {
    quenlo::test_support::TempFolder folder;
    const fs::path support = folder.path() / "support";
    fs::create_directories(support);
    const std::string display = free_display();
    const pid_t program = launch(support, folder.path() / "program.err", display);
    ASSERT_GT(program, 0);
    EXPECT_EQ(wait_for(program, PATIENCE), 1) << read(folder.path() / "program.err");
    const std::string said = "cannot open the display " + display;
    EXPECT_NE(read(folder.path() / "program.err").find(said), std::string::npos)
        << read(folder.path() / "program.err");
    EXPECT_NE(read(support / "Logs" / "quenlo.log").find(said), std::string::npos);
    EXPECT_FALSE(fs::exists(support / "Logs" / "crashed"));
}

// A first run begins the welcome on the detail window's welcome page, and a
// welcome left running resumes at the step it stopped at.
TEST(Program, AFirstRunBeginsTheWelcomeAndALeftOneResumes) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display";
    }
    for (const bool left_running : {false, true}) {
        quenlo::test_support::TempFolder folder;
        const fs::path support = folder.path() / "support";
        fs::create_directories(support);
        if (left_running) {
            std::ofstream seed(support / "settings.json");
            // Every plan holds the colour step.
            seed << R"({"welcome": {"running": true, "step": "colour"}})" << '\n';
        }
        const pid_t program = launch(support, folder.path() / "program.err");
        ASSERT_GT(program, 0);
        const std::string said = left_running ? R"(the welcome resumes at its step "colour")"
                                              : R"(the welcome begins at its step "hello")";
        const fs::path log = support / "Logs" / "quenlo.log";
        EXPECT_TRUE(shows_up(log, said, PATIENCE)) << read(log);
        ASSERT_EQ(kill(program, SIGTERM), 0);
        EXPECT_EQ(wait_for(program, PATIENCE), 0) << read(folder.path() / "program.err");
    }
}

}  // namespace
