// The keep-awake module with a made-up power service and clock.
#include "modules/keep_awake/keep_awake.hpp"

#include <gtest/gtest.h>

#include <deque>

#include "modules/keep_awake/strings.hpp"
#include "modules/sensing/fixture.hpp"

namespace quenlo::modules::keep_awake {
namespace {

using namespace std::chrono_literals;
using module::Gesture;
using module::Part;
namespace ui = module::ui;
namespace news = power::news;

// Answers every request at once (on the next poll), as the test sets it.
struct Service {
    // Counts the requests, answered or not.
    int holds = 0;
    // Ids in the order they were let go; a repeated try is listed again.
    std::vector<std::uint32_t> released;
    int looks = 0;
    bool refuse = false;
    // Read at the moment of each release, so a test can let the first fail and the next succeed.
    bool stuck = false;  // releases fail
    bool answer = true;  // holds are answered at once
    bool battery_low = false;
    std::uint32_t next = 0;
    // News not yet collected; tests also push their own here to play answers the fake would not
    // give.
    std::vector<power::News> waiting;
};

// The module owns this object, so the test could not reach it afterwards. Everything is therefore
// kept in a Service held by reference, which the test can read and change at any time and which
// must outlive the module.
class FakePower final : public power::Power {
  public:
    explicit FakePower(Service& service) : s_(service) {}
    void hold() override {
        // Counted before the early return, so an unanswered request still shows.
        ++s_.holds;
        if (!s_.answer)
            return;
        if (s_.refuse)
            s_.waiting.push_back(news::Refused{"IOKit error 0xe00002bc"});
        else
            s_.waiting.push_back(news::Held{++s_.next});
    }
    // A release that works brings no news; only a failure is reported.
    void release(std::uint32_t id) override {
        s_.released.push_back(id);
        if (s_.stuck)
            s_.waiting.push_back(news::Unreleased{id, "the screen saver: busy"});
    }
    void look_at_battery() override {
        ++s_.looks;
        s_.waiting.push_back(news::Battery{s_.battery_low});
    }
    // Hands over the queue and leaves it empty, so each piece of news is delivered once.
    std::vector<power::News> news() override { return std::exchange(s_.waiting, {}); }

  private:
    Service& s_;
};

// 10:00:00.4 on a made-up clock, seconds counted from an origin.
constexpr auto TEN = std::chrono::hours(10) + 400ms;

// The order of the members matters: the service is built before the module that refers to it, and
// destroyed after it. The module starts in the constructor's body, once the host exists too.
struct Fixture {
    Fixture() { module.start(host); }
    testing::World world{strings::STRINGS};
    Service service;
    module::Instant now = module::Instant{} + TEN;
    KeepAwake module{std::make_unique<FakePower>(service),
                     [](module::Instant i) {
                         // Splits the made-up instant into whole seconds and the rest in
                         // nanoseconds: 10:00:00.4 becomes 36,000 and 400,000,000.
                         const auto d = i.time_since_epoch();
                         const auto secs = std::chrono::duration_cast<std::chrono::seconds>(d);
                         return daytime::Moment{static_cast<std::uint64_t>(secs.count()),
                                                static_cast<std::uint32_t>((d - secs).count())};
                     },
                     [this] { return now; }};
    test_support::RecordingHost host = world.host("keep_awake");

