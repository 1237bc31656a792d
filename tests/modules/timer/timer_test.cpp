// The focus timer through a recording host, on a clock that counts sleep
// the way CLOCK_BOOTTIME does: the plain monotonic clock stands still while
// the computer sleeps, the one the timer counts on does not.
#include "modules/timer/timer.hpp"

#include <gtest/gtest.h>

#include "module/icon.hpp"
#include "modules/sensing/fixture.hpp"
#include "modules/timer/strings.hpp"
#include "modules/watches/fixture.hpp"
#include "test_support/text_tables.hpp"

namespace quenlo::modules::timer {
namespace {

using namespace std::chrono_literals;
using watches::testing::local;
using watches::testing::march;
namespace ui = module::ui;

// A timer on three clocks the test moves by hand: plain, which stops in sleep, raw, which does
// not, and wall for the time of day. The timer reads them through lambdas holding this, so a
// changed field counts at once, and a Desk must not be copied or moved. The timer is declared
// last, after all that its lambdas read.
struct Desk {
    explicit Desk(std::optional<std::string> section = std::nullopt,
                  i18n::Lang lang = i18n::Lang::En)
        : world(strings::STRINGS, lang),
          timer([this](module::Instant i) { return anchor.convert(i, plain, raw); }, 25min,
                [this] { return wall; }, [this] { return plain; }) {
        world.tr.address = i18n::Address::Vous;
        // Written before start, which reads it. Without a section the timer runs on its defaults.
        if (section)
            world.section("timer", *section);
        timer.start(host);
    }

    // Time passes while the computer is awake: every clock moves.
    void pass(std::chrono::milliseconds d) {
        // The wall clock counts whole seconds, so a pass of 500 ms leaves it where it was, and two
        // such passes do not add up to a second there. The other two clocks keep the fraction.
        plain += d;
        raw = raw.plus(d);
        wall +=
            static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(d).count());
    }
    // The computer sleeps: the plain monotonic clock stands still.
    void sleep(std::chrono::seconds d) {
        raw = raw.plus(d);
        wall += static_cast<std::uint64_t>(d.count());
    }
    // Time passing changes nothing by itself: a test polls after pass or sleep for the timer to
    // notice that a run is over.
    void poll() { timer.poll(host, plain); }
    void press(std::string_view key) {
        timer.input(module::Input{{key, 0}, module::Press{}}, host);
    }
    void toggle(std::string_view key, bool on) {
        timer.input(module::Input{{key, 0}, module::Toggle{on}}, host);
    }
    void choose(std::size_t index) {
        // The index points into the lengths offered: 0 to 3 for 15, 25, 45 and 60 minutes.
        timer.input(module::Input{{"length", 0}, module::Choose{index}}, host);
    }
    ui::Card card() {
        auto cards = timer.cards(world.tr);
        EXPECT_EQ(cards.size(), 1u);
        // A missing card is reported as a failure, and an empty one is returned so that nothing
        // indexes an empty list.
        return cards.empty() ? ui::Card{} : cards[0];
    }
    ui::block::Dial dial() {
        auto panel = timer.panel(world.tr);
        EXPECT_TRUE(panel);
        // The dial is the last block of the panel; once a run is over, a text stands before it.
        return panel ? std::get<ui::block::Dial>(panel->blocks.back()) : ui::block::Dial{};
    }
    float gauge() { return std::get<ui::gauge::Labelled>(*card().gauge).fraction; }
    // Null if the timer has saved nothing and no section was given.
    json::Value section() const { return world.prefs.map().value("timer", json::Value()); }

