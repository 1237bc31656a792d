#include "base/open_files.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>

#include "test_support/in_child.hpp"

namespace quenlo::base {
namespace {

// Runs the start's check under a limit, in a child (the limit is the
// process's): 0 when it left the soft limit at `after`, or refused to start
// for `after` 0; another code says what went otherwise.
int check_under(rlim_t soft, rlim_t hard, rlim_t after) {
    const int status = test_support::in_child([&] {
        const rlimit given{soft, hard};
        if (::setrlimit(RLIMIT_NOFILE, &given) != 0)
            return 10;
        const auto room = make_room_for_files();
        if (!room) {
            const std::string said = "only " + std::to_string(soft) +
                                     " files may be open at once (ulimit -n); Quenlo needs at "
                                     "least 64";
            return after == 0 && room.error() == said ? 0 : 11;
        }
        rlimit now{};
        ::getrlimit(RLIMIT_NOFILE, &now);
        if (now.rlim_cur != *room)
            return 12;
        return now.rlim_cur == after ? 0 : 13;
    });
    return test_support::exit_code(status);
}

TEST(OpenFiles, RoomIsMadeUpToTheHardLimitAndTooLittleIsRefused) {
    struct Case {
        rlim_t soft, hard, after;
    };
    const Case cases[] = {
        {20, 20, 0},         // ulimit -n 20: nothing to raise, too few to start
        {20, 200, 200},      // raised to the hard limit
        {20, 4096, 1024},    // raised no further than wanted
        {1024, 4096, 1024},  // already enough
        {64, 64, 64},        // just enough
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(std::to_string(one.soft) + " of " + std::to_string(one.hard));
        EXPECT_EQ(check_under(one.soft, one.hard, one.after), 0);
    }
}

}  // namespace
}  // namespace quenlo::base
