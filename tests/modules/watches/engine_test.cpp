// The watch engine's kinds over scripted readings, in a pinned time zone.
#include "modules/watches/engine.hpp"

#include <gtest/gtest.h>

#include "modules/watches/fixture.hpp"
#include "modules/watches/form.hpp"

namespace quenlo::modules::watches::engine {
namespace {

using namespace testing;
using module::watch::Tool;
using module::watch::Window;

// One watch looked at over a script of (time, what the modules show).
struct Script {
    // Fills in the rule and the time it was set and leaves the other fields at their defaults.
    // Unlike Watch::set it takes no first reading, so a condition that holds at the first look
    // fires at once, as the disk test below relies on.
    explicit Script(Rule rule, std::uint64_t set_at = march(10)) {
        watch.rule = std::move(rule);
        watch.set_at = set_at;
    }
    // The firing of one look, if any.
    std::optional<Fire> at(std::uint64_t t, const Seen& seen) { return watch.step(seen, t); }
    // Whether the look fired.
    bool fires(std::uint64_t t, const Seen& seen) { return at(t, seen).has_value(); }
    // Open to the tests, which read armed and memo between looks and sometimes preset them. Each
    // at or fires call is a real look that changes this state, so asking twice is not the same as
    // asking once.
    Watch watch;
};

// A survey in which only the battery module shows anything.
Seen battery(reading::Battery b) {
    return seen_of({{"battery", {b}}});
}

TEST(WatchHold, NeedsTheConditionForItsWholeSpanWithShortGapsForgiven) {
    Memo memo = memo::None{};
    const std::uint64_t t = march(9);
    // The arguments are the memo, whether the condition is true now, the time, the seconds it must
    // last and the seconds of gap allowed. The memo carries everything from one look to the next.
    EXPECT_FALSE(hold(memo, true, t, 300, 20));
    EXPECT_EQ(memo, Memo(memo::Since{t}));
    EXPECT_FALSE(hold(memo, false, t + 100, 300, 20));
    // The false look keeps the spell's start and adds when the gap began; both are needed, one to
    // measure the span and the other to measure the gap.
    EXPECT_EQ(memo, Memo(memo::Held{t, t + 100}));
    EXPECT_FALSE(hold(memo, true, t + 115, 300, 20)) << "a 15 s dip is forgiven";
    // The dip takes nothing off the count: 300 seconds have passed since t, although the condition
    // was true for only part of them.
    EXPECT_TRUE(hold(memo, true, t + 300, 300, 20)) << "counted from the first true look";

    // A gap that outlasts its allowance between two looks starts over, even
    // though no false look ended it.
    memo = memo::Held{t, t + 100};
    // The gap from t + 100 to t + 125 is 25 seconds, over the 20 allowed, so the spell starts
    // again at this look.
    EXPECT_FALSE(hold(memo, true, t + 125, 300, 20));
    EXPECT_EQ(memo, Memo(memo::Since{t + 125}));

    // Without an allowance a false look ends the spell at once.
    memo = memo::Since{t};
    EXPECT_FALSE(hold(memo, false, t + 5, 300, 0));
    EXPECT_EQ(memo, Memo(memo::None{}));
    // A condition needed for no time holds at once.
    EXPECT_TRUE(hold(memo, true, t, 0, 0));
}

TEST(WatchEngine, BatteryLowTellsOncePerCrossingAndArmsAgain) {
    Script s(Rule{condition::BatteryLow{20}, true});
    const std::uint64_t t = march(10);
    EXPECT_FALSE(s.fires(t, battery(on_battery(21))));
    // The level itself counts as low: 21% is silent and 20% fires.
    const auto fire = s.at(t + 5, battery(on_battery(20)));
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->value, "20");
    // Only kinds tied to a moment, such as a clock or a meeting, carry a due time.
    EXPECT_FALSE(fire->due);
    EXPECT_FALSE(fire->missed);
    EXPECT_FALSE(s.fires(t + 10, battery(on_battery(19)))) << "not again lower down";
    // Firing disarmed the watch. It takes 20 + 3 = 23% to arm it, so a battery wavering between 20
    // and 22 is told once and not at every crossing.
    EXPECT_FALSE(s.fires(t + 15, battery(on_battery(22))));
    EXPECT_FALSE(s.watch.armed);
    EXPECT_FALSE(s.fires(t + 20, battery(on_battery(23))));
    EXPECT_TRUE(s.watch.armed) << "armed again at the level + 3";
    EXPECT_TRUE(s.fires(t + 25, battery(on_battery(18))));
    // Plugged in at 18%, the condition is false whatever the level, which arms the watch without
    // firing.
    EXPECT_FALSE(s.fires(t + 30, battery(plugged(18))));
    EXPECT_TRUE(s.watch.armed) << "the charger arms it too";
}

TEST(WatchEngine, BatteryChargedAndDiskFreeHaveTheirOwnMargins) {
    Script charged(Rule{condition::BatteryCharged{100}, true});
    EXPECT_FALSE(charged.fires(march(10), battery(plugged(99))));
    // The battery is reported full at 99%, and without counting that as 100 a watch for 100% would
    // stay silent here.
    EXPECT_TRUE(charged.fires(march(10, 1), battery(plugged(99, true)))) << "full counts as 100";
    EXPECT_FALSE(charged.fires(march(10, 2), battery(on_battery(99))));
    EXPECT_TRUE(charged.watch.armed) << "off the charger it is armed again";

    constexpr std::uint64_t GB = 1'000'000'000;
    Script disk(Rule{condition::DiskFree{20}, true});
    auto free = [](std::uint64_t bytes) { return seen_of({{"disk", {reading::Disk{bytes, 0}}}}); };
    // 19 GB and 5 bytes is under 20 GB and is told as "19": the fraction is cut off, not rounded.
    const auto fire = disk.at(march(10), free(19 * GB + 5));
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->value, "19") << "whole gigabytes";
    // A tenth of 20 GB makes the margin 2 GB. Exactly 22 GB is not yet past it; one byte more arms
    // the watch.
    EXPECT_FALSE(disk.fires(march(10, 1), free(22 * GB)));
    EXPECT_FALSE(disk.watch.armed) << "the margin is a tenth of the level";
    EXPECT_FALSE(disk.fires(march(10, 2), free(22 * GB + 1)));
    EXPECT_TRUE(disk.watch.armed);
}

