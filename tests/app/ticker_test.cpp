#include "app/ticker.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <optional>
#include <vector>

#include "render/pacer.hpp"

namespace quenlo::app::ticker {
namespace {

using namespace std::chrono_literals;
using ui::displays::Display;

// A screen 1920 x 1080 at `fps`, `dx` points to the right of the first.
Display screen(double fps, double dx = 0.0) {
    Display d;
    d.frame = {dx, 0.0, 1920.0, 1080.0};
    d.visible = {dx, 0.0, 1920.0, 1040.0};
    d.fps = fps;
    return d;
}

// Starts well after Instant{}, so a last tick of now - 300ms is still later than the default
// instant.
struct Clocked {
    Instant now = Instant{} + 1000s;
};

// The timers the driver made; a dropped one leaves the live list.
struct Timers {
    // The constructor adds one interval and the destructor takes one equal entry out. With two
    // timers of the same interval it may be the other's entry that goes, but the list still holds
    // the right values. The exact comparison of doubles works because both sides are copies of one
    // value.
    struct Timer final : ticker::Timer {
        Timer(Timers* owner, double interval) : owner(owner), interval(interval) {
            owner->live.push_back(interval);
        }
        ~Timer() override {
            auto& live = owner->live;
            live.erase(std::find(live.begin(), live.end(), interval));
        }
        Timers* owner;
        double interval;
    };
    std::vector<double> live;
    // Never goes down, so it tells a timer made anew from one that was kept, which the live list
    // cannot do when the interval is the same.
    int made = 0;
};

struct FakeLink final : ui::frame_link::FrameLink {
    explicit FakeLink(int* alive) : alive(alive) { ++*alive; }
    ~FakeLink() override { --*alive; }
    void set_rate(double r) override { rate = r; }
    void pause() override { is_paused = true; }
    void resume() override { is_paused = false; }
    bool paused() const override { return is_paused; }
    int* alive;
    double rate = 0.0;
    bool is_paused = false;
};

class TickerTest : public ::testing::Test {
  protected:
    // The closures hold the fixture itself, so the Ticker must go first; it does, as a local of
    // the test body. The timer's callback is discarded: a test plays a timer firing by calling
    // timer_ticks.
    Deps deps() {
        Deps d;
        d.now = [this] { return clock.now; };
        d.timers = [this](double interval, std::function<void()>) {
            ++timers.made;
            return std::make_unique<Timers::Timer>(&timers, interval);
        };
        d.links = [this](const Display&, double, ui::frame_link::Callback callback) {
            std::unique_ptr<ui::frame_link::FrameLink> out;
            ++asked;
            if (can_link) {
                auto link = std::make_unique<FakeLink>(&links_alive);
                last_link = link.get();
                out = std::move(link);
            }
            // Kept even when no link is made. Calling it plays a frame of the link, with the
            // frame's time in seconds.
            frame = std::move(callback);
            return out;
        };
        d.fire = [this](bool from_link, double) { fired.push_back(from_link); };
        return d;
    }

