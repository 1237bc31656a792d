// The timer's clock: moving a run's end, the seconds shown, the next length.
#include "modules/timer/clock.hpp"

#include <gtest/gtest.h>

namespace quenlo::modules::timer::clock {
namespace {

using namespace std::chrono_literals;

constexpr Moment T0{1'000, 0};

// A clock running with `left` to go at T0 and a whole length of `total`.
Clock running(Length left, Length total) {
    // The end and the total are stored apart, so a case may have more time left than its total, as
    // 400 s of 200 s.
    return Clock{state::Running{T0.plus(left), total}};
}

TEST(TimerClock, StepsMoveTheEndWithinTheirBoundsAndTheTotalFollows) {
    struct Case {
        const char* what;
        Length left;
        Length total;
        std::int64_t shift;
        bool changed;
        Length left_after;
        Length total_after;
    };
    // The total moves by what the end really moved, not by what was asked: 100 s less 300 stops at
    // 60, a move of 40, so 1500 becomes 1460. It stops at 0 rather than go negative. A clock
    // already beyond a bound stays put instead of being pulled back to it.
    const Case cases[] = {
        {"more", 1500s, 1500s, 300, true, 1800s, 1800s},
        {"more up to two hours", 7000s, 7000s, 300, true, 7200s, 7200s},
        {"more at two hours", 7200s, 7200s, 300, false, 7200s, 7200s},
        {"more above two hours keeps it", 7300s, 7300s, 300, false, 7300s, 7300s},
        {"less", 1500s, 1500s, -300, true, 1200s, 1200s},
        {"less down to a minute", 100s, 1500s, -300, true, 60s, 1460s},
        {"less below a minute", 50s, 1500s, -300, false, 50s, 1500s},
        {"less than the total left", 400s, 200s, -300, true, 100s, 0s},
        {"no shift", 500s, 500s, 0, false, 500s, 500s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clock clock = running(c.left, c.total);
        EXPECT_EQ(clock.adjust(T0, c.shift, LOWEST, HIGHEST), c.changed);
        EXPECT_EQ(clock.left(T0), c.left_after);
        EXPECT_EQ(std::get<state::Running>(clock.state).total, c.total_after);
    }
    // Without a run there is no end to move: adjust says false and leaves the state as it was.
    for (Clock other : {Clock{state::Idle{}}, Clock{state::Done{T0, 60s}}}) {
        const Clock before = other;
        EXPECT_FALSE(other.adjust(T0, 300, LOWEST, HIGHEST));
        EXPECT_EQ(other, before);
    }
}

TEST(TimerClock, ARunStartsFromNowAndHasNoTimeLeftOnceOver) {
    Clock clock;
    clock.start(T0, 25);
    EXPECT_EQ(clock.left(T0), 1500s);
    EXPECT_EQ(std::get<state::Running>(clock.state).total, 1500s);
    // One second past the end gives zero, not minus one.
    EXPECT_EQ(clock.left(T0.plus(1501s)), 0s);
    Clock far;
    far.start(Moment::max(), 25);
    EXPECT_EQ(std::get<state::Running>(far.state).ends, Moment::max()) << "the end saturates";
}

TEST(TimerClock, SecondsShownCountAnyMillisecondLeftAsASecond) {
    // Whole milliseconds are taken first, then rounded up to seconds: 60000.4 ms is 60000 and
    // shows 60, while 60001 ms shows 61. Half a millisecond is thus nothing, and a negative length
    // shows 0.
    const std::pair<Length, std::uint64_t> cases[] = {
        {59'999'500us, 60}, {60'000'400us, 60}, {500us, 0}, {1ms, 1},
        {0ns, 0},           {1'505s, 1505},     {-5s, 0},   {60'001ms, 61},
    };
    for (const auto& [left, shown] : cases) {
        SCOPED_TRACE(left.count());
        EXPECT_EQ(shown_secs(left), shown);
    }
}

TEST(TimerClock, TheNextLengthStepsByFiveBetweenFiveAndTwoHours) {
    // 118 would reach 123 and is cut to 120; 500 is brought down to the bound as well.
    const std::pair<std::uint32_t, std::uint32_t> more[] = {
        {25, 30}, {118, 120}, {120, 120}, {500, 120}};
    for (const auto& [from, to] : more)
        EXPECT_EQ(more_minutes(from), to) << from;
    // Steps are not aligned to multiples of five: 12 gives 7, and 7 stops at 5. Lengths outside
    // the bounds are drawn in, so 3 goes up to 5 and 500 down to 120.
    const std::pair<std::uint32_t, std::uint32_t> less[] = {{5, 5},   {7, 5}, {12, 7},
                                                            {25, 20}, {3, 5}, {500, 120}};
    for (const auto& [from, to] : less)
        EXPECT_EQ(less_minutes(from), to) << from;
}

}  // namespace
}  // namespace quenlo::modules::timer::clock