TEST(WatchEngine, AWatchWhoseModuleIsOffIsNotJudged) {
    Script s(Rule{condition::BatteryLow{20}, false});
    // Preset to values a judged look would disturb, so the checks after the look prove that it
    // left the watch alone.
    s.watch.memo = memo::Since{5};
    s.watch.fresh = true;
    // The battery module shows nothing, so its stale reading of another
    // module is not taken either.
    EXPECT_FALSE(s.fires(march(10), seen_of({{"battery", {}}, {"disk", {on_battery(5)}}})));
    EXPECT_EQ(s.watch.memo, Memo(memo::Since{5}));
    EXPECT_TRUE(s.watch.fresh);
}

TEST(WatchEngine, ProcessorMustStayBusyForItsMinutesWithShortDipsForgiven) {
    Script s(Rule{condition::CpuBusy{80, 5}, true});
    auto cpu = [](std::uint32_t p) { return seen_of({{"system", {reading::Cpu{p}}}}); };
    const std::uint64_t t = march(10);
    std::uint64_t now = t;
    // Looks every 5 seconds from t to t + 95, which leaves now at t + 100 for the first look of
    // the dip.
    for (; now < t + 100; now += 5)
        EXPECT_FALSE(s.fires(now, cpu(85)));
    EXPECT_FALSE(s.fires(now, cpu(60)));
    now += 5;
    EXPECT_FALSE(s.fires(now, cpu(60)));
    // The dip was first seen at t + 100 and the next look is at t + 115, so it lasted 15 seconds,
    // inside the 20 allowed.
    now += 10;  // back 15 s after the dip began
    for (; now < t + 300; now += 5)
        EXPECT_FALSE(s.fires(now, cpu(90)));
    // The value is the reading of the look that fires, 91, not the 85 the spell began with.
    const auto fire = s.at(t + 300, cpu(91));
    ASSERT_TRUE(fire) << "five minutes from the start, the dip forgiven";
    EXPECT_EQ(fire->value, "91");

    // A dip longer than 20 s starts the five minutes over.
    Script longer(Rule{condition::CpuBusy{80, 5}, true});
    EXPECT_FALSE(longer.fires(t, cpu(85)));
    EXPECT_FALSE(longer.fires(t + 100, cpu(50)));
    // Now 25 seconds into the dip, the old spell is over. The new one begins at t + 130, so t +
    // 300 is only 170 seconds in, and t + 430 completes the five minutes.
    EXPECT_FALSE(longer.fires(t + 125, cpu(50)));
    EXPECT_FALSE(longer.fires(t + 130, cpu(85)));
    EXPECT_FALSE(longer.fires(t + 300, cpu(85)));
    EXPECT_TRUE(longer.fires(t + 430, cpu(85)));
}