    // Neither polls nor moves the clock: what the service answers is seen only at the next at().
    void input(std::string_view key, module::Value value) { module.input({{key, 0}, value}, host); }
    // The time is counted from TEN, not from the last call: at(1h) is 11:00:00.4 whatever came
    // before.
    void at(std::chrono::nanoseconds since_ten) {
        now = module::Instant{} + TEN + since_ten;
        module.poll(host, now);
    }
    std::size_t menu_marks() const {
        return static_cast<std::size_t>(
            std::count(host.marks.begin(), host.marks.end(), Part::Menu));
    }
};

// Choice 1 is one hour. The end keeps the fraction of the second: 10:00:00.4 plus an hour is
// 11:00:00.4. With 59.9 seconds to go the minutes left are rounded up to 1, and the hold ends
// exactly on the hour, not a poll later.
TEST(KeepAwake, OneHourFromTheMomentItIsAsked) {
    Fixture f;
    f.input("length", module::Choose{1});
    f.input("awake", module::Toggle{true});
    f.at(0ns);
    EXPECT_TRUE(f.module.held());
    EXPECT_EQ(f.module.left(), 60u);
    EXPECT_EQ(f.module.until(), (daytime::Moment{11 * 3600, 400'000'000}));
    EXPECT_EQ(f.host.gestures, (std::vector<Gesture>{Gesture::Roused}));
    f.at(59min + 100ms);
    EXPECT_EQ(f.module.left(), 1u);
    const std::size_t menus = f.menu_marks();
    f.at(1h);
    EXPECT_FALSE(f.module.held());
    EXPECT_EQ(f.service.released, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(f.host.gestures.back(), Gesture::LetGo);
    // Ending by itself must mark the menu once, or its switch would go on showing the old state.
    EXPECT_EQ(f.menu_marks(), menus + 1);
}

TEST(KeepAwake, TheMinutesLeftRefreshAboutOnceAMinute) {
    Fixture f;
    f.input("length", module::Choose{1});
    f.input("awake", module::Toggle{true});
    f.at(0ns);
    // Drops the marks of the start, so that only those of the countdown are counted.
    f.host.marks.clear();
    for (int second = 1; second <= 120; ++second)
        f.at(std::chrono::seconds(second));
    // 120 polls cross two whole minutes, so the cards are marked twice and not at every poll.
    EXPECT_EQ(std::count(f.host.marks.begin(), f.host.marks.end(), Part::Cards), 2);
}

// Turning off what is not held, or on what is held already, must not reach the service. With the
// whole module switched off, asking to stay awake is ignored as well.
TEST(KeepAwake, AwakeIsTakenOnlyWhenItChangesSomething) {
    Fixture f;
    f.input("awake", module::Toggle{false});
    EXPECT_EQ(f.service.holds, 0);
    f.input("awake", module::Toggle{true});
    f.at(0ns);
    f.input("awake", module::Toggle{true});
    EXPECT_EQ(f.service.holds, 1);
    EXPECT_EQ(f.module.left(), std::nullopt);  // until turned off

    Fixture off;
    off.input("on", module::Toggle{false});
    off.input("awake", module::Toggle{true});
    EXPECT_EQ(off.service.holds, 0);
}

// The choices are positions: 0 is no end, 1 is one hour and 2 is three hours, so 3 is out of range
// and changes nothing.
TEST(KeepAwake, AChosenLengthRestartsFromNow) {
    Fixture f;
    f.input("length", module::Choose{3});
    EXPECT_EQ(f.module.prefs().hours, 0u);  // no such choice
    f.input("length", module::Choose{1});
    f.input("awake", module::Toggle{true});
    f.at(0ns);
    // The clock moves without a poll, so the new end must come from the time of the input itself:
    // 10:30:00.4 plus three hours is 13:30:00.4, with the full 180 minutes left.
    f.now = module::Instant{} + TEN + 30min;
    f.input("length", module::Choose{2});
    EXPECT_EQ(f.module.until(), (daytime::Moment{13 * 3600 + 30 * 60, 400'000'000}));
    EXPECT_EQ(f.module.left(), 180u);
    EXPECT_EQ(f.service.holds, 1);  // the same hold goes on
    // The file holds the hours, 3, not the position in the list, 2.
    EXPECT_EQ(f.world.prefs.map()["keep_awake"]["hours"], 3);
}

// It takes two polls: the first collects the hold and then asks about the battery, the second
// collects the answer and lets go, with one remark to say why.
TEST(KeepAwake, ALowBatteryEndsItWhenAllowed) {
    Fixture f;
    f.service.battery_low = true;
    f.input("awake", module::Toggle{true});
    f.at(0ns);  // held, and the battery is asked about
    EXPECT_EQ(f.service.looks, 1);
    f.at(1s);  // the answer
    EXPECT_FALSE(f.module.held());
    EXPECT_EQ(f.host.gestures, (std::vector<Gesture>{Gesture::Roused, Gesture::LetGo}));
    ASSERT_EQ(f.host.remarks.size(), 1u);
    EXPECT_EQ(f.host.remarks[0].text,
              "The battery is getting low, so I let the computer rest. Plug it in and I’ll keep "
              "it up!");

    Fixture allowed;
    allowed.input("low_battery", module::Toggle{false});
    allowed.service.battery_low = true;
    allowed.input("awake", module::Toggle{true});
    allowed.at(0ns);
    // Well over a minute later there is still no question: with the option off the battery is
    // never asked about, so a low one cannot end the hold.
    allowed.at(2min);
    EXPECT_EQ(allowed.service.looks, 0);
    EXPECT_TRUE(allowed.module.held());
}

// The polls run from second 0 to 149, one each second.
TEST(KeepAwake, TheBatteryIsAskedAboutAtMostOnceAMinute) {
    Fixture f;
    f.input("awake", module::Toggle{true});
    for (int second = 0; second < 150; ++second)
        f.at(std::chrono::seconds(second));
    EXPECT_EQ(f.service.looks, 3);  // at 0, 60 and 120 s
    // Turning the option off and on forgets the last time of asking. Second 151 is only 31 seconds
    // after the look at 120, and without that the next would come at 180.
    f.input("low_battery", module::Toggle{false});
    f.input("low_battery", module::Toggle{true});
    f.at(151s);
    EXPECT_EQ(f.service.looks, 4);  // turned on again: asked at the next poll
}

TEST(KeepAwake, ARefusedHoldIsTold) {
    Fixture f;
    f.service.refuse = true;
    f.input("length", module::Choose{1});
    f.input("awake", module::Toggle{true});
    // Asked: the switch shows on until the desktop answers.
    EXPECT_EQ(std::get<ui::menu::Switch>(f.module.menu(f.world.tr).at(0).kind).on, true);
    // The poll collects the refusal. The computer was never held, so there is no gesture, neither
    // for rousing nor for letting go, and no end time is left behind.
    f.at(0ns);
    EXPECT_FALSE(f.module.held());
    EXPECT_TRUE(f.host.gestures.empty());
    EXPECT_EQ(f.module.until(), std::nullopt);
    ASSERT_TRUE(f.host.problems.back());
    EXPECT_EQ(*f.host.problems.back(),
              "The desktop did not let Quenlo keep the computer awake (IOKit error 0xe00002bc).");
    // The card says what is true: the computer is not kept awake, and why
    // not; the menu's switch is off.
    EXPECT_EQ(testing::values(f.module, f.world.tr),
              (std::vector<std::string>{"Could not keep the computer awake"}));
    const auto menu = f.module.menu(f.world.tr);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(std::get<ui::menu::Switch>(menu[0].kind).on, false);
    EXPECT_EQ(menu[0].label, "Keep awake: refused");
    // The cup in the card's panel, where the hold is switched too.
    const auto panel = f.module.panel(f.world.tr);
    ASSERT_TRUE(panel);
    ASSERT_FALSE(panel->blocks.empty());
    // A pointer is asked for, so that another kind of block fails the assertion below instead of
    // throwing.
    const auto* cup = std::get_if<ui::block::Cup>(&panel->blocks.front());
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->caption, "Refused");
    EXPECT_EQ(cup->spoken, "Could not keep the computer awake");
    ASSERT_GE(panel->blocks.size(), 2u);
    // The hint comes straight after the cup.
    EXPECT_EQ(
        panel->blocks[1],
        ui::Block{ui::block::Hint{"No screen saver or logind on this desktop would hold it."}});
    // Asked again, it says what comes of the new hold.
    f.service.refuse = false;
    // The refusal turned the switch off, so this counts as a change and asks the service again.
    // Its success clears the refusal from the card and the menu.
    f.input("awake", module::Toggle{true});
    f.at(1s);
    EXPECT_EQ(testing::values(f.module, f.world.tr), (std::vector<std::string>{"Wide awake"}));
    EXPECT_EQ(f.module.menu(f.world.tr).at(0).label, "Keep awake");
}

// A hold has two halves. The flags after the id in Held tell whether the display and logind hold;
// Display later reports a change of the display's half for the hold with that id.
TEST(KeepAwake, AHoldMissingAHalfSaysWhichUnderTheCup) {
    const auto hints = [](const Fixture& f) {
        std::vector<std::string> out;
        const auto panel = f.module.panel(f.world.tr);
        for (const auto& block : panel->blocks)
            if (const auto* hint = std::get_if<ui::block::Hint>(&block))
                out.push_back(hint->text);
        return out;
    };
    const auto held = [](Fixture& f, news::Held held) {
        // The fake's own answer is switched off, or it would queue a complete hold beside the one
        // the test wants to play.
        f.service.answer = false;
        f.input("awake", module::Toggle{true});
        f.service.waiting.push_back(held);
        f.at(0ns);
    };
    Fixture f;
    held(f, news::Held{1, true, false});
    ASSERT_TRUE(f.module.held());
    EXPECT_EQ(hints(f), (std::vector<std::string>{
                            "The display stays awake, but logind would not keep the computer "
                            "from sleeping."}));

    // The screen saver went away with its part of the hold, then came back.
    Fixture g;
    held(g, news::Held{1, true, true});
    EXPECT_TRUE(hints(g).empty());
    // Logind's half is still in place, so only the display is reported as unheld.
    g.service.waiting.push_back(news::Display{1, false, "gone"});
    g.at(1s);
    EXPECT_EQ(hints(g), (std::vector<std::string>{
                            "The screen saver does not hold the display now: it may go dark."}));
    // The same id with true restores the half, and the hint goes without a new request.
    g.service.waiting.push_back(news::Display{1, true, {}});
    g.at(2s);
    EXPECT_TRUE(hints(g).empty());
    // An answer about a hold let go since says nothing.
    g.service.waiting.push_back(news::Display{7, false, "gone"});
    g.at(3s);
    EXPECT_TRUE(hints(g).empty());
}

// The display held alone (no logind), then the screen saver gone: nothing
// holds, and every view says so once, until the screen saver comes back.
TEST(KeepAwake, AHoldWithNeitherHalfLeftSaysThatNothingHoldsIt) {
    Fixture f;
    f.service.answer = false;
    f.input("awake", module::Toggle{true});
    // Logind is missing from the start, so the display's half is all there is to lose.
    f.service.waiting.push_back(news::Held{1, true, false});
    f.at(0ns);
    f.service.waiting.push_back(news::Display{1, false, "gone"});
    f.at(1s);
    // held() tells that the module still has its hold, not that something is in force. The views
    // must keep the two apart: the switches stay on, while the cup, the card and the menu's label
    // say that nothing holds.
    ASSERT_TRUE(f.module.held());
    const auto& tr = f.world.tr;
    const auto panel = f.module.panel(tr);
    ASSERT_TRUE(panel);
    const auto& cup = std::get<ui::block::Cup>(panel->blocks.at(0));
    EXPECT_EQ(cup.title, "");
    EXPECT_EQ(cup.caption, "Not held");
    EXPECT_EQ(cup.state, 0) << "no steam while nothing holds";
    EXPECT_EQ(cup.fill, 0);
    EXPECT_EQ(std::get<ui::menu::Switch>(cup.button.kind).on, true) << "it is still asked for";
    std::vector<std::string> hints;
    for (const auto& block : panel->blocks)
        if (const auto* hint = std::get_if<ui::block::Hint>(&block))
            hints.push_back(hint->text);
    EXPECT_EQ(hints, (std::vector<std::string>{
                         "The screen saver went away and logind would not hold the computer: "
                         "nothing keeps it awake now. It is held again when the screen saver "
                         "comes back."}));
    EXPECT_EQ(testing::values(f.module, tr), (std::vector<std::string>{"Not held just now"}));
    EXPECT_EQ(f.module.cards(tr).at(0).note, std::nullopt);
    // With nothing in force there is no figure to show at a glance; it returns with the screen
    // saver below.
    EXPECT_FALSE(f.module.glance(tr));
    const auto menu = f.module.menu(tr).at(0);
    EXPECT_EQ(menu.label, "Keep awake: not held now");
    EXPECT_EQ(std::get<ui::menu::Switch>(menu.kind).on, true);

    // The screen saver came back and took the display again.
    f.service.waiting.push_back(news::Display{1, true, {}});
    // The hold with id 1 is whole again as far as it ever was, and the views go back to a hold
    // with no end.
    f.at(2s);
    EXPECT_EQ(testing::values(f.module, tr), (std::vector<std::string>{"Wide awake"}));
    EXPECT_EQ(std::get<ui::block::Cup>(f.module.panel(tr)->blocks.at(0)).caption, "No end");
    EXPECT_TRUE(f.module.glance(tr));
}

// Letting go is believed at once, so held() is false right after the input. The failure arrives
// with the next poll and brings the hold back under the same id, which a second try can then
// release.
TEST(KeepAwake, AHoldThatWillNotGoIsKeptAndTold) {
    Fixture f;
    f.service.stuck = true;
    f.input("awake", module::Toggle{true});
    f.at(0ns);
    f.input("awake", module::Toggle{false});
    EXPECT_FALSE(f.module.held());
    f.at(1s);
    EXPECT_TRUE(f.module.held());  // the computer still stays awake, and says so
    ASSERT_TRUE(f.host.problems.back());
    EXPECT_TRUE(
        f.host.problems.back()->starts_with("Quenlo could not let the computer sleep again"));
    EXPECT_EQ(testing::values(f.module, f.world.tr), (std::vector<std::string>{"Wide awake"}));
    f.service.stuck = false;
    f.input("awake", module::Toggle{false});  // tried again
    f.at(2s);
    EXPECT_FALSE(f.module.held());
    // Id 1 twice: the failed release and the one that worked.
    EXPECT_EQ(f.service.released, (std::vector<std::uint32_t>{1, 1}));
}

// When the user turns it off, the id is not known yet and nothing can be released. The request
// must be remembered as dropped, so that the late answer, id 9, is released as it arrives.
// Otherwise the computer would stay awake with the switch off.
TEST(KeepAwake, LettingGoBeforeTheAnswerReleasesTheLateHold) {
    Fixture f;
    f.service.answer = false;
    f.input("awake", module::Toggle{true});
    f.input("awake", module::Toggle{false});
    f.service.waiting.push_back(news::Held{9});
    f.at(0ns);
    EXPECT_FALSE(f.module.held());
    EXPECT_EQ(f.service.released, (std::vector<std::uint32_t>{9}));
    EXPECT_TRUE(f.host.gestures.empty());
}

TEST(KeepAwake, SwitchingOffAndQuittingLetGo) {
    Fixture f;
    f.input("awake", module::Toggle{true});
    f.at(0ns);
    f.input("on", module::Toggle{false});
    EXPECT_FALSE(f.module.held());
    EXPECT_EQ(f.host.gestures.back(), Gesture::LetGo);
    // Switching the module on again does not bring the old hold back; it has to be asked for anew.
    f.input("on", module::Toggle{true});
    EXPECT_FALSE(f.module.held());

    Fixture q;
    q.input("awake", module::Toggle{true});
    q.at(0ns);
    // Clears the gesture of the start, so the check below sees only what quitting does: the hold
    // is released, without a gesture.
    q.host.gestures.clear();
    q.module.quit(q.host);
    EXPECT_EQ(q.service.released, (std::vector<std::uint32_t>{1}));
    EXPECT_TRUE(q.host.gestures.empty());
    EXPECT_FALSE(q.module.held());
}

TEST(KeepAwakeViews, WhatEachStateShows) {
    Fixture f;
    f.input("length", module::Choose{2});
    const auto& tr = f.world.tr;
    // Asks for the panel anew at each call, so every check sees the state as it is then.
    auto cup = [&] { return std::get<ui::block::Cup>(f.module.panel(tr)->blocks.at(0)); };
    auto length_fact = [&] {
        // The fact at position 1 is the chosen length.
        return std::get<ui::block::Facts>(f.module.card_more({"keep_awake", 0}, tr).at(0)).facts[1];
    };

    // Free, set to three hours.
    EXPECT_EQ(f.module.cards(tr).at(0).note, std::nullopt);
    EXPECT_EQ(length_fact().value, "3\u00a0h");
    EXPECT_EQ(cup().caption, "At rest");
    EXPECT_EQ(cup().fill, 0);
    EXPECT_FALSE(f.module.glance(tr));
    EXPECT_EQ(std::get<ui::menu::Switch>(f.module.menu(tr).at(0).kind).on, false);

    // Held, 125 minutes of three hours left.
    f.input("awake", module::Toggle{true});
    // The first poll comes 55 minutes after the request, yet the length runs from the request: 180
    // less 55 leaves 125 minutes, shown as 2 h 05 with the minutes in two digits.
    f.at(55min);
    const ui::Card card = f.module.cards(tr).at(0);
    EXPECT_EQ(card.value, "Wide awake");
    EXPECT_EQ(card.note, "For 2\u00a0h 05 more");
    EXPECT_EQ(card.urgent, 2);
    EXPECT_EQ(cup().title, "left");
    EXPECT_EQ(cup().caption, "2\u00a0h 05");
    // The cup empties with the time: 125 of 180 minutes is about 0.69 full.
    EXPECT_NEAR(cup().fill, 125.0 / 180, 1e-6);
    EXPECT_EQ(f.module.glance(tr)->figure, "2\u00a0h 05");
    EXPECT_EQ(f.module.glance(tr)->sentence, "Keeping the computer awake for 2\u00a0h 05 more");
    EXPECT_EQ(std::get<ui::menu::Switch>(f.module.menu(tr).at(0).kind).on, true);

    // Held with no end.
    f.input("length", module::Choose{0});
    // Choosing no end during a hold drops the countdown: the cup is full and the figure becomes a
    // word.
    EXPECT_EQ(cup().title, "awake");
    EXPECT_EQ(cup().caption, "No end");
    EXPECT_EQ(cup().fill, 1);
    EXPECT_EQ(f.module.glance(tr)->figure, "on");
    EXPECT_EQ(f.module.cards(tr).at(0).note, "Until you turn it off");

    // Off: only the settings' switch and link, and the picker's entry.
    f.input("on", module::Toggle{false});
    EXPECT_TRUE(f.module.menu(tr).empty());
    EXPECT_TRUE(f.module.cards(tr).empty());
    EXPECT_TRUE(f.module.card_more({"keep_awake", 0}, tr).empty());
    EXPECT_FALSE(f.module.panel(tr));
    EXPECT_EQ(f.module.settings(tr).at(0).controls.size(), 2u);
    EXPECT_EQ(f.module.catalogue(tr).size(), 1u);
}

TEST(KeepAwakeViews, AStoredLengthOfTwoHoursMeansNoEnd) {
    Fixture f;
    f.world.section("keep_awake", R"({"hours": 2})");
    // The fixture has already started the module without a section, so it is started again to read
    // this one.
    f.module.start(f.host);
    EXPECT_EQ(f.module.prefs().hours, 2u);
    // Two hours is not among the choices, so the first one, no end, is shown and acted on, while
    // the stored 2 stays in the settings.
    EXPECT_EQ(std::get<ui::control::Pick>(f.module.settings(f.world.tr)[0].controls[1]).chosen, 0u);
    f.input("awake", module::Toggle{true});
    f.at(0ns);
    EXPECT_EQ(f.module.left(), std::nullopt);
    EXPECT_EQ(f.world.prefs.map()["keep_awake"]["hours"], 2);  // kept as read
}

TEST(KeepAwakePrefs, LenientReading) {
    struct Case {
        const char* json;
        std::optional<KeepAwakePrefs> prefs;
    };
    // An array is read in the order on, hours, low_battery, and what is missing comes from the
    // defaults. Unknown keys are passed over, but an element too many refuses the record. So does
    // a value of the wrong kind: text, a negative or a fraction for the hours, 0 for a switch, or
    // 4294967296, one more than 32 unsigned bits can hold.
    const std::vector<Case> cases = {
        {R"({"hours": 3, "x": null})", KeepAwakePrefs{true, 3, true}},
        {R"([false, 1])", KeepAwakePrefs{false, 1, true}},
        {R"([true, 0, false])", KeepAwakePrefs{true, 0, false}},
        {R"([true, 0, false, 1])", std::nullopt},
        {R"({"hours": "3"})", std::nullopt},
        {R"({"hours": -1})", std::nullopt},
        {R"({"hours": 4294967296})", std::nullopt},
        {R"({"hours": 1.5})", std::nullopt},
        {R"({"low_battery": 0})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = KeepAwakePrefs::deserialize(*json::parse(c.json));
        // Compared first, so that neither side is read below when the record was refused.
        ASSERT_EQ(read.has_value(), c.prefs.has_value());
        if (read) {
            EXPECT_EQ(*read, *c.prefs);
        }
    }
}

}  // namespace
}  // namespace quenlo::modules::keep_awake