    Clocked clock;
    Timers timers;
    bool can_link = true;
    int asked = 0;
    int links_alive = 0;
    // Not owned: it dangles once the driver drops the link, so read it only while has_link holds.
    FakeLink* last_link = nullptr;
    ui::frame_link::Callback frame;
    std::vector<bool> fired;
};

// A fast screen is divided down to the brisk rate: 144 gives 72 and 90 gives 45, while 75 stays.
// The other rate is half of that unless the half gets too low: 48 still goes to 24, but 45 and 30
// stay whole. No rate, 0 and 0.5 all count as a 60 screen.
TEST(RateChoice, FollowsTheScreenDividedDownAndHalved) {
    struct Case {
        std::optional<double> fps;
        double brisk;
        double otherwise;
    };
    const Case cases[] = {
        {60, 60, 30}, {120, 60, 30}, {144, 72, 36}, {75, 75, 37.5},         {90, 45, 45},
        {48, 48, 24}, {30, 30, 30},  {0, 60, 30},   {std::nullopt, 60, 30}, {0.5, 60, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps ? *c.fps : -1.0);
        const Report brisk{false, true, true, true};
        const Report calm{false, true, true, false};
        EXPECT_EQ(choose(brisk, c.fps, false), (Pace{false, c.brisk}));
        EXPECT_EQ(choose(calm, c.fps, false), (Pace{false, c.otherwise}));
        // Reduced halves even a brisk creature.
        EXPECT_EQ(choose(brisk, c.fps, true), (Pace{false, c.otherwise}));
    }
}

// The report's flags are, in order, hidden, in view, moving and brisk; a pace is whether it is
// fixed, then its rate. Of these cases only the hidden creature that moves follows the screen, and
// its 30 on a 120 screen is not halved a second time by the reduction.
TEST(RateChoice, CalmStatesTickAtFixedRatesWhateverTheHeat) {
    struct Case {
        const char* name;
        Report report;
        Pace pace;
    };
    const Case cases[] = {
        {"out of view, still", {false, false, false, false}, {true, 2.0}},
        {"out of view, moving", {false, false, true, false}, {true, 30.0}},
        {"out of view, brisk", {false, false, false, true}, {true, 30.0}},
        {"hidden, nothing moves", {true, true, false, false}, {true, 4.0}},
        {"hidden, moving follows the screen", {true, true, true, false}, {false, 30.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choose(c.report, 120.0, false), c.pace);
        const Pace hot = c.pace.fixed ? c.pace : Pace{false, 30.0};
        EXPECT_EQ(choose(c.report, 120.0, true), hot);
    }
}

// Without a GPU no link is made, and a calm creature in view ticks at most
// 10 times a second, 6 as the flat figure; a lively one at most 16 times a
// second drawn by a software renderer, at its rate as the flat figure.
TEST(RateChoice, WithoutAGpuOnTheTimerAndACalmCreatureAtTen) {
    // A cap only lowers the chosen rate: a calm creature chosen at 8 stays at 8 under the cap of
    // 10 and drops to 6 under the flat figure's, and one chosen at 5 keeps 5 in both. The result
    // is fixed in each case, since the timer has to drive it.
    struct Case {
        const char* name;
        Report report;
        Pace chosen;
        Pace pace;              // drawn by a software renderer
        Pace placeholder_pace;  // drawn as the flat figure
    };
    const Case cases[] = {
        {"calm in view", {false, true, false, false}, {false, 30.0}, {true, 10.0}, {true, 6.0}},
        {"calm at 15", {false, true, false, false}, {true, 15.0}, {true, 10.0}, {true, 6.0}},
        {"calm on a slow screen",
         {false, true, false, false},
         {false, 8.0},
         {true, 8.0},
         {true, 6.0}},
        {"calm on a slower one",
         {false, true, false, false},
         {false, 5.0},
         {true, 5.0},
         {true, 5.0}},
        {"moving", {false, true, true, false}, {false, 30.0}, {true, 16.0}, {true, 30.0}},
        {"brisk", {false, true, true, true}, {false, 60.0}, {true, 16.0}, {true, 60.0}},
        {"brisk alone", {false, true, false, true}, {false, 60.0}, {true, 16.0}, {true, 60.0}},
        {"moving on a slow screen",
         {false, true, true, false},
         {false, 12.0},
         {true, 12.0},
         {true, 12.0}},
        {"out of view", {false, false, false, false}, {true, 2.0}, {true, 2.0}, {true, 2.0}},
        {"hidden", {true, true, false, false}, {true, 4.0}, {true, 4.0}, {true, 4.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(without_gpu(c.chosen, c.report, false), c.pace);
        EXPECT_EQ(without_gpu(c.chosen, c.report, true), c.placeholder_pace);
    }
}

// The pacer draws a breathing creature at rest at most at the resting rate
// when the driver ticks at the calm rate: at 15 ticks a second the rounding
// of 2.5 ticks a frame drew every other tick, 7.5 frames a second.
TEST(RateChoice, ACalmCreatureWithoutAGpuDrawsAtMostTheRestingRate) {
    const float interval = float(1.0 / calm_rate_without_gpu);
    const render::Pace pace{interval, false, false};
    render::DrawLook look;
    look.quality = render::Quality::Battery;
    render::Pacer pacer;
    creature::frame::CreatureFrame frame;
    // Ten seconds of ticks, so 100 of them at 10 a second.
    const int ticks = int(10.0 * calm_rate_without_gpu);
    int drawn = 0;
    for (int i = 0; i < ticks; ++i) {
        frame.body_height = 0.001f * float(i);  // breathing: every tick differs
        const float now = 1.0f + float(i) * interval;
        if (pacer.should_draw(frame, look, false, false, true, pace, now)) {
            pacer.drew(frame, look, now);
            ++drawn;
        }
    }
    const float resting = render::rate_of(render::Quality::Battery);
    // The one extra frame is for the first tick, which may draw at the very start of the ten
    // seconds. The lower bound fails a pacer that meets the limit by hardly drawing.
    EXPECT_LE(drawn, int(10.0f * resting) + 1);
    EXPECT_GE(drawn, int(10.0f * resting / 2.0f));
}

// Heat from level 1 reduces even under an override that asks for full effects. Low power needs its
// setting and gives way to an override. The battery quality reduces by itself, and an override is
// looked at before the setting.
TEST(RateChoice, ReducedByHeatQualityAndLowPower) {
    using render::Quality;
    struct Case {
        const char* name;
        Power power;
        std::optional<Quality> forced;
        Quality setting;
        bool battery_on_low_power;
        bool reduced;
    };
    const Case cases[] = {
        {"nominal", {0, false}, std::nullopt, Quality::Balanced, true, false},
        {"serious heat", {1, false}, std::nullopt, Quality::Effects, true, true},
        {"critical heat", {2, false}, Quality::Effects, Quality::Effects, true, true},
        {"low power with the setting", {0, true}, std::nullopt, Quality::Balanced, true, true},
        {"low power without the setting", {0, true}, std::nullopt, Quality::Balanced, false, false},
        {"low power under an override",
         {0, true},
         Quality::Balanced,
         Quality::Balanced,
         true,
         false},
        {"battery setting", {0, false}, std::nullopt, Quality::Battery, false, true},
        {"battery override", {0, false}, Quality::Battery, Quality::Effects, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reduced(c.power, c.forced, c.setting, c.battery_on_low_power), c.reduced);
    }
}

// The delay is 5 s doubled for each failure after the first: the sixth gives 160 s, the seventh
// would give 320 and is held at 300. The large counts check that the doubling cannot overflow past
// the limit.
TEST(RetryDelay, DoublesFromFiveSecondsUpToFiveMinutes) {
    const std::pair<std::uint8_t, std::chrono::seconds> cases[] = {
        {1, 5s},   {2, 10s},  {3, 20s},   {4, 40s},   {5, 80s},    {6, 160s},
        {7, 300s}, {8, 300s}, {17, 300s}, {18, 300s}, {255, 300s},
    };
    for (const auto& [backoff, delay] : cases) {
        // Cast because a std::uint8_t would be printed as a character.
        SCOPED_TRACE(int(backoff));
        EXPECT_EQ(retry_delay(backoff), delay);
    }
}

TEST_F(TickerTest, StartsOnATimerAtThirtyPerSecond) {
    Ticker ticker(deps());
    EXPECT_TRUE(ticker.fixed());
    EXPECT_EQ(ticker.rate(), 30.0);
    EXPECT_TRUE(ticker.on_timer());
    EXPECT_EQ(timers.live, std::vector<double>{1.0 / 30.0});
    EXPECT_FALSE(ticker.has_link());
    // While the timer drives, its firing ticks even when the last tick was just now; the check for
    // a recent tick belongs to the watchdog.
    EXPECT_TRUE(ticker.timer_ticks(clock.now));
}

TEST_F(TickerTest, ANewLinkRunsBesideTheTimerUntilItsFirstFrame) {
    Ticker ticker(deps());
    const Display d = screen(120);
    ticker.set(false, &d, 60.0);
    ASSERT_TRUE(ticker.has_link());
    EXPECT_EQ(ticker.link_state(), LinkState::Made);
    EXPECT_EQ(last_link->rate, 60.0);
    EXPECT_TRUE(ticker.on_timer());
    EXPECT_EQ(timers.live, std::vector<double>{1.0 / 60.0});

    // Plays the link's first frame. The timer at 1/60 s goes at the following set, which leaves a
    // half-second one in its place; on_timer is then false although a timer still lives, because
    // it tells who drives.
    ticker.confirm();
    clock.now += 100ms;
    ticker.set(false, &d, 60.0);
    EXPECT_EQ(ticker.link_state(), LinkState::Confirmed);
    EXPECT_FALSE(ticker.on_timer());
    EXPECT_EQ(timers.live, std::vector<double>{0.5});  // the watchdog
    EXPECT_EQ(asked, 1);
}

TEST_F(TickerTest, TheLinkSkipsFramesCloserThanItsRateAsks) {
    Ticker ticker(deps());
    const Display d = screen(120);
    ticker.set(false, &d, 60.0);
    ASSERT_TRUE(frame);
    // The gap is counted from the last frame that fired: 0.75 / 60 is 12.5 ms, so 5 ms is skipped
    // and 12.6 ms passes. Counted from the skipped frame it would be 7.6 ms, and the third frame
    // would be lost.
    frame(10.0);
    frame(10.005);         // within 0.75 / 60 s
    frame(10.0 + 0.0126);  // past it
    EXPECT_EQ(fired, (std::vector<bool>{true, true}));
}

TEST_F(TickerTest, ALinkWithoutFramesIsDroppedAndRetriedWithGrowingDelays) {
    Ticker ticker(deps());
    const Display d = screen(60);
    const std::chrono::seconds delays[] = {5s, 10s, 20s, 40s};
    for (const auto delay : delays) {
        SCOPED_TRACE(delay.count());
        ticker.set(false, &d, 30.0);
        ASSERT_TRUE(ticker.has_link());
        clock.now += 1100ms;
        ticker.set(false, &d, 30.0);  // no frame within 1 s
        EXPECT_FALSE(ticker.has_link());
        EXPECT_EQ(links_alive, 0);
        EXPECT_TRUE(ticker.on_timer());
        ASSERT_TRUE(ticker.retry_at());
        EXPECT_EQ(*ticker.retry_at(), clock.now + delay);
        clock.now += delay - 1ms;
        ticker.set(false, &d, 30.0);
        EXPECT_FALSE(ticker.has_link()) << "still in back-off";
        // Now exactly at the retry time, which is enough: the next round's set must make a link
        // without more waiting.
        clock.now += 1ms;
    }
}

TEST_F(TickerTest, AnotherScreenGetsALinkAtOnceDuringABackOff) {
    Ticker ticker(deps());
    const Display first = screen(60);
    const Display second = screen(60, 1920.0);
    ticker.set(false, &first, 30.0);
    clock.now += 1500ms;
    ticker.set(false, &first, 30.0);
    ASSERT_FALSE(ticker.has_link());
    // The clock has not moved since the first screen's failure, so the back-off holds for that
    // screen alone. The two differ only in their place.
    ticker.set(false, &second, 30.0);
    EXPECT_TRUE(ticker.has_link());
    EXPECT_EQ(ticker.link_state(), LinkState::Made);
}

TEST_F(TickerTest, TheWatchdogTakesOverAfterTwoMisses) {
    Ticker ticker(deps());
    const Display d = screen(60);
    ticker.set(false, &d, 60.0);
    ticker.confirm();
    ticker.set(false, &d, 60.0);
    ASSERT_FALSE(ticker.on_timer());

    // Frames flowing: the watchdog does not tick and clears its counts.
    Instant last = clock.now - 100ms;
    EXPECT_FALSE(ticker.timer_ticks(last));
    EXPECT_EQ(ticker.misses(), 0);

    last = clock.now - 300ms;
    EXPECT_TRUE(ticker.timer_ticks(last));  // first miss: ticks, the link keeps its chance
    EXPECT_EQ(ticker.misses(), 1);
    EXPECT_TRUE(ticker.has_link());

    // The last tick is now 800 ms old, and no tick in between has cleared the first miss.
    clock.now += 500ms;
    EXPECT_TRUE(ticker.timer_ticks(last));  // second miss: the timer drives
    EXPECT_FALSE(ticker.has_link());
    EXPECT_TRUE(ticker.on_timer());
    EXPECT_EQ(ticker.backoff(), 1);
    EXPECT_EQ(timers.live, std::vector<double>{1.0 / 60.0});
    ASSERT_TRUE(ticker.retry_at());
    EXPECT_EQ(*ticker.retry_at(), clock.now + 5s);
}

TEST_F(TickerTest, AWatchdogFiringWithTicksFlowingResetsTheBackOff) {
    Ticker ticker(deps());
    const Display d = screen(60);
    ticker.set(false, &d, 30.0);
    clock.now += 2s;
    ticker.set(false, &d, 30.0);  // a failure on record
    ASSERT_EQ(ticker.backoff(), 1);
    // The first failure's delay is 5 s, so 6 s is past it.
    clock.now += 6s;
    ticker.set(false, &d, 30.0);  // past the retry: a new link
    ticker.confirm();
    ticker.set(false, &d, 30.0);
    ASSERT_FALSE(ticker.on_timer());
    // A recent tick proves that the link delivers, so the failure on record is forgotten and a
    // later one waits 5 s again, not 10.
    EXPECT_FALSE(ticker.timer_ticks(clock.now - 10ms));
    EXPECT_EQ(ticker.backoff(), 0);
}

TEST_F(TickerTest, OutOfViewPausesTheLinkAndComingBackResumesTheSameOne) {
    Ticker ticker(deps());
    const Display d = screen(60);
    ticker.set(false, &d, 60.0);
    ticker.confirm();
    ticker.set(false, &d, 60.0);
    FakeLink* link = last_link;

    ticker.set(true, &d, 30.0);
    EXPECT_TRUE(ticker.has_link());
    EXPECT_TRUE(link->paused());
    EXPECT_TRUE(ticker.on_timer());
    EXPECT_EQ(timers.live, std::vector<double>{1.0 / 30.0});

    // The link was confirmed before the pause, so it drives again at once, with no timer beside it
    // and no second confirm.
    ticker.set(false, &d, 30.0);
    EXPECT_EQ(asked, 1) << "no new link";
    EXPECT_FALSE(link->paused());
    EXPECT_EQ(link->rate, 30.0);
    EXPECT_FALSE(ticker.on_timer());
}

TEST_F(TickerTest, ASameRateTouchesNeitherTimerNorLink) {
    Ticker ticker(deps());
    ticker.set(true, nullptr, 2.0);
    const int made = timers.made;
    ticker.set(true, nullptr, 2.0);
    ticker.set(true, nullptr, 2.0);
    EXPECT_EQ(timers.made, made);
    EXPECT_EQ(timers.live, std::vector<double>{0.5});
}

TEST_F(TickerTest, NoDisplayOrNoScreenMeansTheTimerDrives) {
    can_link = false;
    Ticker ticker(deps());
    const Display d = screen(60);
    ticker.set(false, &d, 30.0);
    EXPECT_FALSE(ticker.has_link());
    EXPECT_TRUE(ticker.on_timer());
    ticker.set(false, nullptr, 30.0);
    EXPECT_TRUE(ticker.on_timer());
}

TEST_F(TickerTest, AScreenWithoutALinkIsAskedAgainOnlyAfterTheBackOff) {
    can_link = false;
    Ticker ticker(deps());
    const Display d = screen(60);
    ticker.set(false, &d, 30.0);
    ASSERT_EQ(asked, 1);
    // Ten steps make 160 ms, well inside the first 5 s. A refusal counts as a failure just like a
    // silent link, so the second one doubles the wait to 10 s.
    for (int i = 0; i < 10; ++i) {
        clock.now += 16ms;
        ticker.set(false, &d, 30.0);
    }
    EXPECT_EQ(asked, 1) << "not asked at every tick";
    EXPECT_EQ(ticker.backoff(), 1);
    clock.now += 5s;
    ticker.set(false, &d, 30.0);
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(ticker.retry_at());
    EXPECT_EQ(*ticker.retry_at(), clock.now + 10s);
    EXPECT_TRUE(ticker.on_timer());
}

TEST_F(TickerTest, StopLeavesNothingRunning) {
    Ticker ticker(deps());
    const Display d = screen(60);
    ticker.set(false, &d, 60.0);
    ticker.stop();
    EXPECT_TRUE(timers.live.empty());
    EXPECT_EQ(links_alive, 0);
    ticker.set(false, &d, 60.0);
    EXPECT_TRUE(timers.live.empty()) << "a stopped driver stays stopped";
    EXPECT_EQ(links_alive, 0);
}

// A press, a release or a key any window takes fires the driver once the
// event loop is free again, once for a burst of them; other events fire
// nothing, and a dropped listener hears nothing.
TEST(FireAfterInput, InputFiresTheDriverOnceTheLoopIsFree) {
    std::optional<QCoreApplication> application;
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    // A process may hold only one application object, so one is made here just when the test
    // program has none.
    if (QCoreApplication::instance() == nullptr) {
        application.emplace(argc, argv);
    }
    int fired = 0;
    auto listening = fire_after_input([&](bool from_link, double) {
        EXPECT_FALSE(from_link);
        ++fired;
    });
    ASSERT_TRUE(listening);
    QObject window;
    const auto key = [&window] {
        // A bare event with only its type set, sent to a plain object: the listener must go by the
        // type and must not cast to a key event.
        QEvent press(QEvent::KeyPress);
        QCoreApplication::sendEvent(&window, &press);
    };
    key();
    key();
    EXPECT_EQ(fired, 0) << "not inside the event";
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1) << "one firing for both";
    QEvent other(QEvent::Paint);
    QCoreApplication::sendEvent(&window, &other);
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1) << "a paint is no input";
    // Leaves a firing queued when the listener is dropped on the next line; it must not run later.
    key();
    listening.reset();
    QCoreApplication::processEvents();
    key();
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1) << "dropped: a queued firing goes with it, and nothing is heard";
}

}  // namespace
}  // namespace quenlo::app::ticker