TEST(WatchEngine, HeatAndNetworkLossMustLast) {
    Script hot(Rule{condition::ComputerHot{}, true});
    auto heat = [](bool h) { return seen_of({{"system", {reading::Hot{h}}}}); };
    // Heat has to last 30 seconds: 29 is too short and the 30th fires.
    EXPECT_FALSE(hot.fires(march(10), heat(true)));
    EXPECT_FALSE(hot.fires(march(10, 0, 29), heat(true)));
    const auto told = hot.at(march(10, 0, 30), heat(true));
    ASSERT_TRUE(told);
    EXPECT_FALSE(told->value) << "a state has no number to tell";
    // Arming also takes time, counted from this first cool look: 119 seconds are not enough, 120
    // are.
    EXPECT_FALSE(hot.fires(march(10, 1), heat(false)));
    EXPECT_FALSE(hot.fires(march(10, 2, 59), heat(false)));
    EXPECT_FALSE(hot.watch.armed);
    EXPECT_FALSE(hot.fires(march(10, 3), heat(false)));
    EXPECT_TRUE(hot.watch.armed) << "two cool minutes arm it again";

    Script lost(Rule{condition::NetworkLost{}, true});
    auto net = [](std::uint8_t state) { return seen_of({{"network", {reading::Network{state}}}}); };
    EXPECT_FALSE(lost.fires(march(10), net(engine::STATE_NO)));
    // Code 7 is neither STATE_YES nor STATE_NO. It doesn't break the spell, so the loss still
    // counts from 10:00:00 and reaches its 10 seconds at the next look.
    EXPECT_FALSE(lost.fires(march(10, 0, 5), net(7))) << "a state that cannot tell is passed over";
    EXPECT_TRUE(lost.fires(march(10, 0, 10), net(engine::STATE_NO)));
}

