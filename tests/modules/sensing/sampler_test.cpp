#include "modules/sensing/sampler.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace quenlo::modules::sensing {
namespace {

using namespace std::chrono_literals;

// Clocks that move only when the sampler parks; `jump` is added to the wall
// clock at the first park (the computer slept through it).
struct FakeClocks {
    std::chrono::steady_clock::time_point steady{};
    std::chrono::system_clock::time_point wall{};
    Duration jump{0};
    std::vector<Duration> parks;

    Clocks clocks() {
        return Clocks{
            [this] { return steady; },
            [this] { return wall; },
            [this](Flags&, Duration most) {
                parks.push_back(most);
                steady += most;
                wall += most + jump;
                jump = Duration{0};
            },
        };
    }
};

TEST(Sleep, ParksInSlicesOfAtMostFifteenSeconds) {
    FakeClocks fake;
    Flags flags;
    EXPECT_TRUE(sleep_unless_stopped(60s, flags, fake.clocks()));
    EXPECT_EQ(fake.parks, (std::vector<Duration>{15s, 15s, 15s, 15s}));

    FakeClocks odd;
    EXPECT_TRUE(sleep_unless_stopped(20s, flags, odd.clocks()));
    EXPECT_EQ(odd.parks, (std::vector<Duration>{15s, 5s}));
}

TEST(Sleep, AWallClockJumpEndsTheSleep) {
    // A 180 s wait spanning an hour of system sleep ends at the first check after waking.
    FakeClocks fake;
    fake.jump = 1h;
    Flags flags;
    EXPECT_TRUE(sleep_unless_stopped(180s, flags, fake.clocks()));
    EXPECT_EQ(fake.parks, (std::vector<Duration>{15s}));
}

TEST(Sleep, WakeAndStop) {
    FakeClocks fake;
    Flags flags;
    flags.wake();
    EXPECT_TRUE(sleep_unless_stopped(180s, flags, fake.clocks()));
    EXPECT_TRUE(fake.parks.empty());
    EXPECT_FALSE(flags.take_wake());  // the wake was used up

    flags.stop();
    EXPECT_FALSE(sleep_unless_stopped(180s, flags, fake.clocks()));
    EXPECT_FALSE(sleep_unless_stopped(0s, flags, fake.clocks()));
    EXPECT_TRUE(fake.parks.empty());
}

TEST(Sampler, ReadsAtOnceWithNoFirstDelayAndStampsReadings) {
    auto sampler = Sampler<int>::every("zero", 0s, 1h, [] { return std::optional<int>(7); });
    ASSERT_TRUE(sampler);
    ASSERT_TRUE(sampler->running());
    std::optional<Stamped<int>> reading;
    // The first reading comes at once; waiting for it is bounded by the receive.
    for (int i = 0; i < 2000 && !reading; ++i) {
        reading = sampler->try_recv();
        if (!reading)
            std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->value, 7);
    EXPECT_GE(reading->at, now_secs() - 5);
    EXPECT_LE(reading->at, now_secs());
}

TEST(Sampler, TheThreadIsNamedAfterItsSource) {
    auto sampler = Sampler<std::string>::every("battery", 0s, 1h, [] {
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        return std::optional<std::string>(name);
    });
    ASSERT_TRUE(sampler);
    std::optional<Stamped<std::string>> reading;
    for (int i = 0; i < 2000 && !reading; ++i) {
        reading = sampler->try_recv();
        if (!reading)
            std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->value, "quenlo-battery");
}

TEST(Sampler, WakingTakesAReadingAtOnceAndDroppingEndsTheThread) {
    auto turns = std::make_shared<std::atomic<int>>(0);
    auto sampler = Sampler<int>::spawn("woken", 0s, [turns] {
        const int turn = turns->fetch_add(1) + 1;
        return std::pair<std::optional<int>, Duration>(turn, 180s);
    });
    ASSERT_TRUE(sampler);
    auto wait_for = [&](int wanted) {
        std::vector<int> seen;
        for (int i = 0; i < 2000 && static_cast<int>(seen.size()) < wanted; ++i) {
            sampler->drain([&](Stamped<int> reading) { seen.push_back(reading.value); });
            if (static_cast<int>(seen.size()) < wanted)
                std::this_thread::sleep_for(1ms);
        }
        return seen;
    };
    EXPECT_EQ(wait_for(1), std::vector<int>{1});
    sampler->wake();
    EXPECT_EQ(wait_for(1), std::vector<int>{2});
    // The waker handed to another thread (a change event) wakes it the same.
    const auto waker = sampler->waker();
    std::thread([waker] { waker(); }).join();
    EXPECT_EQ(wait_for(1), std::vector<int>{3});
    // Dropping it while it waits out its 180 s period ends and joins the thread.
    sampler.reset();
    EXPECT_EQ(turns->load(), 3);
    waker();  // a waker that outlives its sampler does nothing
}

TEST(Sampler, WakesNoMoreOftenThanItsPeriod) {
    // The sampler's own thread over clocks that move only when it parks: each
    // turn comes one period after the last, and between two turns the thread
    // parks once per 15 s slice of the period and no more.
    constexpr int TURNS = 6;
    struct Case {
        Duration period;
        std::size_t parks;  // between two turns
    };
    for (const Case c :
         {Case{1s, 1}, Case{2s, 1}, Case{5s, 1}, Case{15s, 1}, Case{40s, 3}, Case{180s, 12}}) {
        SCOPED_TRACE(c.period.count());
        struct Log {
            std::mutex lock;
            std::chrono::steady_clock::time_point steady{};
            std::chrono::system_clock::time_point wall{};
            std::vector<std::chrono::steady_clock::time_point> turns;
            std::vector<std::size_t> parks_before;  // parks before each turn
            std::size_t parks = 0;
        };
        auto log = std::make_shared<Log>();
        const Clocks clocks{
            [log] {
                std::lock_guard guard(log->lock);
                return log->steady;
            },
            [log] {
                std::lock_guard guard(log->lock);
                return log->wall;
            },
            [log](Flags& flags, Duration most) {
                {
                    std::lock_guard guard(log->lock);
                    if (log->turns.size() < TURNS) {
                        ++log->parks;
                        log->steady += most;
                        log->wall += most;
                        return;
                    }
                }
                flags.park_for(1h);  // enough turns: wait for the stop
            },
        };
        auto sampler = Sampler<int>::spawn(
            "period", 3s,
            [log, period = c.period] {
                std::lock_guard guard(log->lock);
                log->turns.push_back(log->steady);
                log->parks_before.push_back(log->parks);
                return std::pair<std::optional<int>, Duration>(1, period);
            },
            clocks);
        ASSERT_TRUE(sampler);
        for (int i = 0; i < 2000; ++i) {
            {
                std::lock_guard guard(log->lock);
                if (log->turns.size() >= TURNS)
                    break;
            }
            std::this_thread::sleep_for(1ms);
        }
        sampler.reset();
        ASSERT_EQ(log->turns.size(), static_cast<std::size_t>(TURNS));
        EXPECT_EQ(log->turns[0] - std::chrono::steady_clock::time_point{}, 3s);
        for (std::size_t i = 1; i < log->turns.size(); ++i) {
            EXPECT_EQ(log->turns[i] - log->turns[i - 1], c.period) << "turn " << i;
            EXPECT_EQ(log->parks_before[i] - log->parks_before[i - 1], c.parks) << "turn " << i;
        }
    }
}

TEST(Sampler, AProbeThatGivesNothingSendsNothing) {
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto sampler = Sampler<int>::every("empty", 0s, 1ms, [calls]() -> std::optional<int> {
        calls->fetch_add(1);
        return std::nullopt;
    });
    ASSERT_TRUE(sampler);
    for (int i = 0; i < 2000 && calls->load() < 3; ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_GE(calls->load(), 3);
    EXPECT_FALSE(sampler->try_recv());
}

TEST(Sampler, NoneInSafeBoot) {
    ::setenv("QUENLO_SAFE_BOOT", "1", 1);
    auto sampler = Sampler<int>::every("safe", 0s, 1s, [] { return std::optional<int>(1); });
    Watcher<int> watcher(
        [] { return Sampler<int>::every("safe", 0s, 1s, [] { return std::optional<int>(1); }); });
    EXPECT_EQ(watcher.want(), nullptr);
    ::unsetenv("QUENLO_SAFE_BOOT");
    EXPECT_FALSE(sampler);
    EXPECT_NE(watcher.want(), nullptr);
    EXPECT_NE(watcher.running(), nullptr);
    watcher.stop();
    EXPECT_EQ(watcher.running(), nullptr);
}

TEST(Sampler, ABusyStepIsLetGoAndEndsOnItsOwnWithWhatItOwns) {
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto started = std::make_shared<std::atomic<bool>>(false);
    auto owned = std::make_shared<std::vector<int>>();
    const std::weak_ptr<std::vector<int>> watched = owned;
    const std::size_t before = base::let_go_running();
    auto sampler = Sampler<int>::spawn("busy", 0s, [release, started, owned = std::move(owned)] {
        started->store(true);
        while (!release->load())
            std::this_thread::sleep_for(1ms);
        owned->push_back(1);  // still in use after the owner gave up waiting
        return std::pair<std::optional<int>, Duration>(1, 0s);
    });
    ASSERT_TRUE(sampler);
    while (!started->load())
        std::this_thread::sleep_for(1ms);
    testing::internal::CaptureStderr();
    sampler.reset();  // gives up after JOIN_WAIT and lets the step end on its own
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "quenlo: the busy watcher did not stop in time\n");
    EXPECT_EQ(base::let_go_running(), before + 1);
    EXPECT_FALSE(watched.expired());

    // Its reading finds no receiver, so the thread ends, drops its step and only
    // then counts itself out.
    release->store(true);
    for (int i = 0; i < 5000 && base::let_go_running() != before; ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(base::let_go_running(), before);
    EXPECT_TRUE(watched.expired());
}

TEST(Sampler, MinutesFromTheEnvironment) {
    struct Case {
        std::optional<std::string> value;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"+15", 15},       {" 7 ", 7}, {"-5", 5},       {"5m", 5}, {"1e3", 5},
        {"", 5},           {"++1", 5}, {"99999", 1440}, {"0", 0},  {"99999999999999999999999", 5},
        {std::nullopt, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.value_or("<unset>"));
        std::map<std::string, std::string, std::less<>> variables;
        if (c.value)
            variables["QUENLO_AWAY_MINUTES"] = *c.value;
        EXPECT_EQ(minutes_from_env("AWAY_MINUTES", 5, env::fixed(variables)), c.expected);
    }
}

}  // namespace
}  // namespace quenlo::modules::sensing
