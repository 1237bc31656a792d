// The command line of the real program: --help, --version and a mistake
// answer and end before anything of the program starts, so they open no
// window, write no log or crash record and take no lock.

#include "app/command_line.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "test_support/temp_folder.hpp"

extern char** environ;

namespace quenlo::app::command_line {
namespace {

namespace fs = std::filesystem;
using platform::application_bus::Request;

std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built program with `arguments`, its support folder and runtime
// folder in `folder`, and neither a display nor a session bus: a start that
// went on would fail or hang on them instead of answering.
Ran run_program(const std::vector<std::string>& arguments, const fs::path& folder) {
    std::vector<std::string> kept;
    for (char** at = environ; *at != nullptr; ++at) {
        const std::string_view entry = *at;
        if (!entry.starts_with("QUENLO_") && !entry.starts_with("DISPLAY=") &&
            !entry.starts_with("WAYLAND_DISPLAY=") && !entry.starts_with("XDG_RUNTIME_DIR=") &&
            !entry.starts_with("DBUS_SESSION_BUS_ADDRESS=") &&
            !entry.starts_with("QT_QPA_PLATFORM=")) {
            kept.emplace_back(entry);
        }
    }
    kept.push_back("QUENLO_SUPPORT_DIR=" + (folder / "support").string());
    kept.push_back("XDG_RUNTIME_DIR=" + (folder / "runtime").string());
    std::vector<char*> envp;
    for (std::string& entry : kept)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const std::string binary = std::string(QUENLO_BINARY_DIR) + "/src/app/quenlo";
    std::vector<std::string> words{binary};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const fs::path out = folder / "out";
    const fs::path err = folder / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Ran ran;
    if (failed != 0)
        return ran;
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        ran.status = WEXITSTATUS(status);
    ran.out = read(out);
    ran.err = read(err);
    return ran;
}

TEST(CommandLine, TheProgramAnswersAndEndsBeforeAnythingStarts) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;  // found in standard output ("" when it must stay empty)
        std::string err;  // found in standard error ("" when it must stay empty)
    };
    const std::string version = fmt::format("quenlo {}\n", log::version());
    const Case cases[] = {
        {{"--help"}, 0, "Usage: quenlo [options]", ""},
        {{"-h"}, 0, "--settings", ""},
        {{"--pocket", "--help"}, 0, "--pocket", ""},
        {{"--version"}, 0, version, ""},
        {{"-v"}, 0, version, ""},
        {{"--bogus"}, MISUSED, "", "quenlo: Unknown option 'bogus'."},
        {{"-x"}, MISUSED, "", "Unknown option 'x'."},
        {{"--pocket=yes"}, MISUSED, "", "quenlo: Unexpected value after '--pocket'."},
        {{"pocket"}, MISUSED, "", "quenlo: Unexpected argument 'pocket'."},
        {{"--pocket", "--settings"}, MISUSED, "", "cannot be given together"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        test_support::TempFolder folder;
        const Ran ran = run_program(c.arguments, folder.path());
        EXPECT_EQ(ran.status, c.status) << ran.err;
        if (c.out.empty()) {
            EXPECT_EQ(ran.out, "");
        } else {
            EXPECT_NE(ran.out.find(c.out), std::string::npos) << ran.out;
        }
        if (c.err.empty()) {
            EXPECT_EQ(ran.err, "");
        } else {
            EXPECT_NE(ran.err.find(c.err), std::string::npos) << ran.err;
            EXPECT_NE(ran.err.find("quenlo --help"), std::string::npos) << ran.err;
        }
        // Nothing of the program started: no log, crash record or lock.
        EXPECT_FALSE(fs::exists(folder.path() / "support")) << "the support folder was touched";
        EXPECT_FALSE(fs::exists(folder.path() / "runtime")) << "the lock was taken";
    }
}

TEST(CommandLine, WhatEachStartAsks) {
    struct Case {
        std::vector<const char*> argv;
        Command::Then then;
        Request request;
    };
    const Case cases[] = {
        {{"quenlo"}, Command::Then::Run, Request::Activate},
        {{"quenlo", "--pocket"}, Command::Then::Run, Request::Pocket},
        {{"quenlo", "--settings"}, Command::Then::Run, Request::Settings},
        {{"quenlo", "--pocket", "--pocket"}, Command::Then::Run, Request::Pocket},
        {{"quenlo", "--version", "--settings"}, Command::Then::Version, Request::Settings},
        {{}, Command::Then::Run, Request::Activate},  // no argv[0] at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv.size() > 1 ? c.argv[1] : "(plain)");
        const auto command = parse(static_cast<int>(c.argv.size()), c.argv.data());
        ASSERT_TRUE(command) << command.error();
        EXPECT_EQ(command->then, c.then);
        EXPECT_EQ(command->request, c.request);
    }
}

}  // namespace
}  // namespace quenlo::app::command_line