    daytime::Anchor anchor;
    // The clocks start from unrelated values, so a time read from the wrong one is far off.
    module::Instant plain = module::Instant{} + 5000s;
    daytime::Moment raw{90'000, 0};
    std::uint64_t wall = march(10);
    modules::testing::World world;
    test_support::RecordingHost host = world.host("timer");
    Timer timer;
};

TEST(Timer, ARunCountsThroughASleepAndIsToldWhenItEnds) {
    Desk d;
    d.press("start");
    EXPECT_EQ(d.timer.left_secs(), 1500u);
    d.pass(5min);
    d.poll();
    EXPECT_EQ(d.timer.left_secs(), 1200u);
    // The lid closes for half an hour: the run ended meanwhile.
    d.sleep(30min);
    d.poll();
    EXPECT_TRUE(d.timer.countdown().done());
    EXPECT_EQ(d.host.gestures, std::vector<module::Gesture>{module::Gesture::Finished});
    ASSERT_EQ(d.host.remarks.size(), 1u);
    EXPECT_EQ(d.host.remarks[0].text, "That’s a wrap! Time for a stretch?");
    EXPECT_FALSE(d.host.remarks[0].own);
    EXPECT_TRUE(d.host.remarks[0].lasting);
    ASSERT_EQ(d.timer.runs().size(), 1u);
    // The run is stamped with the wall time of the poll that found it over, 10:35, not with the
    // 10:25 at which the time ran out. Its length is still the 25 minutes of the run.
    EXPECT_EQ(d.timer.runs()[0], (timer::Run{march(10, 35), 25}));
    EXPECT_FALSE(d.timer.left_secs());
    EXPECT_EQ(d.card().value, "All done!");
}

TEST(Timer, ARunFoundAnHourPastItsEndIsDroppedWithoutAWord) {
    Desk late;
    late.press("start");
    // One second short of an hour late: the run still ends in the usual way.
    late.sleep(25min + 3599s);
    late.poll();
    EXPECT_TRUE(late.timer.countdown().done()) << "3599 s late still ends";

    Desk stale;
    stale.press("start");
    // At exactly 3600 s late the run goes back to idle: no gesture, no remark, and no entry in the
    // list of runs.
    stale.sleep(25min + 3600s);
    stale.poll();
    EXPECT_FALSE(stale.timer.countdown().running());
    EXPECT_FALSE(stale.timer.countdown().done());
    EXPECT_TRUE(stale.host.gestures.empty());
    EXPECT_TRUE(stale.host.remarks.empty());
    EXPECT_TRUE(stale.timer.runs().empty());
    EXPECT_EQ(stale.card().value, "25\u00a0min");
}

TEST(Timer, TheFinishedStateShowsForThreeMinutes) {
    Desk d;
    d.press("start");
    d.pass(25min);
    d.poll();
    ASSERT_TRUE(d.timer.countdown().done());
    // Counted after the end was noticed, so that a poll which redraws for no reason would show.
    const std::size_t marks = d.host.marks.size();
    d.pass(179s);
    d.poll();
    EXPECT_TRUE(d.timer.countdown().done());
    EXPECT_EQ(d.host.marks.size(), marks) << "nothing changes meanwhile";
    // This makes 180 s in all, and the next poll returns the card to the coming length.
    d.pass(1s);
    d.poll();
    EXPECT_FALSE(d.timer.countdown().done());
    EXPECT_EQ(d.card().value, "25\u00a0min");
}

TEST(Timer, StartsAndStopsTooCloseTogetherCountOnce) {
    Desk d;
    d.press("start");
    d.pass(500ms);
    d.press("stop");
    EXPECT_TRUE(d.timer.countdown().running()) << "0.5 s after the start";
    // The stop is taken 0.8 s after the start, though only 0.3 s after the refused one: a refused
    // press does not start the wait anew.
    d.pass(300ms);
    d.press("stop");
    EXPECT_FALSE(d.timer.countdown().running()) << "0.8 s after it";
    // No time has passed since the stop, so this start is refused by the same rule.
    d.press("start");
    EXPECT_FALSE(d.timer.countdown().running());
}

TEST(Timer, InputsAreTakenOnlyWhenTheyApply) {
    Desk d;
    // Compared by count, so a request of whatever kind to the host would show.
    const std::size_t asked = d.host.asked();
    d.toggle("on", true);
    EXPECT_EQ(d.host.asked(), asked) << "the same state does nothing at all";
    d.toggle("calm", true);
    EXPECT_GT(d.host.asked(), asked) << "calm is saved even unchanged";
    EXPECT_EQ(d.section()["calm"], true);

    d.press("start");
    const auto ends = std::get<clock::state::Running>(d.timer.countdown().state).ends;
    d.choose(4);
    EXPECT_EQ(d.timer.prefs().minutes, 25u) << "no fifth length";
    // A length chosen during a run is saved for the next one; the end of this run stays where it
    // is.
    d.choose(2);
    EXPECT_EQ(std::get<clock::state::Running>(d.timer.countdown().state).ends, ends);
    EXPECT_EQ(d.timer.next_minutes(), 45u);
    EXPECT_EQ(d.section()["minutes"], 45);

    // Off: the run stops and its calm goes in the same call.
    ASSERT_TRUE(d.timer.calm_held());
    // No poll comes between this and the checks: the input itself ends the run and lets go of the
    // stance.
    d.toggle("on", false);
    EXPECT_FALSE(d.timer.countdown().running());
    EXPECT_FALSE(d.timer.calm_held());
    EXPECT_EQ(d.host.stances.back(), std::nullopt);
    // Moves past the wait between stop and start, so that being off is the one reason left for
    // refusing.
    d.pass(1s);
    d.press("start");
    d.press("more");
    EXPECT_FALSE(d.timer.countdown().running()) << "nothing starts while off";
    EXPECT_EQ(d.timer.next_minutes(), 45u);
    EXPECT_TRUE(d.timer.cards(d.world.tr).empty());
    EXPECT_TRUE(d.timer.menu(d.world.tr).empty());
    EXPECT_FALSE(d.timer.panel(d.world.tr));
    EXPECT_FALSE(d.timer.glance(d.world.tr));
    EXPECT_TRUE(d.timer.card_more({"timer", 0}, d.world.tr).empty());
    // The catalogue keeps its entry while the module is off, unlike the cards, menu and panel.
    EXPECT_EQ(d.timer.catalogue(d.world.tr).size(), 1u);
}

TEST(Timer, StepsMoveTheRunOrTheNextLength) {
    Desk d;
    // With no run, the steps change the length of the next one: 25 to 30, then back by two steps
    // to 20.
    d.press("more");
    EXPECT_EQ(d.timer.next_minutes(), 30u);
    d.press("less");
    d.press("less");
    EXPECT_EQ(d.timer.next_minutes(), 20u);
    d.press("start");
    // During a run the same key moves its end: 1200 s become 1500, and the total goes with them.
    // The next length stays at 20.
    d.press("more");
    EXPECT_EQ(d.timer.left_secs(), 1500u);
    EXPECT_EQ(std::get<clock::state::Running>(d.timer.countdown().state).total, 1500s);
    d.pass(20min);
    d.poll();
    // 300 s are left, so five minutes less would end the run. The step stops at 60 s, a move of
    // 240, and the total falls from 1500 to 1260 s: the 21 minutes noted below.
    d.press("less");
    EXPECT_EQ(d.timer.left_secs(), 60u);
    d.pass(1min);
    d.poll();
    ASSERT_TRUE(d.timer.countdown().done());
    EXPECT_EQ(d.timer.runs().back().minutes, 21u) << "the total followed both steps";
    // The step also counts as one for the next length, from 20 to 25.
    d.press("more");
    EXPECT_FALSE(d.timer.countdown().done()) << "a step clears the finished state";
    EXPECT_EQ(d.timer.next_minutes(), 25u);
}

TEST(Timer, TheCalmStanceFollowsTheRun) {
    Desk d;
    d.press("start");
    // One stance for the whole start; an empty entry later on means it was released.
    EXPECT_EQ(
        d.host.stances,
        (std::vector<std::optional<module::Stance>>{module::Stance{module::Stance::Timing, 0}}));
    d.pass(25min);
    d.poll();
    EXPECT_EQ(d.host.stances.back(), std::nullopt) << "released in the poll the run ends";
    EXPECT_FALSE(d.timer.calm_held());

    d.press("start");
    // The switch works on a run under way: off releases the stance at once, and on takes it again
    // without a new start.
    d.toggle("calm", false);
    EXPECT_EQ(d.host.stances.back(), std::nullopt);
    d.toggle("calm", true);
    EXPECT_TRUE(d.timer.calm_held());
    // Quitting must not leave the host in the stance, so it ends the run and releases it with no
    // poll to follow.
    d.timer.quit(d.host);
    EXPECT_FALSE(d.timer.calm_held());
    EXPECT_EQ(d.host.stances.back(), std::nullopt);
    EXPECT_FALSE(d.timer.countdown().running());
}

TEST(Timer, TheMenuItemStartsAndStopsAndIsMarkedWhenItChanges) {
    Desk d;
    // The menu is built again at each call, so the item is the one that holds at that moment.
    auto item = [&d] { return d.timer.menu(d.world.tr).at(0); };
    EXPECT_EQ(item().label, "Start a focus timer");
    EXPECT_EQ(item().key, (module::ControlKey{"start", 0}));
    EXPECT_EQ(item().place, 1);
    EXPECT_EQ(item().glyph, (ui::Glyph{0, module::icon::TIMER}));
    // Pressed by the item's own key, which turns from start to stop with the label; a fixed key
    // would miss a mismatch between the two.
    d.timer.input(module::Input{item().key, module::Press{}}, d.host);
    EXPECT_EQ(std::count(d.host.marks.begin(), d.host.marks.end(), module::Part::Menu), 1);
    EXPECT_EQ(item().label, "Stop the timer");
    EXPECT_EQ(item().key, (module::ControlKey{"stop", 0}));
    d.pass(1s);
    d.poll();
    EXPECT_EQ(std::count(d.host.marks.begin(), d.host.marks.end(), module::Part::Menu), 1)
        << "a second less is no change to the menu";
    // One second more than the run needs. Its end changes the item, hence the second mark.
    d.pass(25min);
    d.poll();
    EXPECT_EQ(item().label, "Start a focus timer");
    EXPECT_EQ(std::count(d.host.marks.begin(), d.host.marks.end(), module::Part::Menu), 2);
}

TEST(Timer, TheCardAndDialCountDown) {
    Desk d;
    EXPECT_EQ(d.card().value, "25\u00a0min");
    EXPECT_EQ(d.card().note, "Ready when you are");
    EXPECT_EQ(d.card().actions.size(), 3u);
    EXPECT_EQ(d.dial().value, "25:00");
    EXPECT_EQ(d.dial().spoken, "Ready for 25\u00a0min of focus.");
    EXPECT_EQ(d.dial().fill, 1);

    d.press("start");
    EXPECT_EQ(d.card().value, "25:00");
    // The gauge shows the part gone by and the dial the part left, so a fresh run has 0 on the one
    // and 1 on the other.
    EXPECT_EQ(d.gauge(), 0);
    EXPECT_EQ(d.card().urgent, 2);
    EXPECT_EQ(d.card().actions[0].label, "Stop");
    EXPECT_EQ(d.dial().fill, 1);
    EXPECT_EQ(d.dial().state, 1);
    EXPECT_EQ(d.dial().buttons[2]->key, (module::ControlKey{"stop", 0}));
    d.pass(5min);
    d.poll();
    // Five minutes of 25.
    EXPECT_FLOAT_EQ(d.gauge(), 0.2F);
    EXPECT_EQ(d.card().value, "20:00");
    EXPECT_EQ(d.dial().spoken, "Running, about 20\u00a0min left.");
    const auto glance = d.timer.glance(d.world.tr);
    ASSERT_TRUE(glance);
    EXPECT_EQ(glance->figure, "20:00");
    EXPECT_EQ(glance->sentence, "Focus timer: about 20\u00a0min left");
    EXPECT_EQ(glance->key, "timer");
    EXPECT_EQ(glance->priority, 0);

    // 24:59 have gone and one second is left. Below a minute the spoken texts stop giving a
    // figure, while the card goes on counting.
    d.pass(19min + 59s);
    d.poll();
    EXPECT_EQ(d.card().value, "0:01");
    EXPECT_EQ(d.dial().spoken, "Running, less than a minute left.");
    EXPECT_EQ(d.timer.glance(d.world.tr)->sentence, "Focus timer: less than a minute left");
    d.pass(1s);
    d.poll();
    // The finished card has one action instead of three, so the steps are not offered on it,
    // though their keys still work.
    const ui::Card done = d.card();
    EXPECT_EQ(done.value, "All done!");
    EXPECT_EQ(done.note, "25\u00a0min of focus, time for a break");
    ASSERT_EQ(done.actions.size(), 1u);
    EXPECT_EQ(done.actions[0].label, "Start again");
    EXPECT_EQ(done.urgency, 3);
    EXPECT_EQ(d.gauge(), 1);
    const auto panel = d.timer.panel(d.world.tr);
    EXPECT_EQ(std::get<ui::block::Text>(panel->blocks[0]).text,
              "All done, well played. Time for a break.");
    // The fill stays empty for the run just over, while the figure is already that of the next.
    EXPECT_EQ(d.dial().fill, 0);
    EXPECT_EQ(d.dial().value, "25:00") << "ready for the next run";
    const auto finished = d.timer.glance(d.world.tr);
    // Another key than during the run sets this glance apart from the countdown, and its priority
    // rises from 0 to 1.
    EXPECT_EQ(finished->key, "timer_done");
    EXPECT_EQ(finished->priority, 1);
    EXPECT_TRUE(finished->fresh);
    EXPECT_EQ(finished->icon, module::icon::DONE);
}

TEST(Timer, TheSteppersKnowTheirBounds) {
    Desk d;
    // Gives less first, then more, in the order of steppers.
    auto enabled = [&d] {
        const auto [less, more] = d.timer.steppers(d.world.tr);
        return std::pair{less.enabled, more.enabled};
    };
    EXPECT_EQ(d.timer.steppers(d.world.tr).first.label, "5\u00a0minutes less");
    d.press("start");
    // 25 minutes and 19 steps of five make exactly 120. The presses come with no time between
    // them: the wait between start and stop does not hold for steps.
    for (int i = 0; i < 19; ++i)
        d.press("more");
    EXPECT_EQ(d.timer.left_secs(), 7200u);
    EXPECT_EQ(enabled(), std::pair(true, false)) << "two hours left";
    // Leaves 3599 s, well inside both bounds.
    d.pass(3601s);
    d.poll();
    EXPECT_EQ(enabled(), std::pair(true, true));
    // Leaves 61 s, where less is still offered because it can take off one second. At 60 it could
    // take none.
    d.pass(3538s);
    d.poll();
    EXPECT_EQ(d.timer.left_secs(), 61u);
    EXPECT_EQ(enabled(), std::pair(true, true));
    d.pass(1s);
    d.poll();
    EXPECT_EQ(enabled(), std::pair(false, true)) << "one minute left";
}

TEST(Timer, TheLargeCardListsTodaysRunsNewestFirst) {
    Desk d;
    auto run = [&d](std::uint64_t ended, std::chrono::minutes length) {
        // Gets past the wait that would refuse a start right after a stop.
        d.pass(1s);
        d.choose(length == 15min ? 0 : 1);
        // Set back by the length so that passing it brings the wall to the wanted end: for 9:05
        // and 15 minutes, to 8:50. The countdown is not disturbed, since it does not run on the
        // wall clock.
        d.wall = ended - static_cast<std::uint64_t>(std::chrono::seconds(length).count());
        d.press("start");
        d.pass(length);
        d.poll();
    };
    // Ended a minute before midnight, so it is not in today's count: the sum is 15 and 25 minutes,
    // without this 25.
    run(local(3, 12, 23, 59), 25min);
    run(local(3, 13, 9, 5), 15min);
    run(local(3, 13, 14, 30), 25min);
    d.wall = march(18);
    const auto more = d.timer.card_more({"timer", 0}, d.world.tr);
    ASSERT_EQ(more.size(), 2u);
    const auto& facts = std::get<ui::block::Facts>(more[0]).facts;
    EXPECT_EQ(facts[0], ui::Fact::make("Today", "2 runs, 40\u00a0min of focus"));
    EXPECT_EQ(facts[1], ui::Fact::make("Next run", "25\u00a0min"));
    const auto& rows = std::get<ui::block::Rows>(more[1]).rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "25\u00a0min of focus");
    EXPECT_EQ(rows[0].detail, "Ended at 2:30\u202fPM");
    // The number in the key is the place in the list shown, so the newest run is 0.
    EXPECT_EQ(rows[0].key, (module::ControlKey{"timer", 0}));
    EXPECT_EQ(rows[1].detail, "Ended at 9:05\u202fAM");
    // In the clock of the texts' locale.
    d.world.tr.locale = "en_GB";
    const auto british = d.timer.card_more({"timer", 0}, d.world.tr);
    EXPECT_EQ(std::get<ui::block::Rows>(british[1]).rows[0].detail, "Ended at 14:30");
    d.world.tr.locale = "en";
    EXPECT_EQ(rows[1].key, (module::ControlKey{"timer", 1}));

