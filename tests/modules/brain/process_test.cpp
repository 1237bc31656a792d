#include "modules/brain/process.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "modules/brain/fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::brain::process {
namespace {

using namespace std::chrono_literals;
using test::alive;
using test::gone_within;
using test::read_pid;

Child shell(std::string line) {
    Child child;
    child.program = "/bin/sh";
    child.args = {"-c", std::move(line)};
    child.limit = 20s;
    return child;
}

// Shell words that start a grandchild in a session of its own, holding both
// pipes, and wait until it has left the group (its pid is in `file`).
std::string escape_into(const std::filesystem::path& file) {
    const std::string name = "'" + file.string() + "'";
    return "setsid sh -c 'echo $$ > \"$0\"; exec sleep 30' " + name + " & while [ ! -s " + name +
           " ]; do sleep 0.01; done; ";
}

struct Lines {
    std::vector<std::string> got;
    std::function<void(std::string_view)> take() {
        return [this](std::string_view line) { got.emplace_back(line); };
    }
};

TEST(RunWithin, LinesErrorsAndExitStatus) {
    struct Case {
        const char* line;
        std::vector<std::string> lines;
        std::string stderr;
        bool ok;
    };
    const Case cases[] = {
        {"printf 'one\\r\\ntwo\\n\\nlast\\r'", {"one", "two", "", "last"}, "", true},
        {"printf 'a\\r\\r\\n'", {"a\r"}, "", true},  // one carriage return goes
        {"echo out; echo '  said  ' >&2; exit 3", {"out"}, "said", false},
        {"kill -9 $$", {}, "", false},
        {"printf '\\377x\\n'", {"\xEF\xBF\xBDx"}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Lines lines;
        const auto ended = run(shell(c.line), Stop(), lines.take());
        ASSERT_TRUE(ended) << ended.error();
        EXPECT_EQ(lines.got, c.lines);
        EXPECT_EQ(ended->stderr, c.stderr);
        EXPECT_EQ(ended->ok, c.ok);
        EXPECT_FALSE(ended->timed_out || ended->stopped || ended->capped);
    }
}

TEST(RunWithin, InputFolderAndVariables) {
    test_support::TempFolder folder;
    ::setenv("QUENLO_TEST_GONE", "was here", 1);
    ::setenv("QUENLO_TEST_KEPT", "kept", 1);
    Child child =
        shell("pwd; cat; echo \"[$QUENLO_TEST_GONE|$QUENLO_TEST_KEPT|$QUENLO_TEST_SET]\"");
    child.input = "first\nsecond";
    child.folder = folder.path();
    child.env = {
        {"QUENLO_TEST_GONE", std::nullopt}, {"QUENLO_TEST_SET", "a"}, {"QUENLO_TEST_SET", "b"}};
    Lines lines;
    const auto ended = run(child, Stop(), lines.take());
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ended->ok);
    const std::vector<std::string> expected{std::filesystem::canonical(folder.path()).string(),
                                            "first", "second[|kept|b]"};
    EXPECT_EQ(lines.got, expected);
}

TEST(RunWithin, AnAttachedFileIsReadWholeOnDescriptorThree) {
    // Larger than a pipe holds and than a line of curl's configuration.
    std::string attached(300'000, 'a');
    attached += "\n\"quoted\" \\ end";
    Child child =
        shell("wc -c < /dev/fd/3; tail -c 16 /dev/fd/3; echo; echo x > /dev/fd/3 || echo sealed");
    child.attached = attached;
    Lines lines;
    const auto ended = run(child, Stop(), lines.take());
    ASSERT_TRUE(ended) << ended.error();
    EXPECT_TRUE(ended->ok) << ended->stderr;
    ASSERT_EQ(lines.got.size(), 4u);
    EXPECT_EQ(lines.got[0], std::to_string(attached.size()));
    EXPECT_EQ(lines.got[1] + "\n" + lines.got[2], attached.substr(attached.size() - 16));
    EXPECT_EQ(lines.got[3], "sealed") << "the child cannot change what it was handed";
}

TEST(RunWithin, StartFailuresAreErrors) {
    test_support::TempFolder folder;
    EXPECT_EQ(run(Child{"/no/such/claude"}, Stop(), {}),
              std::unexpected(std::string("/no/such/claude: no such file or directory")));
    Child elsewhere = shell("true");
    elsewhere.folder = folder.path() / "missing";
    EXPECT_EQ(run(elsewhere, Stop(), {}),
              std::unexpected(std::string("/bin/sh: no such file or directory")));
    const auto plain = test::script(folder.path(), "plain", "true");
    ::chmod(plain.c_str(), 0644);
    EXPECT_EQ(run(Child{plain}, Stop(), {}),
              std::unexpected(plain.string() + ": permission denied"));
}

TEST(RunWithin, AStoppedStopStartsNothing) {
    test_support::TempFolder folder;
    const auto marker = folder.path() / "ran";
    Stop stop;
    stop.stop();
    EXPECT_EQ(run(shell("touch '" + marker.string() + "'"), stop, {}),
              std::unexpected(std::string(STOPPED)));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(RunWithin, TheCapCountsEveryByte) {
    struct Case {
        const char* line;
        std::uint64_t cap;
        bool capped;
        std::size_t lines;
    };
    const Case cases[] = {
        {"printf 'abcd\\nefgh\\n'", 10, false, 2},  // exactly the cap
        {"printf 'abcd\\nefgh\\nX'", 10, true, 2},  // one byte more
        // One line longer than what is left is not waited for: the child
        // would otherwise sleep for half a minute.
        {"printf 'ab\\n'; head -c 5000 /dev/zero | tr '\\0' x; sleep 30", 100, true, 1},
        // Under a generous cap one line past the longest ends the run all
        // the same: a reply never holds such a line.
        {"printf 'ab\\n'; head -c 2097152 /dev/zero | tr '\\0' x; sleep 30", STREAM_CAP, true, 1},
        // Many short lines past the old 1 MiB are read to the end.
        {"yes 0123456789012345678901234567890123456789 | head -n 50000", STREAM_CAP, false, 50000},
        // Without a cap a long line is handed over in pieces.
        {"head -c 1500000 /dev/zero | tr '\\0' x; echo", NO_CAP, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Child child = shell(c.line);
        child.cap = c.cap;
        Lines lines;
        const auto started = std::chrono::steady_clock::now();
        const auto ended = run(child, Stop(), lines.take());
        ASSERT_TRUE(ended);
        EXPECT_EQ(ended->capped, c.capped);
        EXPECT_EQ(ended->ok, !c.capped);
        EXPECT_EQ(lines.got.size(), c.lines);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    }
}

TEST(RunWithin, TheTimeLimitKillsTheGroupAndStaysStopped) {
    test_support::TempFolder folder;
    const auto pids = folder.path() / "pids";
    Child child = shell("sleep 30 & echo $! > '" + pids.string() + "'; echo hi >&2; sleep 30");
    child.limit = 300ms;
    Stop stop;
    const auto ended = run(child, stop, {});
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ended->timed_out);
    EXPECT_FALSE(ended->stopped);
    EXPECT_FALSE(ended->ok);
    EXPECT_EQ(ended->stderr, "");
    const pid_t grandchild = read_pid(pids);
    ASSERT_GT(grandchild, 0);
    EXPECT_TRUE(gone_within(grandchild, 2s));
    EXPECT_TRUE(stop.stopped());
    EXPECT_EQ(run(shell("true"), stop, {}), std::unexpected(std::string(STOPPED)));
}

TEST(RunWithin, AStopFromAnotherThreadEndsTheRunAtOnce) {
    test_support::TempFolder folder;
    const auto pids = folder.path() / "pids";
    const auto escaped = folder.path() / "escaped";
    // One grandchild leaves the group and keeps standard error open: a
    // stopped run does not wait for it.
    Child child = shell(escape_into(escaped) + "sleep 30 & echo $! > '" + pids.string() +
                        "'; echo started; sleep 30");
    Stop stop;
    std::thread stopper;
    const auto started = std::chrono::steady_clock::now();
    const auto ended = run(child, stop, [&](std::string_view) {
        stopper = std::thread([stop] {
            std::this_thread::sleep_for(50ms);
            stop.stop();
        });
    });
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ended->stopped);
    EXPECT_FALSE(ended->timed_out || ended->ok);
    EXPECT_TRUE(gone_within(read_pid(pids), 1s));
    // Only the group is killed: the grandchild that left it is still there.
    EXPECT_TRUE(alive(read_pid(escaped)));
    ::kill(read_pid(escaped), SIGKILL);
}

TEST(RunWithin, AGrandchildHoldingThePipesCannotHoldTheCaller) {
    test_support::TempFolder folder;
    const auto pids = folder.path() / "pids";
    const auto escaped = folder.path() / "escaped";
    // One grandchild stays in the group, one leaves it; both hold both pipes.
    Child child = shell("sleep 30 & echo $! > '" + pids.string() + "'; " + escape_into(escaped) +
                        "echo done; echo note >&2");
    const auto started = std::chrono::steady_clock::now();
    Lines lines;
    const auto ended = run(child, Stop(), lines.take());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ended->ok);
    EXPECT_EQ(ended->stderr, "note");
    EXPECT_EQ(lines.got, std::vector<std::string>{"done"});
    // The one left in the group goes with it; the other one is not ours.
    EXPECT_TRUE(gone_within(read_pid(pids), 1s));
    EXPECT_TRUE(alive(read_pid(escaped)));
    ::kill(read_pid(escaped), SIGKILL);
}

TEST(RunWithin, AChildThatIgnoresItsInputStillRuns) {
    // Writing a MiB into a pipe nobody reads raises SIGPIPE: the test's own
    // process would end if the runner let it through.
    Child child = shell("exec 0<&-; echo fine");
    child.input = std::string(1u << 20, 'x');
    Lines lines;
    const auto ended = run(child, Stop(), lines.take());
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ended->ok);
    EXPECT_EQ(lines.got, std::vector<std::string>{"fine"});
}

