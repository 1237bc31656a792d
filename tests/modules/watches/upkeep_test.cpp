// The watches module's upkeep through a host that hands out surveys: asking
// for surveys, checking, adding, saving, the fired list and the away looks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "modules/battery/battery.hpp"
#include "modules/battery/strings.hpp"
#include "modules/watches/fixture.hpp"
#include "test_support/captured_stderr.hpp"

namespace quenlo::modules::watches {
namespace {

using namespace testing;

// A bench with one watch set, started and looked at once.
struct Started : Bench {
    // Bench has made its host by the time this body runs, so start can use it. The first tick is
    // at 10:00, the bench's initial clock, and the tests count their own ticks from there.
    explicit Started(std::optional<std::string> section = std::nullopt) : Bench(section) {
        start();
        poll();
    }
};

// The host only counts the asks; a survey exists once the test puts one in held. That lets the
// test see separately when the module asks and what it does while the answer is still to come.
TEST(WatchesUpkeep, AsksForASurveyOnlyWhileAWatchNeedsReadingsOrThePanelIsOpen) {
    Started b;
    b.poll_at(b.clock + 10);
    EXPECT_EQ(b.host->asked, 0) << "no watch, panel closed";
    b.add(Rule{condition::Clock{"", 9 * 60}, false});
    b.poll_at(b.clock + 10);
    EXPECT_EQ(b.host->asked, 0) << "a clock watch needs no readings";

    b.add(Rule{condition::BatteryLow{20}, false});
    b.poll_at(b.clock + 1);
    EXPECT_EQ(b.host->asked, 1) << "asked at once after an addition";
    // No survey came yet: nothing more is asked.
    b.poll_at(b.clock + 6);
    // Six seconds have passed, more than the usual interval, yet the count stays at 1: an ask
    // without an answer blocks the next one, so a slow survey does not make requests pile up.
    EXPECT_EQ(b.host->asked, 1);
    // Every 5 s once each survey came.
    const std::uint64_t t = b.clock;
    for (std::uint64_t s = 1; s <= 10; ++s)
        b.surveyed_at(t + s, {{"battery", {on_battery(50)}}});
    // Ten ticks a second apart add two asks, from 1 to 3. With the panel open the next four ticks
    // add one each, from 3 to 7.
    EXPECT_EQ(b.host->asked, 3);
    // Every second while the panel is open.
    b.host->open_panel = true;
    for (std::uint64_t s = 11; s <= 14; ++s)
        b.surveyed_at(t + s, {{"battery", {on_battery(50)}}});
    EXPECT_EQ(b.host->asked, 7);
}

// The tick after the addition asks for the survey, and the next one finds it: 15 is under the
// limit of 20, so the same tick enters the firing, removes the one-time watch, saves both lists
// and hands the alert over.
TEST(WatchesUpkeep, AFiringFromRealReadingsIsEnteredToldAndSaved) {
    Started b;
    b.add(Rule{condition::BatteryLow{20}, false});
    b.poll_at(b.clock + 1);
    b.surveyed_at(b.clock + 1, {{"battery", {on_battery(15)}, true, "Battery"}});
    ASSERT_EQ(b.watches.fired().size(), 1u);
    const Fired& entry = b.watches.fired()[0];
    EXPECT_EQ(entry.value, "15");
    EXPECT_EQ(entry.at, b.clock);
    EXPECT_FALSE(entry.seen);
    EXPECT_TRUE(b.watches.watches().empty()) << "a one-time watch goes once it told";
    EXPECT_EQ(b.section()["watches"], json::Value::array());
    EXPECT_EQ(b.section()["fired"].size(), 1u);
    ASSERT_TRUE(b.alert());
    EXPECT_EQ(b.alert()->text, "The battery is at 15%. You asked me to tell you!");
    EXPECT_EQ(b.alert()->key, (module::ControlKey{"seen", 0}));
    EXPECT_EQ(b.alert()->number, 2u);
    EXPECT_EQ(b.alert()->tone, 0);
    EXPECT_TRUE(b.alert()->nudge);
    const auto cards = b.watches.cards(b.world.tr);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].value, "The battery is at 15%.");
    EXPECT_EQ(cards[0].urgent, 1);
    EXPECT_EQ(cards[0].urgency, 2);