TEST(WatchEngine, QuotaTellsEachWindowOnceUntilItFallsBelowTheLevel) {
    Script s(Rule{condition::Quota{Tool::Claude, Window::Any, 80}, true});
    // Two Claude accounts, 0 and 7, and a Codex one at 99%, which would fire straight away if the
    // tool were not compared.
    auto quota = [](float first, float second) {
        return seen_of({{"agents",
                         {reading::Quota{first, std::nullopt, Tool::Claude, Window::FiveHours, 0},
                          reading::Quota{second, std::nullopt, Tool::Claude, Window::FiveHours, 7},
                          reading::Quota{99, std::nullopt, Tool::Codex, Window::FiveHours, 0}}}});
    };
    const auto first = s.at(march(10), quota(80.5, 50));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value, "80");
    // Told windows are remembered by name, the account and the window joined by a slash. This
    // takes the place of the single armed flag, since one rule watches several windows.
    EXPECT_EQ(s.watch.memo, Memo(memo::Names{{"0/5h"}}));
    // Account 0 is still over the level but its name is in the memo, so account 7's 92.7 is what
    // fires, cut to 92.
    EXPECT_EQ(s.at(march(10, 1), quota(81, 92.7))->value, "92") << "each account on its own";
    // 78 is exactly 2 below the level, so the window stays told, and the rise back to 80 in the
    // next look is silent. Only 77.5 takes its name out of the memo.
    EXPECT_FALSE(s.fires(march(10, 2), quota(78, 93)));
    EXPECT_FALSE(s.fires(march(10, 3), quota(80, 93))) << "78 is not more than 2 below";
    EXPECT_FALSE(s.fires(march(10, 4), quota(77.5, 93)));
    EXPECT_TRUE(s.fires(march(10, 5), quota(80, 93))) << "told again after falling below 78";

    // A window over the level when the watch is set is taken as told.
    auto [w, already] = Watch::set(
        1, Rule{condition::Quota{Tool::Claude, Window::Week, 80}, false},
        seen_of({{"agents", {reading::Quota{85, {}, Tool::Claude, Window::Week, 1}}}}), march(10));
    EXPECT_TRUE(already);
    EXPECT_EQ(w.memo, Memo(memo::Names{{"1/week"}}));
}

TEST(WatchEngine, QuotaWindowsAreChosenByTheirKind) {
    const Seen seen = seen_of({{"agents",
                                {reading::Quota{10, {}, Tool::Claude, Window::FiveHours, 2},
                                 reading::Quota{20, {}, Tool::Claude, Window::Week, 2},
                                 reading::Quota{30, {}, Tool::Codex, Window::Week, 0}}}});
    using Windows = std::vector<std::pair<std::string, float>>;
    // Any takes both of the tool's windows, in the order of the readings, and passes over the
    // other tool's. The names are the ones the quota memo stores.
    EXPECT_EQ(seen.windows(Tool::Claude, Window::Any), (Windows{{"2/5h", 10}, {"2/week", 20}}));
    EXPECT_EQ(seen.windows(Tool::Claude, Window::FiveHours), (Windows{{"2/5h", 10}}));
    EXPECT_EQ(seen.windows(Tool::Codex, Window::Week), (Windows{{"0/week", 30}}));
    EXPECT_EQ(seen.windows(Tool::Codex, Window::FiveHours), Windows{});
}

TEST(WatchEngine, QuotaStartsAfreshOnlyAfterBeingUsed) {
    Script s(Rule{condition::QuotaReset{Tool::Codex, Window::Any}, true});
    auto used = [](float u) {
        return seen_of({{"agents", {reading::Quota{u, {}, Tool::Codex, Window::Week, 0}}}});
    };
    // 3% is as low as a fresh window, but nothing has been used yet, so there is no reset to tell.
    EXPECT_FALSE(s.fires(march(10), used(3)));
    EXPECT_FALSE(s.fires(march(10, 1), used(25)));
    // The fall from 25% to 4% is the reset. Telling it ends the matter until the window is used
    // again, so 1% at the next look is silent.
    EXPECT_TRUE(s.fires(march(10, 2), used(4)));
    EXPECT_FALSE(s.fires(march(10, 3), used(1)));
}

