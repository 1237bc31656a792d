#include "base/daytime.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdlib>
#include <string>

namespace quenlo::daytime {
namespace {

using namespace std::chrono_literals;

// Sets TZ for one test and puts the old value back.
class LocalZone : public ::testing::Test {
  protected:
    void zone(const char* tz) {
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    void SetUp() override {
        if (const char* old = std::getenv("TZ"))
            saved_ = old;
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

  private:
    std::optional<std::string> saved_;
};

TEST_F(LocalZone, DateOfFollowsTheLocalZone) {
    struct Case {
        const char* tz;
        std::uint64_t secs;
        std::optional<Date> date;
    };
    const Case cases[] = {
        {"UTC0", 0, Date{1970, 1, 1}},
        {"CET-1", 0, Date{1970, 1, 1}},          // east of UTC
        {"EST5", 0, Date{1969, 12, 31}},         // west of UTC
        {"UTC0", 951782400, Date{2000, 2, 29}},  // a leap day
        {"UTC0", 4102444799, Date{2099, 12, 31}},
        {"UTC0", 9223372036854775808ull, std::nullopt},  // past the largest signed 64-bit time
        {"UTC0", UINT64_MAX, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.secs));
        zone(c.tz);
        EXPECT_EQ(date_of(c.secs), c.date);
    }
}

TEST(DayTime, NowSecsIsTheWallClock) {
    const auto before = static_cast<std::uint64_t>(::time(nullptr));
    const std::uint64_t now = now_secs();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 5);
}

TEST(Moment, SaturatingDurationAndPlus) {
    const Moment a{10, 500'000'000};
    const Moment b{12, 250'000'000};
    EXPECT_EQ(b.saturating_duration_since(a), 1750ms);
    EXPECT_EQ(a.saturating_duration_since(b), 0ns);  // later "earlier": zero, never wrapped
    EXPECT_EQ(a.saturating_duration_since(a), 0ns);
    EXPECT_EQ(Moment::max().saturating_duration_since(Moment{}), std::chrono::nanoseconds::max());
    EXPECT_EQ(a.plus(1750ms), b);
    EXPECT_EQ(b.plus(-1750ms), a);
    EXPECT_EQ(a.plus(-1h), Moment{});
    EXPECT_EQ(Moment::max().plus(1s), Moment::max());
    EXPECT_EQ(a.plus(std::chrono::nanoseconds::min()), Moment{});
    EXPECT_LT(a, b);
    EXPECT_LT((Moment{1, 999'999'999}), (Moment{2, 0}));
}

TEST(Anchor, MapsInstantsOntoTheClockThatCountsSleep) {
    const Instant t0{10s};
    const Moment raw0{1000, 0};
    Anchor anchor;
    // The first conversion takes the pair.
    EXPECT_EQ(anchor.convert(t0, t0, raw0), raw0);
    EXPECT_EQ(anchor.convert(t0 - 3s, t0, raw0), (Moment{997, 0}));
    // Both clocks moved alike (a little drift stays under 50 ms): the anchor stays.
    const Moment same = anchor.convert(t0, t0 + 20s, Moment{1020, 49'000'000});
    EXPECT_EQ(same, raw0);
    EXPECT_EQ(anchor.convert(t0 + 10s, t0 + 20s, Moment{1020, 0}), (Moment{1010, 0}));

    // The computer slept 60 s: the sleep-counting clock ran ahead, the anchor is renewed.
    const Instant before_sleep = t0 + 20s;
    const Moment m_before = anchor.convert(before_sleep, before_sleep, Moment{1020, 0});
    const Instant after_sleep = before_sleep + 1s;  // the plain clock saw one second
    const Moment m_after = anchor.convert(after_sleep, after_sleep, Moment{1081, 0});
    EXPECT_EQ(m_after.saturating_duration_since(m_before), 61s);
    // Instants before the sleep convert from the new anchor (they lose the sleep).
    EXPECT_EQ(anchor.convert(before_sleep, after_sleep, Moment{1081, 0}), (Moment{1080, 0}));
    // Before the origin: saturates at zero.
    EXPECT_EQ(anchor.convert(Instant{0s} - 10000s, after_sleep, Moment{1081, 0}), Moment{});
}

TEST(Moment, OfTheProcessClock) {
    const Instant now = std::chrono::steady_clock::now();
    const Moment a = Moment::of(now);
    EXPECT_EQ(Moment::of(now), a);  // no sleep in between
    const Moment b = Moment::of(now + 10s);
    EXPECT_EQ(b.saturating_duration_since(a), 10s);
    EXPECT_GT(Moment::now_raw(), Moment{});
}

}  // namespace
}  // namespace quenlo::daytime