    // The bubble's Seen button.
    const std::size_t alerts = b.host->alerts.size();
    // Taking an alert back is also a call to the host, with an empty alert. The host's list
    // therefore grows by one while alert(), which looks at its last element, finds nothing.
    b.press("seen");
    EXPECT_TRUE(b.watches.fired()[0].seen);
    EXPECT_EQ(b.host->alerts.size(), alerts + 1);
    EXPECT_FALSE(b.alert());
    EXPECT_EQ(b.section()["fired"][0]["seen"], true);
}

// Here the survey is filled by a real battery module instead of hand-written readings, so the test
// breaks if the readings it gives stop matching what the watch looks for. The module has its own
// world because its texts come from its own strings.
TEST(WatchesUpkeep, AWatchFiresFromTheBatteryModulesOwnReadings) {
    modules::testing::World desk(battery::strings::STRINGS);
    modules::testing::Feed<battery::Reading> feed;
    battery::Battery battery(feed.starter());
    auto battery_host = desk.host("battery");
    battery.start(battery_host);
    // The reading goes in between two polls: the second one takes it up, and only then do the
    // module's readings, used for the survey below, hold the level of 14.
    battery.poll(battery_host, {});
    battery::read::Battery low;
    low.level = 14;
    feed.send(low);
    battery.poll(battery_host, {});

    Started b;
    b.add(Rule{condition::BatteryLow{15}, false});
    b.poll_at(b.clock + 1);
    module::talk::Survey survey;
    survey.modules.push_back(module::talk::Surveyed{battery.name(desk.tr), battery.cards(desk.tr),
                                                    battery.menu(desk.tr), battery.readings(),
                                                    battery.glance(desk.tr), battery.id()});
    b.host->held = survey;
    b.poll_at(b.clock + 1);
    ASSERT_TRUE(b.alert());
    EXPECT_EQ(b.alert()->text, "The battery is at 14%. You asked me to tell you!");
    // The list's sentence leaves out the bubble's closing words, and for a battery it stays in the
    // present even ten minutes later.
    EXPECT_EQ(b.watches.told(b.watches.fired()[0], b.clock + 600, b.world.tr),
              "The battery is at 14%.");
}

// The first argument of check tells whether conditions that rest on a survey are looked at; with
// false only clocks are. look has to run before it, as that is what brings the host's survey into
// the module.
TEST(WatchesUpkeep, ARepeatingWatchStaysAndClocksAndOthersAreCheckedApart) {
    Started b;
    b.add(Rule{condition::BatteryLow{20}, true});
    b.add(Rule{condition::Clock{"", 10 * 60 + 1}, true});
    // check adds to this list and does not empty it, so the sizes below are running totals: 0
    // before the survey, 1 after the battery fires at 10:00:30, and 2 once the clock set for 10:01
    // is checked at 10:01:30.
    std::vector<Firing> firings;
    b.watches.look(*b.host);
    // Every watch is Off before a survey; only clocks can fire.
    EXPECT_FALSE(b.watches.check(true, b.clock, firings));
    EXPECT_TRUE(firings.empty());
    b.host->held = survey_of({{"battery", {on_battery(10)}}});
    b.watches.look(*b.host);
    EXPECT_FALSE(b.watches.check(false, march(10, 0, 30), firings))
        << "a clock check leaves batteries";
    EXPECT_EQ(firings.size(), 0u);
    EXPECT_TRUE(b.watches.check(true, march(10, 0, 30), firings));
    ASSERT_EQ(firings.size(), 1u);
    EXPECT_TRUE(b.watches.check(false, march(10, 1, 30), firings));
    EXPECT_EQ(firings.size(), 2u);
    EXPECT_EQ(b.watches.watches().size(), 2u) << "both repeat";
}