TEST(WatchEngine, AnAgentGoingQuietIsToldOncePerReplySeenWhileRecent) {
    Script s(Rule{condition::AgentQuiet{Tool::Claude, 2}, true});
    auto replied = [](std::uint64_t at) {
        return seen_of({{"agents", {reading::Quiet{Tool::Claude, 0, at}}}});
    };
    const std::uint64_t t = march(10);
    // Already quiet for ten minutes when first seen: never told.
    EXPECT_FALSE(s.fires(t, replied(t - 600)));
    EXPECT_FALSE(s.fires(t + 600, replied(t - 600)));
    // A new reply, then two quiet minutes.
    EXPECT_FALSE(s.fires(t + 700, replied(t + 690)));
    EXPECT_FALSE(s.fires(t + 800, replied(t + 690)));
    EXPECT_TRUE(s.fires(t + 810, replied(t + 690)));
    // The same reply time must not fire twice; only a newer reply starts another wait.
    EXPECT_FALSE(s.fires(t + 1000, replied(t + 690)));

    // Accounts known only by their quota windows have not replied yet.
    const Seen silent =
        seen_of({{"agents", {reading::Quota{1, {}, Tool::Claude, Window::Week, 0}}}});
    // A quota reading proves the account exists but holds no reply time, so there is nothing to
    // measure quiet from.
    EXPECT_FALSE(s.fires(t + 2000, silent));
    EXPECT_TRUE(std::holds_alternative<now_is::NoneYet>(now_of(s.watch.rule, silent, t)));
}

TEST(WatchEngine, TheNetworkComingBackIsToldAfterAnOutageOfTenSeconds) {
    auto net = [](bool online) {
        return seen_of({{"network", {reading::Network{online ? STATE_YES : STATE_NO}}}});
    };
    Script brief(Rule{condition::NetworkBack{}, true});
    const std::uint64_t t = march(10);
    EXPECT_FALSE(brief.fires(t, net(false)));
    EXPECT_FALSE(brief.fires(t + 5, net(false)));
    EXPECT_FALSE(brief.fires(t + 9, net(false)));
    // The network was last seen down at t + 9, so the outage counts as 9 seconds and is too short,
    // even though it was 12 seconds from the first loss to this look.
    EXPECT_FALSE(brief.fires(t + 12, net(true)));

    Script outage(Rule{condition::NetworkBack{}, true});
    EXPECT_FALSE(outage.fires(t, net(false)));
    // This look at exactly 10 seconds is what makes the outage long enough; the return at t + 15
    // is then told once.
    EXPECT_FALSE(outage.fires(t + 10, net(false)));
    EXPECT_TRUE(outage.fires(t + 15, net(true)));
    EXPECT_FALSE(outage.fires(t + 20, net(true)));
}

TEST(WatchEngine, DoNotDisturbAndCallsAreToldWhenTheyEnd) {
    auto focus = [](bool on) { return seen_of({{"focus", {reading::Focus{on}}}}); };
    Script f(Rule{condition::FocusEnds{}, true});
    const std::uint64_t t = march(10);
    // Off at the first look is no ending: the watch must have seen it on before.
    EXPECT_FALSE(f.fires(t, focus(false))) << "nothing ended";
    EXPECT_FALSE(f.fires(t + 5, focus(true)));
    EXPECT_FALSE(f.fires(t + 10, focus(false)));
    // Off since t + 10, so this is the fourth second and t + 15 the fifth. A shorter pause is not
    // yet an end.
    EXPECT_FALSE(f.fires(t + 14, focus(false)));
    EXPECT_TRUE(f.fires(t + 15, focus(false))) << "off for 5 s";
    EXPECT_FALSE(f.fires(t + 20, focus(false)));

    auto call = [](std::uint8_t state) { return seen_of({{"calls", {reading::Call{state}}}}); };
    Script c(Rule{condition::CallEnds{}, true});
    EXPECT_FALSE(c.fires(t, call(STATE_NO)));
    EXPECT_FALSE(c.fires(t + 5, call(STATE_YES)));
    // State 9 can't tell whether a call is on, so it neither ends the call nor forgets it. The
    // first STATE_NO after that fires at once, with no wait like the one above.
    EXPECT_FALSE(c.fires(t + 6, call(9)));
    EXPECT_TRUE(c.fires(t + 10, call(STATE_NO)));
    EXPECT_FALSE(c.fires(t + 15, call(STATE_NO)));
}

