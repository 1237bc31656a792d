// The process's age from its /proc stat line: the start time counted after
// the command name, whatever that name holds.

#include "base/process_age.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quenlo::base {
namespace {

// A stat line of `name` started `ticks` clock ticks after the boot.
std::string stat_line(const std::string& name, const std::string& ticks) {
    return "4242 (" + name + ") S 1 4242 4242 0 -1 4194560 1234 0 0 0 12 3 0 0 20 0 9 0 " + ticks +
           " 123456789 4321 18446744073709551615 1 1 0 0 0 0 0 4096 0 0 0 0 17 3 0 0 0 0 0";
}

TEST(ProcessAge, FromTheStartTimeAfterTheName) {
    struct Case {
        const char* name;
        std::string line;
        double since_boot;
        std::optional<double> age;
    };
    const Case cases[] = {
        {"plain", stat_line("quenlo", "1000"), 12.5, 2.5},
        {"a name with spaces and parentheses", stat_line("a) b (c", "1000"), 10.25, 0.25},
        {"started just now", stat_line("quenlo", "1250"), 12.5, 0.0},
        {"a start after now", stat_line("quenlo", "5000"), 12.5, std::nullopt},
        {"not a number", stat_line("quenlo", "x"), 12.5, std::nullopt},
        {"cut short", "4242 (quenlo) S 1 4242", 12.5, std::nullopt},
        {"no name", "4242 quenlo S 1", 12.5, std::nullopt},
        {"empty", "", 12.5, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto age = age_from_stat(c.line, c.since_boot, 100);
        ASSERT_EQ(age.has_value(), c.age.has_value());
        if (age) {
            EXPECT_DOUBLE_EQ(*age, *c.age);
        }
    }
    EXPECT_EQ(age_from_stat(stat_line("quenlo", "1000"), 12.5, 0), std::nullopt)
        << "no ticks per second";
}

TEST(ProcessAge, ThisProcessHasRunAWhile) {
    const auto age = process_age();
    ASSERT_TRUE(age.has_value());
    EXPECT_GE(*age, 0.0);
    EXPECT_LT(*age, 24 * 3600.0);
}

}  // namespace
}  // namespace quenlo::base
