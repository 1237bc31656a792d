// Small helpers of the base library: threads, text, clamp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <limits>
#include <memory>
#include <thread>

#include "base/clamp.hpp"
#include "base/text.hpp"
#include "base/thread.hpp"

namespace quenlo::base {
namespace {

// The prefix takes 7 of the 15 bytes and leaves 8 for the role, so "agents-reader" keeps
// "agents-r". With "abcdefg" 14 bytes are used, and a two-byte é no longer fits: it is dropped
// whole, since half of it would be invalid UTF-8.
TEST(ThreadName, PrefixedAndCutToFifteenBytesOnACharacter) {
    struct Case {
        const char* role;
        const char* name;
    } cases[] = {
        {"log", "quenlo-log"},
        {"battery", "quenlo-battery"},
        {"agents-reader", "quenlo-agents-r"},
        {"aé\xc3\xa9\xc3\xa9\xc3\xa9x", "quenlo-a\xc3\xa9\xc3\xa9\xc3\xa9"},  // 15 bytes exactly
        {"abcdefg\xc3\xa9", "quenlo-abcdefg"},  // é would end at byte 16
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        EXPECT_EQ(thread_name(c.role), c.name);
        EXPECT_LE(thread_name(c.role).size(), 15u);
        EXPECT_TRUE(valid_utf8(thread_name(c.role)));
    }
}

TEST(ThreadName, SpawnedThreadCarriesItsName) {
    std::string seen;
    {
        // The worker goes out of scope before `seen` is read. It has to be joined there, or the
        // read would race with the write inside the thread.
        auto worker = spawn("probe", [&](std::stop_token) {
            // Linux allows 15 bytes plus the terminating zero, and a smaller buffer makes the call
            // fail.
            char name[16] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            seen = name;
        });
    }
    EXPECT_EQ(seen, "quenlo-probe");
}

void say_exit_handlers_ran() {
    std::fputs("exit handlers ran\n", stderr);
}

TEST(EndProcessDeathTest, SkipsExitHandlersOnlyWhileALetGoThreadRuns) {
    // This style runs the test binary afresh for each death test instead of only forking, so the
    // child does not inherit a half-copied set of threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using testing::AllOf;
    using testing::HasSubstr;
    using testing::Not;
    // stderr fully buffered, so the line before the end shows only if it is flushed.
    static char buffer[256];
    auto end_after = [](bool let_go, int status) {
        // The buffer is static because stdio goes on using it until the process ends, after this
        // lambda's frame would matter. It must be set before anything is written.
        std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
        // Registered inside the child only, so the test process itself does not print the line
        // when it exits.
        std::atexit(say_exit_handlers_ran);
        std::fputs("buffered line\n", stderr);
        if (let_go)
            let_go_started();
        end_process(status);
    };
    EXPECT_EXIT(end_after(false, 3), testing::ExitedWithCode(3),
                AllOf(HasSubstr("buffered line"), HasSubstr("exit handlers ran")));
    // A different status from the case above shows that the code is passed through on both ways
    // out. The buffered line must appear here too, although the exit handlers are skipped.
    EXPECT_EXIT(end_after(true, 4), testing::ExitedWithCode(4),
                AllOf(HasSubstr("buffered line"), Not(HasSubstr("exit handlers ran"))));
    // let_go_started ran in the child process, so the count in this one is untouched.
    EXPECT_EQ(let_go_running(), 0u);
}

TEST(Leash, AThreadLetGoCountsUntilItFinishesAndAFinishedOneNever) {
    // The count belongs to the whole process, so the checks compare with its starting value and
    // not with zero.
    const std::size_t before = let_go_running();
    // Let go while running: counted until the worker says it is done.
    {
        // Shared between owner and worker, because a thread that was let go may outlive the
        // owner's hold on it.
        auto leash = std::make_shared<Leash>();
        std::promise<void> go;
        std::promise<void> done;
        // The worker waits on `go`, so it is surely still running when the count is checked. It
        // reports `done` only after finish(), so whoever waits for `done` sees the count already
        // lowered.
        std::jthread worker([leash, wait = go.get_future(), &done](std::stop_token) mutable {
            wait.wait();
            leash->finish();
            done.set_value();
        });
        leash->release(worker);
        // Release detaches the thread. Otherwise the jthread's destructor would join it.
        EXPECT_FALSE(worker.joinable());
        EXPECT_EQ(let_go_running(), before + 1);
        auto finished = done.get_future();
        go.set_value();
        finished.wait();
        EXPECT_EQ(let_go_running(), before);
    }
    // Finished before the owner lets it go: never counted.
    {
        auto leash = std::make_shared<Leash>();
        std::jthread worker([leash](std::stop_token) { leash->finish(); });
        // Joining first guarantees that finish() comes before release(). The release must then
        // leave the count alone, as no later finish() would lower it again.
        worker.join();
        leash->release(worker);
        EXPECT_EQ(let_go_running(), before);
    }
}

TEST(Text, Utf8Validity) {
    struct Case {
        std::string_view bytes;
        bool valid;
    } cases[] = {
        {"plain", true},
        {"caf\xc3\xa9", true},
        {"\xf0\x9f\x90\x99", true},
        {"\xc3", false},              // truncated
        {"\xc0\xaf", false},          // overlong
        {"\xed\xa0\x80", false},      // surrogate
        {"\xf4\x90\x80\x80", false},  // past U+10FFFF
        {"\xff", false},
        {"ab\x80", false},  // stray continuation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(valid_utf8(c.bytes), c.valid);
    }
}

TEST(Text, CodeWordHelpers) {
    EXPECT_EQ(trim("  Effects \n"), "Effects");
    EXPECT_EQ(ascii_lower("BaLanced"), "balanced");
    EXPECT_TRUE(equals_ignoring_ascii_case("Battery", "bATTERY"));
    // A matching beginning is not enough: the lengths must agree as well.
    EXPECT_FALSE(equals_ignoring_ascii_case("battery", "batter"));
}

// The pairs sit on both sides of each change in length: 0x7F takes one byte and 0x80 two, 0x7FF
// two and 0x800 three, 0xFFFF three and 0x10000 four.
TEST(Text, EncodesCodePointsAtEveryLengthBoundary) {
    struct Case {
        std::uint32_t code;
        std::string_view bytes;
    } cases[] = {
        {0x24, "$"},
        {0x7F, "\x7f"},
        {0x80, "\xc2\x80"},
        {0x7FF, "\xdf\xbf"},
        {0x800, "\xe0\xa0\x80"},
        {0xFFFF, "\xef\xbf\xbf"},
        {0x10000, "\xf0\x90\x80\x80"},
        {0x10FFFF, "\xf4\x8f\xbf\xbf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::string out;
        append_utf8(out, c.code);
        EXPECT_EQ(out, c.bytes);
        EXPECT_TRUE(valid_utf8(out));
    }
}

TEST(Text, JsonSimpleEscapes) {
    EXPECT_EQ(json_simple_escape('n'), '\n');
    EXPECT_EQ(json_simple_escape('/'), '/');
    EXPECT_EQ(json_simple_escape('"'), '"');
    EXPECT_EQ(json_simple_escape('u'), std::nullopt) << "read by the caller";
    EXPECT_EQ(json_simple_escape('x'), std::nullopt);
}

TEST(Clamp, CrossedBoundsGiveTheLowBound) {
    EXPECT_EQ(clamp(5.0, 0.0, 1.0), 1.0);
    EXPECT_EQ(clamp(-5.0, 0.0, 1.0), 0.0);
    EXPECT_EQ(clamp(0.5, 0.0, 1.0), 0.5);
    // The low bound wins when the bounds cross, a case std::clamp leaves undefined. NaN comes back
    // as NaN, so callers cannot count on a result within the bounds.
    EXPECT_EQ(clamp(0.5, 2.0, 1.0), 2.0);
    EXPECT_TRUE(std::isnan(clamp(std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0)));
}

}  // namespace
}  // namespace quenlo::base