    // On the next day the runs are still kept but none is of today, so the block of rows is left
    // out and the facts stand alone.
    d.wall = local(3, 14, 8);
    const auto tomorrow = d.timer.card_more({"timer", 0}, d.world.tr);
    ASSERT_EQ(tomorrow.size(), 1u);
    EXPECT_EQ(std::get<ui::block::Facts>(tomorrow[0]).facts[0].value, "No run over yet today");
}

TEST(Timer, TwentyFiveRunsKeepTheLastTwentyFour) {
    Desk d;
    for (int i = 0; i < 25; ++i) {
        // Keeps the starts apart from what came before and makes each turn 1501 s long.
        d.pass(1s);
        d.press("start");
        d.pass(25min);
        d.poll();
    }
    ASSERT_EQ(d.timer.runs().size(), MOST_RUNS);
    // The oldest run kept ended after two turns of 1501 s, so it was the first run that was
    // dropped.
    EXPECT_EQ(d.timer.runs().front().ended, march(10) + (25 * 60 + 1) * 2);
}

TEST(Timer, SettingsOfferTheUsualLengthsAndTheCalmSwitch) {
    Desk d(R"({"minutes": 30})");
    // 30 is not among the lengths offered, so the timer falls back to 25 for running and for the
    // choice shown, without rewriting what was saved.
    EXPECT_EQ(d.timer.next_minutes(), 25u) << "a length not offered runs 25 minutes";
    auto sections = d.timer.settings(d.world.tr);
    ASSERT_EQ(sections.size(), 2u);
    // Refers into sections, so it is of no use once that is assigned again below.
    const auto& pick = std::get<ui::control::Pick>(sections[0].controls[1]);
    EXPECT_EQ(pick.chosen, 1u);
    EXPECT_EQ(pick.options, (std::vector<std::string>{"15\u00a0min", "25\u00a0min", "45\u00a0min",
                                                      "60\u00a0min"}));
    EXPECT_EQ(sections[0].note->extra, module::icon::TIMER);
    EXPECT_EQ(sections[1].page, ui::Page::Reactions);
    EXPECT_EQ(sections[1].band, ui::Band::Quiet);
    EXPECT_EQ(sections[0].band, std::nullopt) << "its own pane is in no band";
    EXPECT_EQ(sections[1].bubble({"calm", 0}), ui::Bubble::Hush);
    EXPECT_EQ(d.section()["minutes"], 30) << "kept as read until changed";
    // Choosing the length already shown still saves it, which replaces the 30.
    d.choose(1);
    EXPECT_EQ(d.section()["minutes"], 25);

    d.toggle("on", false);
    sections = d.timer.settings(d.world.tr);
    ASSERT_EQ(sections[0].controls.size(), 3u) << "the switch, the calm link, the card link";
    EXPECT_EQ(sections[0].note->status, ui::Status::Off);
    EXPECT_EQ(sections[1].controls.size(), 1u);
}

TEST(Timer, TheSectionReadsBothFormsAndSaysWhenItCannot) {
    // The short form goes by position: on, minutes, calm. The missing last one keeps its default.
    Desk array(R"([false, 45])");
    EXPECT_FALSE(array.timer.prefs().on);
    EXPECT_EQ(array.timer.next_minutes(), 45u);
    EXPECT_TRUE(array.timer.prefs().calm);
    EXPECT_TRUE(array.host.problems.empty());
    // One element too many, a text for a number, a number for a switch: any one of them refuses
    // the whole section, which is reported once and replaced by the defaults.
    for (const char* broken : {R"([true, 25, true, 1])", R"({"minutes": "25"})", R"({"on": 1})"}) {
        Desk d(broken);
        ASSERT_EQ(d.host.problems.size(), 1u) << broken;
        EXPECT_NE(d.host.problems[0]->find("The timer settings could not be read"),
                  std::string::npos);
        EXPECT_EQ(d.timer.prefs(), TimerPrefs{});
    }
}

TEST(Timer, TheTextTableHasItsThirtyFiveKeysInBothLanguages) {
    const std::vector<i18n::Strings> tables{strings::STRINGS};
    const auto problems = test_support::text_table_problems(tables);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    // A fixed count, so adding or removing a text means changing this number too.
    EXPECT_EQ(strings::STRINGS.en.size(), 35u);
    Desk fr(std::nullopt, i18n::Lang::Fr);
    fr.press("start");
    EXPECT_EQ(fr.dial().spoken, "En cours, encore 25\u00a0min environ.");
}

}  // namespace
}  // namespace quenlo::modules::timer