// The repeat switch is left out when conditions are compared. Adding the same one again thus
// updates the watch in place and saves it, and the answer Same tells the caller that the list did
// not grow.
TEST(WatchesUpkeep, AddingTheSameConditionTakesOnlyItsRepeatSwitch) {
    Started b;
    EXPECT_EQ(b.add(Rule{condition::DiskFree{10}, false}), Added::Set);
    EXPECT_EQ(b.add(Rule{condition::DiskFree{10}, true}), Added::Same);
    ASSERT_EQ(b.watches.watches().size(), 1u);
    EXPECT_TRUE(b.watches.watches()[0].rule.repeat);
    EXPECT_EQ(b.section()["watches"][0]["rule"]["repeat"], true);
    // Clock watches differ by their message too.
    EXPECT_EQ(b.add(Rule{condition::Clock{"a", 60}, false}), Added::Set);
    EXPECT_EQ(b.add(Rule{condition::Clock{"b", 60}, false}), Added::Set);
}

TEST(WatchesUpkeep, ThirteenWatchesAreRefusedWithoutASave) {
    Started b;
    // Each clock gets a different minute, since equal ones would be answered with Same and the
    // list would never fill up.
    for (std::uint16_t m = 0; m < MOST_WATCHES; ++m)
        ASSERT_EQ(b.add(Rule{condition::Clock{"", m}, false}), Added::Set);
    // The file and the host's marks are noted before the refused addition, so that a needless save
    // or redraw mark would be caught even with the list itself unchanged.
    const json::Value saved = b.section();
    const std::size_t marks = b.host->marks.size();
    EXPECT_EQ(b.add(Rule{condition::Clock{"", 100}, false}), Added::Full);
    EXPECT_EQ(b.section(), saved);
    EXPECT_EQ(b.host->marks.size(), marks);
}

// Ids are 32 bits wide and 0 is never given out, so after 4294967295 comes 1.
TEST(WatchesUpkeep, IdsWrapAroundAndNeverRepeat) {
    Started b(R"({"next_id": 4294967295})");
    b.add(Rule{condition::ComputerHot{}, false});
    EXPECT_EQ(b.watches.watches().back().id, 4294967295u);
    EXPECT_EQ(b.watches.next_id(), 1u);
    b.add(Rule{condition::NetworkLost{}, false});
    EXPECT_EQ(b.watches.watches().back().id, 1u);

    // A stored counter pointing at an id in use skips it.
    Started stale(R"({"next_id": 2, "watches": [{"id": 2, "rule": {"when": "mac_hot"}},
                      {"id": 3, "rule": {"when": "network_lost"}}]})");
    EXPECT_EQ(stale.watches.next_id(), 4u);
    Started wrapped(R"({"next_id": 4294967295, "watches": [{"id": 4294967295,
                        "rule": {"when": "mac_hot"}}, {"id": 1, "rule": {"when": "call_ends"}}]})");
    // Both the stored counter and the 1 it wraps to are taken, so the search has to go on past the
    // wrap and ends at 2.
    wrapped.add(Rule{condition::NetworkBack{}, false});
    EXPECT_EQ(wrapped.watches.watches().back().id, 2u);
}

// Twenty stored entries, newest first, unseen but those listed, and a
// repeating clock watch due at 10:01.
std::string twenty(std::initializer_list<int> seen) {
    // Entry i is i minutes older than 09:00, down to 08:41 for the last. All are younger than a
    // day at the 10:00 start; older ones would be marked seen at start and upset the choice of
    // which entry goes.
    std::string fired;
    for (int i = 0; i < 20; ++i) {
        const bool was_seen = std::find(seen.begin(), seen.end(), i) != seen.end();
        fired += (i ? "," : "") + std::string(R"({"at": )") + std::to_string(march(9) - 60 * i) +
                 R"(, "rule": {"when": "clock", "at": "09:00", "text": ")" + std::to_string(i) +
                 R"("}, "seen": )" + (was_seen ? "true" : "false") + "}";
    }
    // The due time is stored with the watch, so it is known from the start and the watch fires at
    // the tick of 10:01, adding a twenty-first entry.
    return R"({"watches": [{"id": 1, "rule": {"when": "clock", "at": "10:01", "repeat": true},
                             "memo": {"due": )" +
           std::to_string(march(10, 1)) + R"(}}], "fired": [)" + fired + "]}";
}

// The stored index of each entry kept, by its text.
std::vector<std::string> texts_of(const std::vector<Fired>& fired) {
    // The entries must all come from clock watches: std::get throws on another condition. The
    // newly fired one has an empty text, which tells it from the stored ones.
    std::vector<std::string> out;
    for (const Fired& f : fired)
        out.push_back(std::get<condition::Clock>(f.rule.condition).text);
    return out;
}

