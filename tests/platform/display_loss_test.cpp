#include "platform/display_loss.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace quenlo::platform::display_loss {
namespace {

// A connection whose server is gone: its socket's other end is closed.
xcb_connection_t* broken_connection() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return nullptr;
    ::close(ends[1]);
    return xcb_connect_to_fd(ends[0], nullptr);
}

// Watches `connection`, with a hook that says each of its runs on standard
// error, then exits with status 3.
[[noreturn]] void exit_watching(xcb_connection_t* connection) {
    watch(connection);
    on_loss([] {
        static int runs = 0;
        std::fprintf(stderr, "the hook ran %d\n", ++runs);
        std::fflush(stderr);
    });
    std::exit(3);
}

TEST(DisplayLoss, AnExitOnABrokenConnectionSaysSoAndRunsTheHookOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The warning first, then the hook once, and nothing after it.
    EXPECT_EXIT(exit_watching(broken_connection()), testing::ExitedWithCode(3),
                "the connection to the X server broke(.|\n)*the hook ran 1\n$");
}

TEST(DisplayLoss, AnExitWithTheConnectionWholeRunsNoHook) {
    xcb_connection_t* probe = xcb_connect(nullptr, nullptr);
    const bool whole = xcb_connection_has_error(probe) == 0;
    xcb_disconnect(probe);
    if (!whole)
        GTEST_SKIP() << "needs an X display";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exit_watching(xcb_connect(nullptr, nullptr)), testing::ExitedWithCode(3), "^$");
}

// Asked before the exit handlers (as the main thread's end does), the
// verdict is said once: the exit after it neither says it again nor
// forgets the hook.
TEST(DisplayLoss, ALossJudgedBeforeTheExitIsSaidOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::fprintf(stderr, "nothing watched: %d\n", static_cast<int>(lost()));
            watch(broken_connection());
            on_loss([] { std::fputs("the hook ran\n", stderr); });
            std::fprintf(stderr, "lost: %d %d\n", static_cast<int>(lost()),
                         static_cast<int>(lost()));
            std::fflush(stderr);
            std::exit(3);
        },
        testing::ExitedWithCode(3),
        "^nothing watched: 0\n[^\n]*the connection to the X server broke[^\n]*\nlost: 1 "
        "1\nthe hook ran\n$");
}

TEST(DisplayLoss, AForgottenConnectionRunsNoHook) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            watch(broken_connection());
            on_loss([] { std::fputs("the hook ran\n", stderr); });
            forget();
            std::exit(3);
        },
        testing::ExitedWithCode(3), "^$");
}

}  // namespace
}  // namespace quenlo::platform::display_loss
