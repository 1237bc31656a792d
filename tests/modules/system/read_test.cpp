// The system module's pure computations.
#include "modules/system/read.hpp"

#include <gtest/gtest.h>

namespace quenlo::modules::system::read {
namespace {

TEST(SystemCores, FastAndEfficientShares) {
    const std::vector<Ticks> before{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    // Processor 0 is efficient: a quarter busy; the other two half busy.
    const std::vector<Ticks> now{{20, 5, 75, 0}, {30, 10, 50, 10}, {50, 0, 50, 0}};
    // The last argument counts the efficient processors, which come first in the lists. Each share
    // is the ticks not idle over all ticks gained: processor 0 gives 25 of 100, the other two
    // together 100 of 200. The fast share comes first in the pair.
    const auto shares = cores(before, now, 1);
    ASSERT_TRUE(shares);
    EXPECT_FLOAT_EQ(shares->first, 0.5F);
    EXPECT_FLOAT_EQ(shares->second, 0.25F);
    // A split needs both kinds, so 0 efficient out of 3 gives nothing, and neither does 3 out of
    // 3.
    EXPECT_FALSE(cores(before, now, 0));
    EXPECT_FALSE(cores(before, now, 3));
    EXPECT_FALSE(cores(std::vector<Ticks>(before.begin(), before.begin() + 2), now, 1));
    EXPECT_FALSE(cores(now, now, 1));  // nothing counted
    // Counters wrap around at 2^32.
    const std::vector<Ticks> wrapped_before{{4'294'967'290u, 0, 0, 0}, {0, 0, 0, 0}};
    // The unsigned difference survives the wrap: from 4294967290 to 4 is 10 ticks. With 10 idle
    // ticks beside them, the efficient share is 10 of 20.
    const std::vector<Ticks> wrapped_now{{4, 0, 10, 0}, {10, 0, 0, 0}};
    EXPECT_FLOAT_EQ(cores(wrapped_before, wrapped_now, 1)->second, 0.5F);
}

TEST(SystemTopApps, SharesOfTheBudget) {
    const std::vector<std::pair<std::string, std::uint64_t>> loads{
        {"Safari", 2'000'000'000}, {"Safari", 2'000'000'000},  // one app, two processes
        {"Mail", 4'000'000'000},   {"Tiny", 100'000'000},      // 0.25 %: left out
        {"Huge", 90'000'000'000},  {"Zed", 1'000'000'000}};
    // Loads are summed by name before they are ranked: Safari's two processes make 4e9 of 40e9, a
    // tenth, level with Mail. Zed, at 2.5 %, comes fourth and falls to the limit of 3.
    const auto apps = top_apps(loads, 40'000'000'000, 3);  // 8 processors over 5 s
    ASSERT_EQ(apps.size(), 3u);
    EXPECT_EQ(apps[0].name, "Huge");
    EXPECT_FLOAT_EQ(apps[0].share, 1.0F);  // more than all of it counts as all
    EXPECT_EQ(apps[1].name, "Mail");       // a tie goes by name
    EXPECT_FLOAT_EQ(apps[1].share, 0.1F);
    EXPECT_EQ(apps[2].name, "Safari");
    EXPECT_FALSE(apps[0].bundle);
    // A budget of zero gives an empty list, not a division by zero.
    EXPECT_TRUE(top_apps(loads, 0, 3).empty());
}

TEST(SystemOwners, NamesAndBundlesOfPaths) {
    struct Case {
        std::vector<std::string> chain;
        std::optional<std::string> name;
        std::optional<std::string> bundle;
    };
    // The outermost bundle of a path names it, hence Foo and not Bar. A framework or xpc gives a
    // name but no bundle. With none of these in the first path, a later path's app wins, as Term
    // does over cc1plus; failing that, the first path's file name stands.
    const std::vector<Case> cases = {
        {{"/Applications/Foo.app/Contents/Frameworks/Bar.app/Contents/MacOS/Bar"},
         "Foo",
         "/Applications/Foo.app"},
        {{"/System/Library/Frameworks/X.framework/Versions/A/XPCServices/Y.xpc/Contents/MacOS/Y"},
         "X",
         std::nullopt},
        {{"/usr/libexec/Z.xpc/z"}, "Z", std::nullopt},
        {{"/usr/bin/cc1plus", "/usr/bin/make", "/Applications/Term.app"},
         "Term",
         "/Applications/Term.app"},
        {{"/usr/lib/firefox-esr/firefox-esr", "/usr/bin/bash"}, "firefox-esr", std::nullopt},
        {{"/x/.app/y"}, "", "/x/.app"},
        {{}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain.empty() ? "empty" : c.chain.front());
        EXPECT_EQ(owner_name(c.chain), c.name);
        EXPECT_EQ(owner_bundle(c.chain), c.bundle);
    }
}

TEST(SystemLast, PaddedWithTheOldest) {
    EXPECT_EQ(last(std::vector<float>{0.2F, 0.4F}, 4),
              (std::vector<float>{0.2F, 0.2F, 0.2F, 0.4F}));
    // A longer list loses its oldest values; an empty one stays empty, having nothing to repeat.
    EXPECT_EQ(last(std::vector<float>{1, 2, 3}, 2), (std::vector<float>{2, 3}));
    EXPECT_TRUE(last(std::vector<float>{}, 4).empty());
}

TEST(SystemGigabytes, WholeNearAWholeNumber) {
    const std::uint64_t gib = 1ull << 30;
    EXPECT_EQ(gigabytes(16 * gib, false), "16");
    EXPECT_EQ(gigabytes(16 * gib - gib / 40, false), "16");  // 15.975
    // The product comes before the division, so the fraction is kept; gib * (157 / 10) would be 15
    // whole.
    EXPECT_EQ(gigabytes(gib * 157 / 10, false), "15.7");
    EXPECT_EQ(gigabytes(gib * 25 / 2, true), "12,5");
}

}  // namespace
}  // namespace quenlo::modules::system::read