// With 5 and 18 seen, the new entry pushes out 18, the older of the two. Entry 19 is older still
// but unseen, so it stays at the end. Only when nothing has been seen does age alone decide, and
// then 19 goes.
TEST(WatchesUpkeep, TheFiredListKeepsTwentyDroppingTheOldestSeenFirst) {
    Started b(twenty({5, 18}));
    b.poll_at(march(10, 1));
    ASSERT_EQ(b.watches.fired().size(), MOST_FIRED);
    const auto kept = texts_of(b.watches.fired());
    EXPECT_EQ(kept.front(), "") << "the new one in front";
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "18"), 0) << "the oldest seen one went";
    EXPECT_EQ(kept.back(), "19");

    Started unseen(twenty({}));
    unseen.poll_at(march(10, 1));
    ASSERT_EQ(unseen.watches.fired().size(), MOST_FIRED);
    EXPECT_EQ(texts_of(unseen.watches.fired()).back(), "18") << "with none seen, the oldest";
}

// Both clocks came due before the start at 10:00. Ten minutes late still counts as a firing to
// tell, three hours late counts as missed. Either way the entry bears the time it was due and not
// the time of the tick.
TEST(WatchesUpkeep, TwoFiringsInOneTickEnterNewestFirstAndMissedOnesStaySilent) {
    Started b(R"({"watches": [
        {"id": 1, "rule": {"when": "clock", "at": "07:00"}, "memo": {"due": )" +
              std::to_string(march(7)) + R"(}},
        {"id": 2, "rule": {"when": "clock", "at": "09:50"}, "memo": {"due": )" +
              std::to_string(march(9, 50)) + R"(}}]})");
    b.poll_at(b.clock + 1);
    ASSERT_EQ(b.watches.fired().size(), 2u);
    // Each firing is put in front of the list in the order of the watches, so the second watch's
    // entry comes first.
    EXPECT_EQ(b.watches.fired()[0].at, march(9, 50)) << "the second firing ends up in front";
    EXPECT_FALSE(b.watches.fired()[0].missed);
    EXPECT_EQ(b.watches.fired()[1].at, march(7));
    EXPECT_TRUE(b.watches.fired()[1].missed);
    // Being stored seen is what keeps a missed firing out of the alert and its count, while the
    // list still shows it.
    EXPECT_TRUE(b.watches.fired()[1].seen) << "a missed firing is stored seen";
    EXPECT_EQ(b.watches.news(), 2u) << "raised once for the unseen one";
    EXPECT_EQ(b.watches.told(b.watches.fired()[1], b.clock, b.world.tr),
              "It is 7\u202fAM (missed: Olive was closed)");
    ASSERT_TRUE(b.alert());
    EXPECT_EQ(b.alert()->text, "It was 9:50\u202fAM.") << "the missed one is not counted";
}

// A spell such as five minutes of a busy processor rests on regular ticks. After a long gap nobody
// knows what happened in between, so the spell is given up instead of counting the gap as busy
// time.
TEST(WatchesUpkeep, ALongPauseBreaksHoldingSpells) {
    Started b;
    b.add(Rule{condition::CpuBusy{80, 5}, true});
    b.add(Rule{condition::BatteryLow{20}, true});
    b.poll_at(b.clock + 1);
    b.surveyed_at(b.clock + 1, {{"system", {reading::Cpu{95}}}});
    // Without a newer survey no reading can end the spell, so what ends it below can only be the
    // time between ticks.
    b.host->held.reset();  // no survey comes after this one
    const auto since = [&b] {
        return std::holds_alternative<engine::memo::Since>(b.watches.watches()[0].memo);
    };
    EXPECT_TRUE(since());
    b.poll_at(b.clock + 90);
    EXPECT_TRUE(since()) << "90 s is no break";
    // The gap is measured from the previous tick. The earlier 90 s do not add to these 95, or the
    // spell would have ended for their sum.
    b.poll_at(b.clock + 95);
    EXPECT_FALSE(since()) << "95 s is";
}

// Starting and stopping happen in poll, not in add or remove, which is why each change is followed
// by a tick before the watcher is looked at.
TEST(WatchesUpkeep, TheAwayWatcherRunsOnlyWhileThereIsSomethingToWatchOrTell) {
    Started b;
    EXPECT_EQ(b.away.started, 0);
    b.add(Rule{condition::ComputerHot{}, false});
    b.poll();
    EXPECT_EQ(b.away.started, 1);
    EXPECT_TRUE(b.away.running());
    b.press("remove", b.watches.watches()[0].id);
    b.poll();
    EXPECT_FALSE(b.away.running());
    // In safe boot the starter gives none, and the user is never away.
    b.away.refuse = true;
    b.add(Rule{condition::ComputerHot{}, false});
    b.poll();
    EXPECT_FALSE(b.watches.away());
}

// Fires one battery watch while the user is at the computer.
struct Told : Started {
    // The watch repeats, so it remains after firing and the away watcher keeps a reason to run.
    // The first tick asks for the survey, the second gets 15% and raises the alert.
    Told() {
        add(Rule{condition::BatteryLow{20}, true});
        poll_at(clock + 1);
        surveyed_at(clock + 1, {{"battery", {on_battery(15)}}});
    }
    // A look takes effect at the next tick, so it is sent first and then the clock moves on three
    // seconds.
    void look(double idle, bool locked = false, bool asleep = false) {
        away.send(away::Look{idle, locked, asleep});
        poll_at(clock + 3);
    }
};

// The bench's limit is 300 s idle. Going away takes 400 s here, but coming back takes more than
// falling below the limit: at 20 s the user still counts as away, at 2 s as back. This keeps a
// brief touch from switching the state to and fro.
TEST(WatchesUpkeep, ALockWithdrawsTheAlertAndIdlenessOnlyHoldsNewOnesBack) {
    Told b;
    ASSERT_TRUE(b.alert());
    b.look(400);
    EXPECT_TRUE(b.watches.away());
    EXPECT_TRUE(b.alert()) << "mere idleness keeps what is out";
    b.look(400, true);
    EXPECT_TRUE(b.watches.locked_away());
    EXPECT_FALSE(b.alert()) << "a lock withdraws it";
    b.look(20);
    EXPECT_TRUE(b.watches.away()) << "still idle 20 s: not back yet";
    b.look(2);
    EXPECT_FALSE(b.watches.away());
    // The entry was never marked seen, so the return brings its alert back. Only some twelve
    // seconds have passed, so the sentence is still the one for fresh news.
    ASSERT_TRUE(b.alert()) << "raised again on return";
    EXPECT_EQ(b.alert()->text, "The battery is at 15%. You asked me to tell you!");

    // A display gone to sleep counts as a lock.
    b.look(1, false, true);
    EXPECT_TRUE(b.watches.locked_away());
    EXPECT_FALSE(b.alert());
}

// The idle time is the one answer a look cannot do without. When it fails, is negative, is not a
// number or is infinite there is no look, even with the lock and the sleep both known to be true.
// An unknown lock or sleep merely counts as no.
TEST(WatchesAway, ALookNeedsAnIdleTimeAndTakesWhatCannotBeToldAsNo) {
    struct Case {
        std::expected<double, std::string> idle;
        std::optional<bool> locked;
        std::optional<bool> asleep;
        std::optional<away::Look> look;
    };
    const Case cases[] = {
        {12.5, false, false, away::Look{12.5, false, false}},
        {0.0, true, std::nullopt, away::Look{0, true, false}},
        {3.0, std::nullopt, true, away::Look{3, false, true}},
        {std::unexpected("no X display"), true, true, std::nullopt},
        {-1.0, false, false, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), false, false, std::nullopt},
        {std::numeric_limits<double>::infinity(), false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const away::Source source{[&c] { return c.idle; }, [&c] { return c.locked; },
                                  [&c] { return c.asleep; }};
        const auto look = away::look(source);
        ASSERT_EQ(look.has_value(), c.look.has_value());
        if (!look)
            continue;
        EXPECT_EQ(look->idle, c.look->idle);
        EXPECT_EQ(look->locked, c.look->locked);
        EXPECT_EQ(look->asleep, c.look->asleep);
    }
}

// The looker remembers that it has complained. Three failures give one line, a good reading of 4 s
// clears the memory, and the next two failures give one more, two in all.
TEST(WatchesAway, AnIdleTimeThatCannotBeReadIsSaidOnceUntilItCanAgain) {
    std::expected<double, std::string> idle = std::unexpected("the X display went away");
    // The questions about lock and sleep are left empty here, and a look must come about without
    // them. The idle time is captured by reference, so assigning to it below changes what the next
    // call reads.
    away::Looker looker(away::Source{[&idle] { return idle; }, {}, {}});
    test_support::CapturedStderr said;
    const auto lines = [&] {
        const std::string text = said.text();
        std::size_t n = 0;
        for (auto at = text.find("cannot be read"); at != std::string::npos;
             at = text.find("cannot be read", at + 1))
            ++n;
        return n;
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(looker(), std::nullopt);
    EXPECT_EQ(lines(), 1u);
    idle = 4.0;
    ASSERT_TRUE(looker());
    idle = std::unexpected("the X display went away");
    EXPECT_EQ(looker(), std::nullopt);
    EXPECT_EQ(looker(), std::nullopt);
    EXPECT_EQ(lines(), 2u);
}

// A limit of 0 switches idleness off instead of making everyone away at once: 100,000 s without
// input leave the user present, while a lock counts even at 0 s idle.
TEST(WatchesUpkeep, WithoutAnIdleThresholdOnlyALockMakesTheUserAway) {
    Bench b(std::nullopt, i18n::Lang::En, 0);
    b.start();
    b.add(Rule{condition::ComputerHot{}, false});
    // This tick starts the away watcher, which has to run before a look is sent through it.
    b.poll();
    b.away.send(away::Look{100'000, false, false});
    b.poll_at(b.clock + 3);
    EXPECT_FALSE(b.watches.away());
    b.away.send(away::Look{0, true, false});
    b.poll_at(b.clock + 3);
    EXPECT_TRUE(b.watches.away());
}

// The look and the survey arrive in the same tick, and the look must be taken into account first:
// the firing is entered in the list, but the alert is held back.
TEST(WatchesUpkeep, NothingNewIsToldWhileAway) {
    Started b;
    b.add(Rule{condition::BatteryLow{20}, true});
    b.poll_at(b.clock + 1);
    b.away.send(away::Look{600, false, false});
    b.surveyed_at(b.clock + 1, {{"battery", {on_battery(15)}}});
    EXPECT_EQ(b.watches.fired().size(), 1u);
    EXPECT_FALSE(b.alert());
    // Back six minutes later: told with when it happened.
    b.away.send(away::Look{1, false, false});
    // The entry has waited unseen. As six minutes have gone by, the sentence adds the time of the
    // firing and leaves out the words meant for fresh news.
    b.poll_at(b.clock + 360);
    ASSERT_TRUE(b.alert());
    EXPECT_EQ(b.alert()->text, "The battery is at 15%. That was at 10\u202fAM.");
}

// The alert speaks of the newest unseen firing and counts the others: one more at 10:02, two more
// at 10:03. Nobody presses Seen in between, so the count only grows.
TEST(WatchesUpkeep, TheAlertCountsTheOthersAndReachesTheHostOncePerChange) {
    Started b;
    b.add(Rule{condition::Clock{"", 10 * 60 + 1}, false});
    b.add(Rule{condition::Clock{"", 10 * 60 + 2}, false});
    b.add(Rule{condition::Clock{"Tea", 10 * 60 + 3}, false});
    b.poll_at(march(10, 1));
    b.poll_at(march(10, 2));
    EXPECT_EQ(b.alert()->text,
              "It is 10:02\u202fAM. It’s the time you set! And one more, in the "
              "Watches card.");
    b.poll_at(march(10, 3));
    EXPECT_EQ(b.alert()->text,
              "It is 10:03\u202fAM: Tea. It’s the time you set! And 2 more, in "
              "the Watches card.");
    const std::size_t alerts = b.host->alerts.size();
    // The module ticks every time but hands the alert on only when it differs from the last one,
    // so a minute later the host's list is no longer.
    b.poll_at(march(10, 4));
    EXPECT_EQ(b.host->alerts.size(), alerts) << "the same alert is not handed again";
    // Told late, a clock firing is its past sentence alone.
    b.poll_at(march(10, 9));
    // Time alone can change the alert: no watch fired since 10:03, but six minutes on the wording
    // turns to the past and so counts as a change.
    EXPECT_EQ(b.alert()->text, "It was 10:03\u202fAM: Tea. And 2 more, in the Watches card.");
    // With the module off no alert is out.
    b.toggle("on", false);
    EXPECT_FALSE(b.alert());
    EXPECT_TRUE(b.watches.cards(b.world.tr).empty());
    EXPECT_TRUE(b.watches.readings().empty());
}

// When the survey arrives 119 s remain, already within the five minutes asked for, so the watch
// fires at once and tells the time left, 2 min, not the 5 of the rule. The tone is 1, where the
// battery's alert has 0.
TEST(WatchesUpkeep, AMeetingsBubbleSaysWhenItStartsAndNothingOfATimeSet) {
    Started b;
    b.add(Rule{condition::MeetingIn{5}, false});
    b.poll_at(b.clock + 1);
    const module::watch::reading::Meeting standup{"standup@1", "Standup", b.clock + 120};
    b.surveyed_at(b.clock + 1, {{"agenda", {standup}, true, "Agenda"}});
    ASSERT_EQ(b.watches.fired().size(), 1u);
    ASSERT_TRUE(b.alert());
    EXPECT_EQ(b.alert()->text, "Standup starts in 2\u00a0min.");
    EXPECT_EQ(b.alert()->tone, 1);
    EXPECT_EQ(b.watches.cards(b.world.tr).at(0).value, "Standup starts in 2\u00a0min.");
}

// The module notices the panel opening and closing at its ticks, so each change of open_panel
// needs a poll to take effect. Opening marks the entry seen, saves that and withdraws the alert.
TEST(WatchesUpkeep, OpeningThePanelMarksAllSeenAndClosingDropsTheComposer) {
    Told b;
    const int asked = b.host->asked;
    b.host->open_panel = true;
    b.poll_at(b.clock + 1);
    EXPECT_TRUE(b.watches.fired()[0].seen);
    EXPECT_EQ(b.section()["fired"][0]["seen"], true);
    // The ask comes with the opening tick itself, without waiting for the usual interval to pass.
    EXPECT_EQ(b.host->asked, asked + 1) << "a survey at once";
    EXPECT_FALSE(b.alert());
    // The item number carries the kind of condition chosen, and the choice begins a pending rule,
    // which closing the panel then throws away.
    b.press("choose", static_cast<std::uint32_t>(module::watch::Kind::DiskFree));
    ASSERT_TRUE(b.watches.pending());
    b.host->open_panel = false;
    b.poll_at(b.clock + 1);
    EXPECT_FALSE(b.watches.pending());
}

// The text of the add control is read as a rule in JSON. A relative time is turned into a minute
// of the day: 23:50 is minute 1430, and 30 more make 1460, which wraps at 1440 to 20, or 00:20.
// Runs of spaces in the message shrink to one and those at its ends go.
TEST(WatchesUpkeep, TheBrainsRuleArrivesAsJsonAndShowsAmongTheReadings) {
    Started b;
    b.clock = march(23, 50);
    b.type("add", R"({"when": "clock", "in": 30, "text": "  Go   to bed "})");
    ASSERT_EQ(b.watches.watches().size(), 1u);
    const Rule expected{condition::Clock{"Go to bed", 20}, false};
    EXPECT_EQ(b.watches.watches()[0].rule, expected) << "in 30 minutes, past midnight";
    const auto readings = b.watches.readings();
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(std::get<reading::Watch>(readings[0]).rule, expected);
    const std::size_t marks = b.host->marks.size();
    // Neither text makes a rule: the first is no JSON, and the second is a clock without a time.
    // Both are dropped before the list or the host is touched.
    b.type("add", "not json");
    b.type("add", R"({"when": "clock"})");
    EXPECT_EQ(b.watches.watches().size(), 1u);
    EXPECT_EQ(b.host->marks.size(), marks) << "nothing changed, nothing marked";
}

}  // namespace
}  // namespace quenlo::modules::watches
