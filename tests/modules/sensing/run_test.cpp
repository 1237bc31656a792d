/*
 * Runs real /bin/sh scripts through run and checks what comes back: the trimmed output, or one
 * line of text saying what went wrong. Two tests also leave a sleep in the background and pass its
 * pid through a file in a temporary folder, so that they can watch it end. The others pin the
 * wording of failures, the output cap and the answer of osascript.
 */
#include "modules/sensing/run.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "test_support/processes.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::sensing {
namespace {

using namespace std::chrono_literals;

using test_support::alive;
using test_support::read_pid;

TEST(Run, OutputsAndFailures) {
    struct Case {
        std::vector<std::string> arguments;
        std::expected<std::string, std::string> expected;
    };
    // Blanks and newlines are cut at both ends of the output. A failure quotes standard error if
    // the child wrote there, else the exit status or signal. The lone byte 0xFF is not UTF-8 and
    // comes back as U+FFFD, three bytes.
    const Case cases[] = {
        {{"-c", "printf '  hello world \\n\\n'"}, "hello world"},
        // Arguments reach the child as they are, never through a shell line.
        {{"-c", "printf '%s|%s' \"$1\" \"$2\"", "sh", "a b", "$(echo no); rm -rf x"},
         "a b|$(echo no); rm -rf x"},
        {{"-c", "echo 'no such tempo' >&2; exit 3"},
         std::unexpected("/bin/sh failed: no such tempo")},
        {{"-c", "exit 4"}, std::unexpected("/bin/sh failed: exit status 4")},
        {{"-c", "kill -9 $$"}, std::unexpected("/bin/sh failed: stopped by signal 9")},
        {{"-c", "printf '\\377ok'"}, "\xEF\xBF\xBDok"},
        {{"-c", "cat"}, ""},  // standard input is the null device
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        EXPECT_EQ(run("/bin/sh", c.arguments), c.expected);
    }
    EXPECT_EQ(
        run("/no/such/program", {}),
        std::unexpected(std::string("could not run /no/such/program: no such file or directory")));
}

TEST(Run, ATimeOutKillsTheWholeGroup) {
    test_support::TempFolder folder;
    const auto pids = folder.path() / "pids";
    const std::string script = "sleep 30 & echo $! > '" + pids.string() + "'; sleep 30";
    const auto result = run("/bin/sh", {"-c", script}, RunLimits{300ms});
    // The limit is told in whole seconds, rounded down: 300 ms reads as 0s, and 1200 ms below as
    // 1s.
    EXPECT_EQ(result, std::unexpected(std::string("/bin/sh took more than 0s")));
    const pid_t background = read_pid(pids);
    ASSERT_GT(background, 0);
    // A killed process can stay visible for a moment, so this polls for up to 200 × 5 ms = 1 s.
    for (int i = 0; i < 200 && alive(background); ++i)
        std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(alive(background));

    EXPECT_EQ(run("/bin/sh", {"-c", "sleep 30 & sleep 30"}, RunLimits{1200ms}),
              std::unexpected(std::string("/bin/sh took more than 1s")));
}

TEST(Run, AGrandchildHoldingThePipesDoesNotKeepTheCallerWaiting) {
    test_support::TempFolder folder;
    const auto pids = folder.path() / "pids";
    // The shell exits right after the echo, but the sleep has inherited its output pipe. Reading
    // until the pipe closes would take 30 s.
    const std::string script = "sleep 30 & echo $! > '" + pids.string() + "'; echo done";
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(run("/bin/sh", {"-c", script}, RunLimits{20s}), "done");
    // 10 s is below both the 20 s limit and the 30 s sleep, so neither of them can have ended the
    // call.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    const pid_t background = read_pid(pids);
    ASSERT_GT(background, 0);
    for (int i = 0; i < 200 && alive(background); ++i)
        std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(alive(background));
}

TEST(Run, OutputIsCapped) {
    EXPECT_EQ(run("/bin/sh", {"-c", "head -c 5000 /dev/zero"}, RunLimits{5s, 1000}),
              std::unexpected(std::string("/bin/sh wrote more than 1000 bytes")));
    // The default cap takes a MiB and refuses more; a writer that never stops is ended.
    EXPECT_EQ(run("/bin/sh", {"-c", "yes"}, RunLimits{20s}),
              std::unexpected(std::string("/bin/sh wrote more than 1048576 bytes")));
    // Exactly 1024 × 1024 bytes still pass, so the cap is inclusive. Letters are used because
    // trimming leaves them alone.
    const auto exact = run("/bin/sh", {"-c", "head -c 1048576 /dev/zero | tr '\\0' x"});
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->size(), 1048576u);
}

TEST(Run, ThereIsNoAppleScript) {
    EXPECT_EQ(osascript("tell application \"Music\" to get bpm", 5s),
              std::unexpected(std::string(NO_APPLESCRIPT)));
}

}  // namespace
}  // namespace quenlo::modules::sensing