TEST(WatchEngine, MeetingsAboutToStartFireOneLookAtATime) {
    const std::uint64_t t = march(9, 50);
    // Only the first two are within ten minutes: "c" is 70 minutes ahead and "d" has already
    // begun. They are listed with "b" first, so the order of firing can't come from the list.
    const Seen seen = seen_of(
        {{"agenda",
          {reading::Meeting{"b", "Review", march(10)}, reading::Meeting{"a", "Stand-up", march(10)},
           reading::Meeting{"c", "Later", march(11)},
           reading::Meeting{"d", "Gone", march(9, 40)}}}});
    Script s(Rule{condition::MeetingIn{10}, true});
    const auto first = s.at(t, seen);
    ASSERT_TRUE(first);
    // The due time is the meeting's start, not the time of the look.
    EXPECT_EQ(first->due, march(10));
    EXPECT_EQ(first->value, "Stand-up") << "equal starts go by id";
    // A look gives one firing at most, so the second meeting waits for the next look. By then "a"
    // is remembered and only "b" is left.
    EXPECT_EQ(s.at(t + 5, seen)->value, "Review");
    EXPECT_FALSE(s.fires(t + 10, seen));

    // Set while both are about to start: neither is told.
    auto [w, already] = Watch::set(3, Rule{condition::MeetingIn{10}, false}, seen, t);
    EXPECT_TRUE(already);
    // Both ids go into the memo as told, in id order whatever the order of the readings.
    EXPECT_EQ(w.memo, Memo(memo::Names{{"a", "b"}}));
    EXPECT_FALSE(w.step(seen, t + 5));
}

TEST(WatchEngine, AClockWatchFiresAtItsMinuteAndIsMissedWhenLoadedLate) {
    const Rule nine{condition::Clock{"", 9 * 60}, true};
    // Loaded with its due time of this morning, at 11:30: told, marked missed.
    Watch late{1, nine, march(8), true, memo::Due{march(9)}, true};
    const auto missed = late.step(Seen{}, march(11, 30));
    ASSERT_TRUE(missed);
    EXPECT_EQ(missed->due, march(9));
    EXPECT_TRUE(missed->missed);
    // Late or not, the next due time is tomorrow at 09:00 and not a day after the late look.
    EXPECT_EQ(late.memo, Memo(memo::Due{local(3, 14, 9)}));
    // Loaded at 09:40: told, not missed.
    Watch soon{1, nine, march(8), true, memo::Due{march(9)}, true};
    // 40 minutes late is still told as usual, while the two and a half hours above were marked as
    // missed.
    EXPECT_FALSE(soon.step(Seen{}, march(9, 40))->missed);
    // A watch set in this run is never missed.
    Watch set{1, nine, march(8), true, memo::Due{march(9)}, false};
    EXPECT_FALSE(set.step(Seen{}, march(11, 30))->missed);
    // Before its time nothing happens.
    Watch early{1, nine, march(8), true, memo::None{}, false};
    // With an empty memo, the look works out the due time and stores it, and one second before
    // nine it must not fire.
    EXPECT_FALSE(early.step(Seen{}, march(8, 59, 59)));
    EXPECT_EQ(early.memo, Memo(memo::Due{march(9)}));
}

TEST(WatchEngine, AClockWatchKeepsItsLocalMinuteAcrossDaylightSavingChanges) {
    // Nine in the morning every day around the spring change (Sunday 31
    // March) and the autumn one (Sunday 27 October).
    Script s(Rule{condition::Clock{"", 9 * 60}, true}, local(3, 30, 8));
    std::vector<std::uint64_t> told;
    // Looks once a minute across both nights, as the minutes must come out right by local time and
    // not by adding 24 hours. The list gathers the due times, so a doubled or skipped day would
    // show as well.
    for (std::uint64_t t = local(3, 30, 8); t < local(4, 1, 12); t += 60)
        if (auto fire = s.at(t, Seen{}))
            told.push_back(*fire->due);
    EXPECT_EQ(told, (std::vector<std::uint64_t>{local(3, 30, 9), local(3, 31, 9), local(4, 1, 9)}));
    EXPECT_EQ(told[1] - told[0], 23u * 3600) << "the night of the change is an hour short";

    // Asked at exactly nine, it gives the next day's nine, so a watch that has just fired isn't
    // due again in the same second.
    EXPECT_EQ(next_due(9 * 60, local(10, 26, 9)), local(10, 27, 9));
    EXPECT_EQ(local(10, 27, 9) - local(10, 26, 9), 25u * 3600);
    // A minute the spring change skips comes at the same moment an hour on.
    EXPECT_EQ(next_due(2 * 60 + 30, local(3, 31, 1)), local(3, 31, 3, 30));
    EXPECT_EQ(next_due(2 * 60 + 30, local(3, 31, 4)), local(4, 1, 2, 30));
}