TEST(RunWithin, HeldInputClosesOnceTheReplyIsComplete) {
    Child child = shell("read first; echo \"got $first\"; cat; echo end");
    child.input = "hello\n";
    child.limit = 5s;
    std::vector<std::string> got;
    const auto ended =
        run_within(child, Stop(), HoldInput::UntilAnswered, [&](std::string_view line) {
            got.emplace_back(line);
            return line == "got hello";
        });
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ended->ok);
    EXPECT_EQ(got, (std::vector<std::string>{"got hello", "end"}));

    // Without an answer the input stays open, and the child waits on it.
    child.limit = 500ms;
    const auto waiting =
        run_within(child, Stop(), HoldInput::UntilAnswered, [](std::string_view) { return false; });
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->timed_out);
}

TEST(RunWithin, StandardErrorKeepsItsLast400Characters) {
    // 20000 bytes of two-byte characters, then a line feed.
    const auto ended = run(shell("i=0; while [ $i -lt 2000 ]; do printf 'ééééé' >&2; i=$((i+1)); "
                                 "done; printf 'Z \\n' >&2"),
                           Stop(), {});
    ASSERT_TRUE(ended);
    std::string expected;
    for (int i = 0; i < 399; ++i)
        expected += "é";
    expected += "Z";
    EXPECT_EQ(ended->stderr, expected);
}

}  // namespace
}  // namespace quenlo::modules::brain::process
