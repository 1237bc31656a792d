// Network rates and how they are written.
#include "modules/network/read.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quenlo::modules::network::read {
namespace {

TEST(NetworkRate, WrittenInTheUnitThatFits) {
    struct Case {
        double bytes;
        const char* text;
        Unit unit;
    };
    // The unit is chosen by the rounded figure: 999'499 is still 999 KB, but 999'500 would round
    // to 1000 KB and so becomes 1 MB. MB and GB keep one decimal below ten, so 9.96 MB, which
    // would round to 10.0, is written 10. Negative and NaN rates read as 0 KB.
    const std::vector<Case> cases = {
        {0, "0", Unit::KB},
        {1'499, "1", Unit::KB},
        {999'499, "999", Unit::KB},
        {999'500, "1", Unit::MB},
        {2'540'000, "2.5", Unit::MB},
        {12'345'678, "12", Unit::MB},
        {9'960'000, "10", Unit::MB},
        {999'960'000, "1", Unit::GB},
        {3'250'000'000, "3.3", Unit::GB},
        {-5, "0", Unit::KB},
        {std::nan(""), "0", Unit::KB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const auto [text, unit] = rate(false, c.bytes);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(unit, c.unit);
    }
    // The first argument asks for a decimal comma.
    EXPECT_EQ(rate(true, 2'540'000).first, "2,5");
}

TEST(NetworkRates, EachInterfaceAgainstItsEarlierSelf) {
    const std::vector<Counter> before{{"eth0", 1'000, 500}, {"wlan0", 10, 10}, {"gone0", 5, 5}};
    // A 10 Gbit/s link moves far more than 2 Gbit/s, and it is counted.
    const std::vector<Counter> now{
        {"eth0", 1'000 + 2'400'000'000ull, 500 + 1'000}, {"wlan0", 2, 30}, {"new0", 999, 999}};
    const auto rates = read::rates(before, now, 2.0);
    ASSERT_TRUE(rates);
    EXPECT_DOUBLE_EQ(rates->down, 1'200'000'000.0);  // wlan0 went back (a reset): 0
    // eth0 sent 1'000 and wlan0 20, over 2 s. wlan0's reset is held against its received bytes
    // only. gone0 and new0 are in one list each, so they add nothing.
    EXPECT_DOUBLE_EQ(rates->up, 510.0);
    // An interval that is zero, negative or infinite gives no rates at all, instead of a division
    // that means nothing.
    EXPECT_FALSE(read::rates(before, now, 0));
    EXPECT_FALSE(read::rates(before, now, -1));
    EXPECT_FALSE(read::rates(before, now, std::numeric_limits<double>::infinity()));
}

}  // namespace
}  // namespace quenlo::modules::network::read