TEST(WatchEngine, AClockWatchMovesWithTheTimeZone) {
    // Due at nine in Paris; the computer moves to New York before then.
    const std::uint64_t now = march(8, 30);
    // The stored due time is nine in Paris, computed before the zone changes, so the look has to
    // notice that it no longer falls on the rule's minute.
    Watch w{1,    Rule{condition::Clock{"", 9 * 60}, true}, march(8), true, memo::Due{march(9)},
            false};
    ::setenv("TZ", "America/New_York", 1);
    ::tzset();
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 13;
    t.tm_hour = 9;
    // Lets mktime find out whether daylight saving applies on that date in the new zone.
    t.tm_isdst = -1;
    const auto nine_there = static_cast<std::uint64_t>(std::mktime(&t));
    // It is 03:30 in New York at this moment. The look must not fire, and moves the due time to
    // nine there, which is 14:00 in Paris.
    EXPECT_FALSE(w.step(Seen{}, now));
    EXPECT_EQ(w.memo, Memo(memo::Due{nine_there}));
    EXPECT_EQ(minute_of_day(nine_there), 9 * 60);
    // The zone belongs to the whole process, so it has to be put back for the tests that follow.
    // The checks above are all EXPECT, which don't leave the test early and skip this.
    pin_zone();
}

TEST(WatchEngine, NewLevelWatchesWhoseConditionHoldsTellOnlyTheNextTime) {
    auto [low, already] =
        Watch::set(4, Rule{condition::BatteryLow{20}, false}, battery(on_battery(15)), march(10));
    EXPECT_TRUE(already);
    // Set disarmed at 15%, the watch stays silent at 14% and has to be armed by a recovery or the
    // charger before it can tell.
    EXPECT_FALSE(low.armed);
    EXPECT_EQ(low.set_at, march(10));
    EXPECT_FALSE(low.step(battery(on_battery(14)), march(10, 1)));

    // A level that must hold for a while is not "already" at once.
    auto [hot, hot_already] = Watch::set(5, Rule{condition::ComputerHot{}, false},
                                         seen_of({{"system", {reading::Hot{true}}}}), march(10));
    // Heat counts only after 30 seconds and setting is a single look, so the watch stays armed and
    // can still tell about the present spell.
    EXPECT_FALSE(hot_already);
    EXPECT_TRUE(hot.armed);

    auto [clock, clock_already] =
        Watch::set(6, Rule{condition::Clock{"", 8 * 60}, false}, Seen{}, march(10));
    EXPECT_FALSE(clock_already);
    // 08:00 has passed by ten o'clock, so the first due time is tomorrow's and the watch does not
    // fire at once.
    EXPECT_EQ(clock.memo, Memo(memo::Due{local(3, 14, 8)}));
}

