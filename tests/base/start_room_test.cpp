#include "base/start_room.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <regex>
#include <string>

#include "test_support/in_child.hpp"

namespace quenlo::base {
namespace {

TEST(StartRoom, ThreadsNeededAreTheProgramsOwnAndOnePerCore) {
    EXPECT_EQ(threads_needed(15), OWN_THREADS + 15);
    EXPECT_EQ(threads_needed(1), OWN_THREADS + 1);
    EXPECT_EQ(threads_needed(0), OWN_THREADS + 1) << "an unknown count is one core";
}

TEST(StartRoom, AnAddressSpaceBelowTheFloorIsRefusedInWords) {
    const struct {
        std::optional<std::uint64_t> limit;
        const char* said;  // empty: the start goes on
    } cases[] = {
        {std::nullopt, ""},
        {500'000ull * 1024,
         "only 488 MiB of address space may be used (ulimit -v); Quenlo needs at least 1024 MiB"},
        {200'000ull * 1024,
         "only 195 MiB of address space may be used (ulimit -v); Quenlo needs at least 1024 MiB"},
        {MIN_ADDRESS_SPACE - 1,
         "only 1023 MiB of address space may be used (ulimit -v); Quenlo needs at least 1024 MiB"},
        {MIN_ADDRESS_SPACE, ""},
        {8ull << 30, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit ? std::to_string(*c.limit) : "none");
        // In a child: under a limit the check holds the process's arenas.
        const int status = test_support::in_child([&] {
            const auto room = make_room_for_memory(c.limit);
            if (room)
                return std::string(c.said).empty() ? 0 : 1;
            return room.error() == c.said ? 0 : 2;
        });
        EXPECT_EQ(test_support::exit_code(status), 0);
    }
}

TEST(StartRoom, ThreadsThatCanBeHadAllStandAtOnce) {
    EXPECT_TRUE(try_threads(threads_needed(4)));
    EXPECT_TRUE(try_threads(0));
}

// The address space the process holds now, bytes.
std::uint64_t address_space_used() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmSize:"))
            return std::stoull(line.substr(7)) * 1024;
    }
    return 0;
}

TEST(StartRoom, ThreadsThatCannotBeHadAreCountedInWords) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory takes no address-space limit";
#endif
    // Room for the stacks of a few threads only (8 MiB each by default).
    // Made before the limit: the child then needs no more room than the check.
    const std::regex said(R"(only [0-9]+ threads could be started \([a-z ]+\); Quenlo needs 40)");
    const int status = test_support::in_child([&] {
        const std::uint64_t room = address_space_used() + 24 * MIB;
        const rlimit tight{room, room};
        if (::setrlimit(RLIMIT_AS, &tight) != 0)
            return 10;
        const auto threads = try_threads(40);
        if (threads)
            return 11;
        return std::regex_match(threads.error(), said) ? 0 : 12;
    });
    EXPECT_EQ(test_support::exit_code(status), 0);
}

}  // namespace
}  // namespace quenlo::base
