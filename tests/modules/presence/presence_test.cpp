// The presence module: away and back, the late-night doze, its settings.
#include "modules/presence/presence.hpp"

#include <gtest/gtest.h>

#include "modules/presence/strings.hpp"
#include "modules/sensing/fixture.hpp"

namespace quenlo::modules::presence {
namespace {

using module::Gesture;
namespace ui = module::ui;

// A day whose hour is told by the seconds since its midnight.
constexpr std::uint64_t MIDNIGHT = 1'700'000'000 - 1'700'000'000 % 86'400;
// Stands in for the local clock, so the tests do not hang on the time zone of the machine they run
// on. The hour wraps at each day, so 0:20 a day later is hour 0 again. The subtraction is
// unsigned: t must not lie before MIDNIGHT.
std::optional<int> hour_of(std::uint64_t t) {
    return static_cast<int>((t - MIDNIGHT) % 86'400 / 3600);
}
std::uint64_t at(int hour, int minute, int second = 0) {
    return MIDNIGHT + static_cast<std::uint64_t>(hour * 3600 + minute * 60 + second);
}

// read() returns a gesture only for the doze and its wake, so at noon it returns none, and going
// away shows in w.away alone. The two limits differ: 300 s idle is away, but only a value under
// the one for coming back ends it, which 12 misses and 9 meets.
TEST(PresenceWatch, AwayAndBack) {
    watch::Watch w;
    EXPECT_FALSE(w.read(290, at(12, 0), true, hour_of));
    EXPECT_FALSE(w.away);
    EXPECT_FALSE(w.read(300, at(12, 0, 3), true, hour_of));
    EXPECT_TRUE(w.away);
    EXPECT_FALSE(w.read(12, at(12, 1), true, hour_of));
    EXPECT_TRUE(w.away);  // 12 s is not back yet
    EXPECT_FALSE(w.read(9, at(12, 2), true, hour_of));
    EXPECT_FALSE(w.away);

    // With 0 as the third value there is no limit to reach: even 1e9 idle seconds are not away.
    watch::Watch never{std::nullopt, std::nullopt, 0, false};
    EXPECT_FALSE(never.read(1e9, at(12, 0), true, hour_of));
    EXPECT_FALSE(never.away);
}

TEST(PresenceWatch, TheLateNightDoze) {
    struct Step {
        std::uint64_t t;
        double idle;
        std::optional<Gesture> gesture;
    };
    // One watch goes through all the steps, so their order matters. The doze at 23:30 wakes at
    // 23:30:21, not 3 s after it began. 23:50 is only 20 minutes after that doze, while 0:20 is 50
    // minutes after it, so a new one may come.
    const std::vector<Step> steps = {
        {at(23, 30), 5, Gesture::LetGo},              // a doze
        {at(23, 30, 3), 2, std::nullopt},             // too soon to wake
        {at(23, 30, 21), 4, Gesture::Roused},         // the wake
        {at(23, 50), 3, std::nullopt},                // 45 minutes have not passed
        {at(0, 20) + 86'400, 3, Gesture::LetGo},      // next day's early hours: again
        {at(5, 0) + 86'400, 1, Gesture::Roused},      // the wake of that doze
        {at(22, 59) + 86'400, 1, std::nullopt},       // not late yet
        {at(1, 0) + 2 * 86'400, 59, Gesture::LetGo},  // still working at 59 s
    };
    watch::Watch w;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.t - MIDNIGHT);
        EXPECT_EQ(w.read(s.idle, s.t, true, hour_of), s.gesture);
    }
    // A fresh watch, so no earlier doze can be what holds this one back.
    watch::Watch idle;
    EXPECT_FALSE(idle.read(60, at(1, 0), true, hour_of));  // 60 s still is not working
    EXPECT_FALSE(idle.read(5, at(1, 0), false, hour_of));  // the setting is off
}

// The members are built in the order they are declared, before the constructor's body runs, so the
// feed and the host are ready when the module starts. The first poll comes before any sample is
// sent.
struct Fixture {
    Fixture() {
        module.start(host);
        module.poll(host, {});
    }
    testing::World world{strings::STRINGS};
    testing::Feed<probe::Idle> feed;
    Presence module{feed.starter(), 300, hour_of};
    test_support::RecordingHost host = world.host("presence");

    // A sample reaches the module only through a poll, so the two always go together here.
    void idle(std::optional<double> seconds, std::uint64_t t) {
        feed.send(seconds, t);
        module.poll(host, {});
    }
};

TEST(Presence, TheAwayStanceFollowsTheWatch) {
    Fixture f;
    f.idle(290, at(12, 0));
    // The stance is sent when it changes, not at every sample: the first poll and the sample of
    // 290 s send none.
    EXPECT_TRUE(f.host.stances.empty());
    f.idle(300, at(12, 0, 3));
    ASSERT_EQ(f.host.stances.size(), 1u);
    EXPECT_EQ(f.host.stances[0], module::Stance{module::Stance::Doze});
    f.idle(9, at(12, 1));
    ASSERT_EQ(f.host.stances.size(), 2u);
    EXPECT_EQ(f.host.stances[1], std::nullopt);
}

TEST(Presence, TheLateRemarkComesOnceInTwelveHours) {
    Fixture f;
    f.idle(5, at(23, 30));
    f.idle(4, at(23, 30, 21));
    f.idle(3, at(0, 20) + 86'400);
    // The second doze comes 50 minutes after the first, so the gesture is due again but the remark
    // is not.
    EXPECT_EQ(f.host.gestures,
              (std::vector<Gesture>{Gesture::LetGo, Gesture::Roused, Gesture::LetGo}));
    EXPECT_EQ(f.host.remarks.size(), 1u);
}

TEST(Presence, TurningAwayOffClearsTheStanceAndStopsSampling) {
    Fixture f;
    f.idle(400, at(12, 0));
    // Takes effect on the stance at once, without waiting for a poll.
    f.module.input({{"away", 0}, module::Toggle{false}}, f.host);
    EXPECT_EQ(f.host.stances.back(), std::nullopt);
    f.module.poll(f.host, {});
    // The feed has stopped although the late setting is still on, as the saved settings below
    // show.
    EXPECT_FALSE(f.feed.running());
    // On again: the watch still says away, so the stance comes back at once.
    f.module.input({{"away", 0}, module::Toggle{true}}, f.host);
    EXPECT_EQ(f.host.stances.back(), module::Stance{module::Stance::Doze});
    EXPECT_EQ(f.world.prefs.map()["presence"], (json::Value{{"away", true}, {"late", true}}));
}

TEST(Presence, APendingWakeSurvivesTurningLateOff) {
    Fixture f;
    // Leaves a doze whose wake is still owed.
    f.idle(5, at(23, 30));
    f.module.input({{"late", 0}, module::Toggle{false}}, f.host);
    f.idle(5, at(23, 31));
    // Were the wake dropped with the setting, the character would be left in its doze.
    EXPECT_EQ(f.host.gestures.back(), Gesture::Roused);
}

TEST(Presence, ADesktopThatCannotTellIsSaidInTheSettings) {
    Fixture f;
    // Looks for a line of text among the controls of the first section. There is one only while
    // the desktop gives no idle time.
    auto says = [&] {
        const auto sections = f.module.settings(f.world.tr);
        for (const auto& control : sections[0].controls) {
            if (std::holds_alternative<ui::control::Say>(control))
                return true;
        }
        return false;
    };
    EXPECT_FALSE(says());
    f.idle(std::nullopt, at(12, 0));
    EXPECT_TRUE(says());
    // Without this mark an open settings page would not learn that its text has changed.
    EXPECT_NE(std::find(f.host.marks.begin(), f.host.marks.end(), module::Part::Settings),
              f.host.marks.end());
    f.idle(1, at(12, 1));
    EXPECT_FALSE(says());
}

TEST(Presence, ItsSettingsSection) {
    Fixture f;
    const auto section = f.module.settings(f.world.tr).at(0);
    EXPECT_EQ(section.page, ui::Page::Reactions);
    EXPECT_EQ(section.band, ui::Band::Reacts);
    EXPECT_EQ(section.bubble({"away", 0}), ui::Bubble::Doze);
    EXPECT_EQ(section.bubble({"late", 0}), ui::Bubble::Yawn);
    EXPECT_FALSE(section.note);  // no pane of its own
    EXPECT_TRUE(f.module.cards(f.world.tr).empty());
    EXPECT_TRUE(f.module.readings().empty());
}

// The result is an optional around an optional: an empty outer one means there is nothing to send,
// while a sent Idle that is empty means the idle time cannot be told.
TEST(PresenceProbe, LockedIsAwayAndAMissingDisplayIsToldOnce) {
    std::expected<double, std::string> idle = 4.0;
    std::optional<bool> locked = false;
    probe::Step step(probe::Source{[&] { return idle; }, [&] { return locked; }});
    EXPECT_EQ(step(), probe::Idle{4.0});
    locked = true;
    // The lock wins over the 4 s the display reports.
    EXPECT_EQ(step(), probe::Idle{probe::LOCKED_IDLE});
    // Not knowing about the lock leaves the idle reading to decide.
    locked = std::nullopt;
    idle = -0.0;
    const auto zero = step();
    ASSERT_TRUE(zero && *zero);
    // Comparing with 0.0 would not show the difference, as -0.0 equals it; only the sign bit does.
    EXPECT_FALSE(std::signbit(**zero));
    idle = -3.0;
    EXPECT_EQ(step(), std::nullopt);  // not sent
    idle = std::unexpected(std::string("no X display"));
    EXPECT_EQ(step(), std::optional<probe::Idle>(probe::Idle{}));  // told once
    EXPECT_EQ(step(), std::nullopt);
    // A good reading after the failure is sent as usual.
    idle = 2.0;
    EXPECT_EQ(step(), probe::Idle{2.0});
}

TEST(PresencePrefs, LenientReading) {
    // An array gives the fields by position, and a field left out keeps its default: here late
    // stays true. Too many values, or null for a field, make the whole reading fail.
    EXPECT_EQ(*PresencePrefs::deserialize(*json::parse("[false]")), (PresencePrefs{false, true}));
    EXPECT_FALSE(PresencePrefs::deserialize(*json::parse("[true, true, true]")));
    EXPECT_FALSE(PresencePrefs::deserialize(*json::parse(R"({"late": null})")));
}

}  // namespace
}  // namespace quenlo::modules::presence