TEST(WatchEngine, NowOfTellsWhatEachRuleWatches) {
    const std::uint64_t t = march(10);
    // One survey serves all the rules below. The focus module is left out on purpose, and the
    // agenda holds a past meeting and two with the same start.
    const Seen seen = seen_of({
        {"battery", {on_battery(42)}},
        {"disk", {reading::Disk{123'900'000'000, 0}}},
        {"system", {reading::Cpu{57}, reading::Hot{false}}},
        {"network", {reading::Network{STATE_YES}}},
        {"agenda",
         {reading::Meeting{"x", "Past", t - 60}, reading::Meeting{"y", "Next", t + 600},
          reading::Meeting{"z", "Same start", t + 600}}},
        {"agents",
         {reading::Quota{61.9, {}, Tool::Claude, Window::FiveHours, 0},
          reading::Quota{70.2, {}, Tool::Claude, Window::Week, 0},
          reading::Quiet{Tool::Codex, 1, t - 125}}},
    });
    auto value = [&](condition::Quota q) {
        return std::get<now_is::Percent>(now_of({q}, seen, t));
    };
    // With any window allowed the highest counts, 70.2 over 61.9, and fractions are cut: 70, and
    // 61 for the five-hour window alone.
    EXPECT_EQ(value({Tool::Claude, Window::Any, 80}).percent, 70);
    EXPECT_EQ(value({Tool::Claude, Window::FiveHours, 80}).percent, 61);
    EXPECT_EQ(std::get<now_is::Percent>(now_of({condition::BatteryLow{}}, seen, t)).percent, 42);
    EXPECT_EQ(std::get<now_is::Gb>(now_of({condition::DiskFree{}}, seen, t)).gb, 123u);
    EXPECT_EQ(std::get<now_is::Percent>(now_of({condition::CpuBusy{}}, seen, t)).percent, 57);
    EXPECT_FALSE(std::get<now_is::State>(now_of({condition::ComputerHot{}}, seen, t)).yes);
    EXPECT_TRUE(std::get<now_is::State>(now_of({condition::NetworkBack{}}, seen, t)).yes);
    const auto next = std::get<now_is::Meeting>(now_of({condition::MeetingIn{5}}, seen, t));
    // The meeting already begun is passed over, and of the two with equal starts the lower id,
    // "y", comes first.
    EXPECT_EQ(next.title, "Next");
    EXPECT_EQ(
        std::get<now_is::Quiet>(now_of({condition::AgentQuiet{Tool::Codex, 2}}, seen, t)).secs,
        125u);
    // Nothing means no module showed a reading for the rule; NoneYet means there is nothing to
    // show for it so far, which is what a clock rule gives.
    EXPECT_TRUE(std::holds_alternative<now_is::Nothing>(now_of({condition::FocusEnds{}}, seen, t)));
    EXPECT_TRUE(std::holds_alternative<now_is::NoneYet>(now_of({condition::Clock{}}, seen, t)));
}

}  // namespace
}  // namespace quenlo::modules::watches::engine

namespace quenlo::modules::watches::engine {
namespace {

TEST(WatchesQuotaTool, TheComposerOffersTheToolThatGivesQuotaReadings) {
    const auto quota_of = [](Tool tool) {
        return watch::Reading{reading::Quota{1, std::nullopt, tool, Window::FiveHours, 10}};
    };
    // A reading of another kind, which the search for a quota has to step over.
    const watch::Reading cpu = reading::Cpu{};
    struct Case {
        const char* name;
        std::vector<watch::Reading> readings;
        std::optional<Tool> tool;
    };
    // The second row shows that Codex is taken when it stands alone, the third that Claude wins
    // even when it is listed after Codex.
    const Case cases[] = {
        {"no quota at all", {cpu}, std::nullopt},
        {"only Codex's", {cpu, quota_of(Tool::Codex)}, Tool::Codex},
        {"Claude Code's first, wherever it stands",
         {quota_of(Tool::Codex), quota_of(Tool::Claude)},
         Tool::Claude},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen seen{c.readings, {}};
        EXPECT_EQ(quota_tool(seen), c.tool);
        // Without a quota reading the starting rule still needs a tool and falls back to Claude,
        // which is what value_or states in the check below.
        const auto rule = form::starting(watch::Kind::Quota, 0, quota_tool(seen));
        EXPECT_EQ(std::get<watch::condition::Quota>(rule.condition).tool,
                  c.tool.value_or(Tool::Claude));
    }
}

}  // namespace
}  // namespace quenlo::modules::watches::engine
