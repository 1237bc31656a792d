// The core driving the welcome through the stand-in detail window and its
// welcome page: begun on a first run and resumed after a restart, its page
// opened when due, each step's choices applied on the way on, the
// permission answers followed, paused and finished.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/standing.hpp"
#include "app/welcome/plan.hpp"
#include "core_fixture.hpp"

namespace quenlo::app::testing {
namespace {

namespace sig = signals::signal;
using Act = ui::welcome::screen::Act;
using K = Act::Kind;
using welcome::plan::Need;
using FirstRun = CoreFixture::FirstRun;
using namespace std::chrono_literals;

// Posts the act as the page would and ticks once, so that its effects can be read on return. What
// the index means depends on the kind: a card's row, a chip, a choice.
void act(CoreFixture& f, K kind, std::size_t index = 0) {
    f.post(sig::Welcome{Act{kind, index, {}}});
    f.tick();
}

// Needs a running welcome: it reads the optional without a check, so a test that may have ended
// the welcome checks that first.
std::string_view step(CoreFixture& f) {
    return welcome::plan::name_of(f.state().welcome->plan.current());
}

// Reads the progress back from the settings. If it cannot be read the test fails here and gets an
// empty progress, so the caller's next comparison fails too instead of crashing.
welcome::plan::Saved stored(CoreFixture& f) {
    auto read = f.state().settings.prefs.read<welcome::plan::Saved>("welcome");
    EXPECT_TRUE(read.has_value());
    return read ? *read : welcome::plan::Saved{};
}

// The raw text on disk, for the tests that look at the order of keys or check that nothing was
// written.
std::string file_text(CoreFixture& f) {
    std::ifstream in(*f.state().settings.prefs.path());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t count(const CoreFixture& f, std::string_view line) {
    return static_cast<std::size_t>(
        std::count(f.journal->lines.begin(), f.journal->lines.end(), line));
}

// The page up: a first run's welcome once its page fell due.
void open_page(CoreFixture& f) {
    // An ASSERT in a helper leaves the helper only, so the calling test goes on after a failure
    // here.
    f.ticks(15);
    ASSERT_TRUE(f.logged("detail.show 25"));
}

// The welcome asked for again from the creature module's settings.
void again(CoreFixture& f) {
    // The same press does three things: it begins a welcome where none was left, resumes a paused
    // one, and brings a running one forward.
    f.post(sig::Input{"creature", {{"welcome_again", 0}, module::Press{}}});
    f.tick();
    ASSERT_TRUE(f.state().welcome);
}

TEST(WelcomeDriving, AFirstRunBeginsItBackstageAndOpensItsPageOnceDue) {
    CoreFixture f({"creature", "a"}, {}, "", {}, FirstRun::Welcome);
    ASSERT_TRUE(f.state().welcome);
    EXPECT_TRUE(standing::backstage(*f.state().figure.creature)) << "no entrance while it runs";
    // Already saved as running at its first step, so a restart before any click resumes it.
    const welcome::plan::Saved first = stored(f);
    EXPECT_TRUE(first.running);
    EXPECT_EQ(first.step, "hello") << "saved before any act";
    f.tick(500ms);
    EXPECT_FALSE(f.logged("detail.show 25"));
    open_page(f);
    EXPECT_TRUE(f.logged("welcome.render hello 1/5"));
    EXPECT_EQ(f.made->detail->places, std::vector<ui::detail::Place>{ui::detail::Place::Welcome});
    ASSERT_TRUE(f.made->welcome->shown);
    EXPECT_EQ(f.made->welcome->shown->step, "hello");
    // The page's own controls reach the core as signals.
    f.made->welcome->act(Act{K::Next, 0, {}});
    f.tick();
    EXPECT_EQ(step(f), "name");
}

TEST(WelcomeDriving, ThePageIsGivenWhatTheCoreKnows) {
    // The steps depend on the modules there are. With the brain module they are hello, name,
    // colour, pocket, brain and tips, so the pocket is 4 of 6; without it the count is 5.
    CoreFixture f({"creature", "timer", "brain"}, {}, "", {}, FirstRun::Welcome);
    f.module("brain").switched = false;
    open_page(f);
    act(f, K::Skip);  // hello
    act(f, K::Skip);  // name
    act(f, K::Skip);  // colour
    ASSERT_EQ(step(f), "pocket");
    const auto& shown = f.made->welcome->shown;
    ASSERT_TRUE(shown);
    const auto* pocket = std::get_if<ui::welcome::screen::page::Pocket>(&shown->page);
    ASSERT_NE(pocket, nullptr);
    const auto listed = welcome::plan::listed(f.state().welcome->plan.battery());
    // One row for each listed card, and a last one for the urgent tile; its index is therefore
    // listed.size(), which other tests use to press it.
    ASSERT_EQ(pocket->rows.size(), listed.size() + 1);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // A module's own name, else its id ("Your computer" for the system).
        EXPECT_EQ(pocket->rows[i].name,
                  listed[i].module == "system" ? "Your computer" : std::string(listed[i].module));
    }
    EXPECT_EQ(pocket->chip, 1u);
    EXPECT_EQ(shown->words.progress, "Step 4 of 6");

    act(f, K::Next);
    ASSERT_EQ(step(f), "brain");
    const auto* brain = std::get_if<ui::welcome::screen::page::Brain>(&shown->page);
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->choices[0].label, "Not now") << "the brain module is off";
    act(f, K::Skip);
    ASSERT_EQ(step(f), "tips");
    const auto* tips = std::get_if<ui::welcome::screen::page::Tips>(&shown->page);
    ASSERT_NE(tips, nullptr);
    const module::pocket::Shortcut& keys = f.state().settings.setup.pocket.shortcut;
    ASSERT_TRUE(keys.on);
    EXPECT_EQ(tips->tips[3].title, keys.keys.label(f.state().texts.tr->with("core.pocket.space")));
    EXPECT_EQ(shown->kind, "jelly");
    EXPECT_EQ(shown->words.next, "Let’s go");
}

// No file text and an empty object are both a first run. A saved step resumes, and one that no
// longer exists falls back to hello. Done wins over running, a progress of the wrong type starts
// nothing, and another module's section shows that the app has run before. Without a welcome the
// creature makes its usual entrance.
TEST(WelcomeDriving, WhatAStartFindsDecidesTheWelcome) {
    struct Case {
        const char* settings;
        std::optional<std::string_view> step;
    };
    const Case cases[] = {
        {"", "hello"},
        {"{}", "hello"},
        {R"({"welcome": {"step": "colour", "running": true}})", "colour"},
        {R"({"welcome": {"running": true, "step": "nowhere"}})", "hello"},
        {R"({"welcome": {"running": true, "done": true}})", std::nullopt},
        {R"({"welcome": {"done": true}})", std::nullopt},
        {R"({"welcome": {"running": "yes"}})", std::nullopt},
        {R"({"a": {"on": true}})", std::nullopt},
        {"[]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        CoreFixture f({"creature", "a"}, {}, c.settings, {}, FirstRun::Welcome);
        ASSERT_EQ(f.state().welcome.has_value(), c.step.has_value());
        if (c.step) {
            EXPECT_EQ(step(f), *c.step);
        } else {
            EXPECT_TRUE(standing::entering(*f.state().figure.creature));
        }
    }
}

// A key given twice makes the progress unreadable, whether in the section, deeper inside the pick
// or as the section itself, because either value could be the right one. A value of the wrong type
// does too.
TEST(WelcomeDriving, AnUnreadableProgressIsToldAndKeptAsideBeforeItIsReplaced) {
    const char* texts[] = {
        R"({"welcome": {"running": true, "step": "colour", "step": "name"}})",
        R"({"welcome": {"running": true, "pick": {"urgent": true, "urgent": false}}})",
        R"({"welcome": {"running": true}, "welcome": {"running": true, "step": "kind"}})",
        R"({"welcome": {"running": "yes"}})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ::testing::internal::CaptureStderr();
        CoreFixture f({"creature", "a"}, {}, text, {}, FirstRun::Welcome);
        std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(f.state().welcome)
            << "nothing starts, and a file with a section is no first run";
        EXPECT_NE(told.find("the welcome's progress cannot be read"), std::string::npos) << told;

        ::testing::internal::CaptureStderr();
        // Asking again has to write a new progress over the unreadable one, and this is the moment
        // the old text is copied aside. The start alone replaces nothing.
        again(f);
        told = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(step(f), "hello") << "a new plan, not a resumed one";
        const std::filesystem::path aside =
            f.state().settings.prefs.path()->parent_path() / "settings.welcome.unreadable.json";
        ASSERT_TRUE(std::filesystem::exists(aside)) << told;
        std::ifstream in(aside);
        std::stringstream kept;
        kept << in.rdbuf();
        EXPECT_NE(kept.str().find("running"), std::string::npos) << kept.str();
        EXPECT_NE(told.find("settings.welcome.unreadable.json"), std::string::npos) << told;
        EXPECT_TRUE(stored(f).running) << "the new progress replaced it";
        // Kept once: the next save writes over the readable section alone.
        act(f, K::Next);
        EXPECT_FALSE(
            std::filesystem::exists(aside.parent_path() / "settings.welcome.unreadable-2.json"));
    }
}

TEST(WelcomeDriving, ItsProgressIsKeptSortedAndResumedAfterARestart) {
    // Lives outside the block: the first core is gone before the second one starts from the text
    // it left.
    std::string text;
    {
        CoreFixture f({"creature", "a"}, {}, "", {}, FirstRun::Welcome);
        open_page(f);
        act(f, K::Next);
        act(f, K::Next);
        EXPECT_EQ(step(f), "colour");
        text = file_text(f);
    }
    const auto at = [&text](std::string_view key) { return text.find(key); };
    // Keys are sorted within each object, so the pick's own keys are compared with each other and
    // not with those around them.
    EXPECT_LT(at("\"again\""), at("\"mode\""));
    EXPECT_LT(at("\"mode\""), at("\"pick\""));
    EXPECT_LT(at("\"cards\""), at("\"every\""));
    EXPECT_LT(at("\"pick\""), at("\"running\""));
    EXPECT_LT(at("\"running\""), at("\"step\""));

    CoreFixture restarted({"creature", "a"}, {}, text, {}, FirstRun::Welcome);
    ASSERT_TRUE(restarted.state().welcome);
    EXPECT_EQ(step(restarted), "colour");
    const welcome::plan::Plan& plan = restarted.state().welcome->plan;
    EXPECT_EQ(plan.pick.chip_of(plan.battery()), welcome::plan::Chip::Sidekick);
}

// Each move on sends its choices to the modules in that tick, which is why the journal's length is
// noted before the act and only later lines are searched. The switches are set so that each
// outcome occurs once: the timer is off and picked, the agenda on and not picked, the note on and
// picked.
TEST(WelcomeDriving, MovingOnAppliesEachStepsChoices) {
    CoreFixture f({"creature", "login", "brain", "timer", "note", "agenda"});
    f.module("timer").switched = false;
    f.module("note").switched = true;
    f.module("agenda").switched = true;
    f.module("brain").switched = false;
    module::ui::Section open;
    open.controls.push_back(module::ui::control::Toggle{"Open", std::nullopt, {"open", 0}, false});
    f.module("login").sections = {open};
    // The pocket shows the agenda alone.
    module::pocket::Pocket& pocket = f.state().settings.setup.pocket;
    const std::string agenda[] = {"agenda/agenda"};
    pocket.profiles.front() = pocket.profiles.front().holding(agenda);
    // As long as a name may be, so the words added to the kept profile's name must cut into it.
    pocket.profiles.front().name = std::string(module::pocket::NAME_LIMIT, 'L');
    pocket.active = pocket.profiles.front().id;
    const std::size_t profiles = pocket.profiles.size();
    again(f);
    EXPECT_TRUE(f.state().welcome->plan.again);
    EXPECT_EQ(f.state().welcome->login_wanted, false) << "run again, it follows the switch";
    act(f, K::Next);
    act(f, K::Next);
    act(f, K::Next);
    ASSERT_EQ(step(f), "pocket");

    // The second chip, whose cards replace the single agenda card of the pocket.
    act(f, K::Chip, 1);
    const std::size_t before = f.journal->lines.size();
    act(f, K::Next);
    EXPECT_EQ(step(f), "brain");
    const auto since = [&](std::string_view line) { return f.journal->find(line, before); };
    EXPECT_TRUE(since("timer.input on on"));
    // Its card was in the pocket and is not in the new pick, so its module is switched off.
    EXPECT_TRUE(since("agenda.input on off"));
    EXPECT_FALSE(since("note.input on on")) << "already on";
    f.tick();
    const welcome::plan::Pick shown = welcome::kept_pick(f.state().settings.setup.pocket);
    const bool battery = f.state().welcome->plan.battery();
    EXPECT_EQ(shown.cards, welcome::plan::Pick::chip(welcome::plan::Chip::Sidekick, battery).cards);
    EXPECT_TRUE(shown.urgent);
    // The profile it replaced stays, as a profile of its own.
    const auto& now = f.state().settings.setup.pocket.profiles;
    ASSERT_EQ(now.size(), profiles + 1);
    // The new cards go into the profile in front, which stays the active one; the old content
    // moves to the back under an id of its own.
    EXPECT_EQ(now.front().id, f.state().settings.setup.pocket.active);
    EXPECT_EQ(now.back().slots.size(), 1u);
    EXPECT_EQ(now.back().slots.front().card.text, "agenda/agenda");
    EXPECT_NE(now.back().id, now.front().id);
    // A name as long as names may be gives up room for the words around it.
    EXPECT_TRUE(now.back().name.ends_with(" before the welcome")) << now.back().name;
    EXPECT_TRUE(now.back().name.starts_with("LLL")) << now.back().name;
    EXPECT_EQ(now.back().name.size(), module::pocket::NAME_LIMIT) << now.back().name;

    act(f, K::Brain, 3);
    act(f, K::Next);
    // The module must be on before it is told its engine.
    EXPECT_LT(f.at("brain.input on on"), f.at("brain.input engine"));
    ASSERT_EQ(step(f), "login");
    // Index 0 is yes and 1 is no, so this turns on the switch that was found off.
    act(f, K::Login, 0);
    act(f, K::Next);
    EXPECT_TRUE(f.logged("login.input open on"));
    ASSERT_EQ(step(f), "tips");

    // Moving on from the last step finishes: the progress is marked done, the window closes and
    // the creature's arrival is set to show the pocket.
    act(f, K::Next);
    EXPECT_FALSE(f.state().welcome);
    EXPECT_TRUE(stored(f) == welcome::plan::Saved::finished());
    EXPECT_FALSE(f.made->detail->shown);
    ASSERT_TRUE(f.state().arrival);
    EXPECT_TRUE(f.state().arrival->show_pocket);
}

TEST(WelcomeDriving, MovingOnWithNothingChosenSendsNothing) {
    CoreFixture f({"creature", "login", "brain", "timer"});
    f.module("timer").switched = false;
    module::ui::Section open;
    open.controls.push_back(module::ui::control::Toggle{"Open", std::nullopt, {"open", 0}, true});
    f.module("login").sections = {open};
    again(f);
    for (int i = 0; i < 3; ++i) {
        act(f, K::Next);
    }
    ASSERT_EQ(step(f), "pocket");
    EXPECT_FALSE(f.state().welcome->plan.pick.touched);
    const std::size_t before = f.journal->lines.size();
    act(f, K::Next);  // the pocket, untouched
    act(f, K::Next);  // the brain, no engine chosen
    act(f, K::Next);  // the login, as the switch is
    EXPECT_EQ(step(f), "tips");
    // Looks for input to whichever module: a welcome clicked through without a choice must leave
    // the timer off, the engine as it was and the login switch alone.
    for (std::size_t i = before; i < f.journal->lines.size(); ++i) {
        EXPECT_EQ(f.journal->lines[i].find(".input"), std::string::npos) << f.journal->lines[i];
    }
}

TEST(WelcomeDriving, RunAgainOnlyWhatTheUserChangedOnThisRunChanges) {
    CoreFixture f({"creature", "timer", "note", "system", "disk"});
    for (const std::string_view id : {"timer", "note", "system", "disk"}) {
        f.module(std::string(id)).switched = true;
    }
    module::pocket::Pocket& pocket = f.state().settings.setup.pocket;
    const std::string cards[] = {"timer/timer", "note/note", "music/music"};
    pocket.profiles.front() = pocket.profiles.front().holding(cards);
    pocket.active = pocket.profiles.front().id;
    // A copy, not a reference, since the pocket itself is about to be changed.
    const module::pocket::Pocket kept = pocket;
    again(f);
    for (int i = 0; i < 3; ++i) {
        act(f, K::Next);
    }
    ASSERT_EQ(step(f), "pocket");
    const auto listed = welcome::plan::listed(f.state().welcome->plan.battery());
    // A tile that is not listed would give listed.size(), the index of the urgent tile, so pass
    // only tiles that the list holds.
    const auto row = [&listed](std::string_view tile) {
        return static_cast<std::size_t>(
            std::find_if(listed.begin(), listed.end(),
                         [tile](const auto& o) { return o.tile == tile; }) -
            listed.begin());
    };

    // A card added and taken out again: touched, but back where the pocket was.
    act(f, K::Card, row("disk/disk"));
    act(f, K::Card, row("disk/disk"));
    // Touched alone is no reason to write: the pick is compared with the pocket, and as the two
    // agree no module is sent anything and no profile is added.
    ASSERT_TRUE(f.state().welcome->plan.pick.touched);
    std::size_t before = f.journal->lines.size();
    act(f, K::Next);
    f.tick();
    for (std::size_t i = before; i < f.journal->lines.size(); ++i) {
        EXPECT_EQ(f.journal->lines[i].find(".input"), std::string::npos) << f.journal->lines[i];
    }
    EXPECT_EQ(f.state().settings.setup.pocket, kept);

    // The note taken out: only the note goes off; system and disk, whose
    // cards the pocket never showed, stay on; the music card is the user's
    // own and stays in the kept profile.
    act(f, K::Back);
    ASSERT_EQ(step(f), "pocket");
    // The row is looked up by its tile because the list can differ with a battery.
    act(f, K::Card, row("note/note"));
    before = f.journal->lines.size();
    act(f, K::Next);
    f.tick();
    const auto since = [&](std::string_view line) { return f.journal->find(line, before); };
    EXPECT_TRUE(since("note.input on off"));
    EXPECT_FALSE(since("system.input on off"));
    EXPECT_FALSE(since("disk.input on off"));
    // The timer's card stays picked and its module is already on, so nothing is sent to it.
    EXPECT_FALSE(since("timer.input on"));
    const auto& profiles = f.state().settings.setup.pocket.profiles;
    ASSERT_EQ(profiles.size(), kept.profiles.size() + 1);
    EXPECT_EQ(profiles.back().slots, kept.profiles.front().slots);
}

TEST(WelcomeDriving, ARefusedUrgentTileLeavesThePickUntouched) {
    CoreFixture f({"creature"});
    again(f);
    for (int i = 0; i < 3; ++i) {
        act(f, K::Next);
    }
    ASSERT_EQ(step(f), "pocket");
    welcome::plan::Pick& pick = f.state().welcome->plan.pick;
    pick = welcome::plan::Pick{};
    // Twenty cards fill the pocket. Only their number matters here, so the same tile is repeated.
    pick.cards.assign(20, "timer/timer");
    ASSERT_FALSE(pick.touched);
    const auto listed = welcome::plan::listed(f.state().welcome->plan.battery());
    // The urgent tile finds no room. A refused press must not mark the pick as touched, or moving
    // on could rewrite a pocket that the user never changed.
    act(f, K::Card, listed.size());
    EXPECT_FALSE(f.state().welcome->plan.pick.urgent);
    EXPECT_FALSE(f.state().welcome->plan.pick.touched);
    EXPECT_FALSE(stored(f).pick->touched);
}

TEST(WelcomeDriving, BackSkipAndTheCardsSaveEveryMove) {
    CoreFixture f({"creature", "a"}, {}, "", {}, FirstRun::Welcome);
    open_page(f);
    // At the first step there is nothing to go back to: the position stays 0 instead of wrapping
    // below it.
    act(f, K::Back);
    EXPECT_EQ(f.state().welcome->plan.at, 0u);
    EXPECT_EQ(stored(f).step, "hello");
    act(f, K::Skip);
    EXPECT_EQ(stored(f).step, "name");
    act(f, K::Next);
    act(f, K::Next);
    ASSERT_EQ(step(f), "pocket");

    // Twenty cards leave no room for the urgent tile: nothing changes but the save.
    welcome::plan::Pick& pick = f.state().welcome->plan.pick;
    // Changed in memory only. That the stored pick has 20 cards afterwards shows that even a
    // refused press saves.
    pick.cards.assign(20, "timer/timer");
    pick.urgent = false;
    const auto listed = welcome::plan::listed(f.state().welcome->plan.battery());
    const auto row = [&listed](std::string_view tile) {
        return static_cast<std::size_t>(
            std::find_if(listed.begin(), listed.end(),
                         [tile](const auto& o) { return o.tile == tile; }) -
            listed.begin());
    };
    act(f, K::Card, listed.size());
    EXPECT_FALSE(f.state().welcome->plan.pick.urgent);
    EXPECT_EQ(stored(f).pick->cards.size(), 20u);
    act(f, K::Card, row("disk/disk"));  // no room either
    EXPECT_EQ(f.state().welcome->plan.pick.cards.size(), 20u);
    // Pressing a picked card takes out one of the twenty equal entries, which leaves 19.
    act(f, K::Card, row("timer/timer"));  // a picked one goes
    EXPECT_EQ(stored(f).pick->cards.size(), 19u);

    // Skipping the pocket keeps the pocket as it is.
    act(f, K::Skip);
    EXPECT_EQ(step(f), "tips");
    EXPECT_TRUE(f.state().welcome->plan.again);
    EXPECT_FALSE(f.state().welcome->plan.pick.touched);
    EXPECT_EQ(f.state().welcome->plan.pick, welcome::kept_pick(f.state().settings.setup.pocket));
}

TEST(WelcomeDriving, PausingLeavesItToResumeAndAskingAgainResumesIt) {
    // Functions, because each round needs the signal twice: once for its index in the trace and
    // once to post.
    const std::function<signals::Signal()> endings[] = {
        [] { return sig::Cancel{}; },
        [] { return sig::CloseWindows{}; },
        [] { return sig::OpenDetail{ui::detail::Place::Settings}; },
    };
    for (const auto& ending : endings) {
        CoreFixture f({"creature", "a"}, {}, "", {}, FirstRun::Welcome);
        open_page(f);
        act(f, K::Next);
        SCOPED_TRACE(ending().index());
        f.post(ending());
        f.tick();
        EXPECT_FALSE(f.state().welcome);
        // The welcome leaves the state but not the settings: running with its step is what the
        // next asking, or the next start, resumes from.
        EXPECT_TRUE(stored(f).running);
        EXPECT_EQ(stored(f).step, "name");
        again(f);
        EXPECT_EQ(step(f), "name");
        EXPECT_TRUE(f.logged("welcome.rewind"));
    }
}

TEST(WelcomeDriving, AskingAgainWhileItRunsOnlyBringsItForward) {
    CoreFixture f({"creature", "a"}, {}, "", {}, FirstRun::Welcome);
    open_page(f);
    act(f, K::Next);
    const std::string text = file_text(f);
    // Plays a window that has gone while the welcome still runs; asking again must show it without
    // a save and without starting the page over.
    f.made->detail->shown = false;
    again(f);
    EXPECT_EQ(step(f), "name");
    EXPECT_EQ(file_text(f), text) << "nothing saved";
    EXPECT_TRUE(f.made->detail->shown);
    EXPECT_FALSE(f.logged("welcome.rewind"));

    // Finished, it starts afresh over the pocket there is.
    act(f, K::Finish);
    EXPECT_FALSE(f.state().welcome);
    // A finished progress is not resumed: the plan starts at hello and takes its pick from the
    // present pocket.
    again(f);
    EXPECT_EQ(step(f), "hello");
    EXPECT_TRUE(f.state().welcome->plan.again);
}

TEST(WelcomeDriving, ThePermissionAnswersAreFollowed) {
    CoreFixture f({"creature", "agenda", "reminders", "clipboard"}, {{"QUENLO_SAFE_BOOT", "1"}});
    // Switched on, these three add the calendar, reminder and clipboard steps to the plan.
    for (const char* id : {"agenda", "reminders", "clipboard"}) {
        f.module(id).switched = true;
    }
    again(f);
    for (int i = 0; i < 3; ++i) {
        act(f, K::Next);
    }
    act(f, K::Skip);
    ASSERT_EQ(step(f), "calendars");
    // Stays valid because the welcome is not ended in this test.
    welcome::Welcome& w = *f.state().welcome;
    act(f, K::Allow);
    EXPECT_TRUE(f.logged("gate.ask calendars"));
    EXPECT_EQ(w.asked, std::vector<Need>{Need::Calendars});
    // The first press is on record in asked, so a second one puts no new question to the system.
    act(f, K::Allow);
    EXPECT_EQ(w.asked.size(), 1u) << "asked once";
    EXPECT_TRUE(w.answered.empty()) << "an answer that stays 0 is never kept";

    (*f.made->access)[0] = modules::access::Access::Granted;
    // Switched off so that the line switching it on can only come from the grant.
    f.module("agenda").switched = false;
    // Access is looked at once a second at most. The answer is already there, but 100 ms is too
    // soon to see it; the 1000 ms tick after it is not.
    f.tick(100ms);
    EXPECT_TRUE(w.answered.empty()) << "looked less than a second ago";
    f.tick(1000ms);
    using Answered = std::vector<std::pair<Need, modules::access::Access>>;
    EXPECT_EQ(w.answered, (Answered{{Need::Calendars, modules::access::Access::Granted}}));
    EXPECT_TRUE(f.logged("agenda.input on on")) << "granted, its module comes on";

    act(f, K::Next);
    act(f, K::Open);
    EXPECT_TRUE(f.logged("gate.open reminders"));
    act(f, K::Next);
    // The clipboard has no question to ask: allowing it switches its module on and leaves the gate
    // alone.
    act(f, K::Allow);
    EXPECT_TRUE(f.logged("clipboard.input on on"));
    EXPECT_FALSE(f.logged("gate.ask pasteboard"));
}

TEST(WelcomeDriving, LosingTheFocusLowersThePageOnceAndBringingItBackRaisesIt) {
    CoreFixture f({"creature", "a"}, {}, "", {}, FirstRun::Welcome);
    open_page(f);
    f.made->detail->key = false;
    // Posted twice because the signal can repeat while the focus is away; the level is set on the
    // first one only.
    f.post(sig::KeyChanged{});
    f.tick();
    f.post(sig::KeyChanged{});
    f.tick();
    EXPECT_TRUE(f.made->detail->shown) << "the welcome keeps it";
    EXPECT_EQ(count(f, "detail.level 0"), 1u);
    // While the welcome waits behind, asking for the pocket raises the page again.
    f.post(sig::OpenPocket{});
    f.tick();
    EXPECT_TRUE(f.logged("detail.level 25"));
    EXPECT_FALSE(f.made->detail->low);

    // Lowered, then given the keyboard again: back at its level.
    f.post(sig::KeyChanged{});
    f.tick();
    EXPECT_TRUE(f.made->detail->low);
    f.made->detail->key = true;
    f.tick();
    EXPECT_FALSE(f.made->detail->low);

    // The pocket up or the creature's menu open keep it without lowering it.
    f.made->detail->key = false;
    f.made->menu->opened = true;
    // This call does more than answer: it may lower the window. With the menu open it must say yes
    // and leave the level as it is.
    EXPECT_TRUE(f.core().welcome_keeps_window());
    EXPECT_FALSE(f.made->detail->low);

    // The window now shows another page, so the welcome has no claim to keep it open.
    f.made->detail->shown_place = ui::detail::Place::Settings;
    EXPECT_FALSE(f.core().welcome_keeps_window());
}

TEST(WelcomeDriving, AStepsChoicesReachTheirModuleOrAreKept) {
    struct Case {
        Act act;
        std::optional<std::string_view> line;  // what the module gets, if anything
    };
    // Each act is posted at the first step, so name, kind and colour are taken whatever page is
    // shown. A choice equal to what the creature already has sends nothing, and Allow and Open do
    // nothing outside a permission step.
    const Case cases[] = {
        {{K::Name, 0, "Pip"}, "creature.input name"},
        {{K::Kind, 2, {}}, "creature.input kind"},
        {{K::Colour, 0, {}}, std::nullopt},  // the colour it has
        {{K::Colour, 3, {}}, "creature.input theme"},
        {{K::Address, 0, {}}, std::nullopt},  // the form it has
        {{K::Address, 1, {}}, "creature.input address"},
        {{K::Address, 2, {}}, std::nullopt},
        {{K::Allow, 0, {}}, std::nullopt},  // not a permission step
        {{K::Open, 0, {}}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Kind times 100 plus index gives each case a number of its own.
        SCOPED_TRACE(static_cast<int>(c.act.kind) * 100 + static_cast<int>(c.act.index));
        CoreFixture f({"creature", "a"}, {}, "", {}, FirstRun::Welcome);
        open_page(f);
        const std::size_t before = f.journal->lines.size();
        f.post(sig::Welcome{c.act});
        f.tick();
        std::optional<std::string_view> sent;
        for (std::size_t i = before; i < f.journal->lines.size(); ++i) {
            if (f.journal->lines[i].find(".input") != std::string::npos) {
                // A view into the journal, so nothing may be logged before it is compared. The
                // last input line wins if there are more.
                sent = f.journal->lines[i];
            }
        }
        EXPECT_EQ(sent, c.line);
        // One render came from opening the page and one from the act.
        EXPECT_GE(f.made->welcome->renders, 2u) << "every act but typing renders the page again";
    }

    CoreFixture f({"creature", "a"}, {}, "", {}, FirstRun::Welcome);
    open_page(f);
    welcome::Welcome& w = *f.state().welcome;
    const std::size_t renders = f.made->welcome->renders;
    // Typing only notes the time, and the page is not rendered again while the user writes.
    act(f, K::Typing);
    EXPECT_EQ(f.made->welcome->renders, renders);
    EXPECT_TRUE(w.peeks.typed_at);
    // One past the last choice, 3: ignored, so the first choice stays.
    act(f, K::Brain, 4);
    EXPECT_EQ(w.brain_choice, 0u);
    act(f, K::Brain, 2);
    EXPECT_EQ(w.brain_choice, 2u);
    act(f, K::Login, 1);
    EXPECT_EQ(w.login_wanted, false);
    act(f, K::Login, 0);
    EXPECT_EQ(w.login_wanted, true);
    const welcome::plan::Pick pick = w.plan.pick;
    // There is no fourth chip, so the pick stays as it was.
    act(f, K::Chip, 3);
    EXPECT_EQ(w.plan.pick, pick);
    act(f, K::Chip, 0);
    EXPECT_EQ(w.plan.pick.chip_of(w.plan.battery()), welcome::plan::Chip::Creature);
    EXPECT_EQ(stored(f).mode, "creature");
}

TEST(WelcomeDriving, ATapBringsThePageForwardUnlessTheCreatureStandsBesideIt) {
    CoreFixture f({"creature", "a"}, {}, "", {}, FirstRun::Welcome);
    open_page(f);
    f.made->detail->key = true;
    f.post(sig::Touch{ui::touch::Tap{}});
    f.tick();
    EXPECT_EQ(count(f, "detail.show 25"), 1u) << "already in front with the keyboard";
    f.made->detail->key = false;
    f.post(sig::Touch{ui::touch::Tap{}});
    f.tick();
    f.post(sig::Touch{ui::touch::TapHeld{}});
    f.tick();
    f.post(sig::OpenPocket{});
    f.tick();
    // One from opening the page and one for each of the three signals sent without the keyboard:
    // the tap, the held tap and the request for the pocket.
    EXPECT_EQ(count(f, "detail.show 25"), 4u);
    EXPECT_FALSE(f.made->pocket->shown);

    // Out on the page's stage, the tap is the pocket's.
    f.state().welcome->peek_state.place = backstage::PeekPlace::InCase;
    f.state().figure.creature->doing = behavior::Idle{};
    f.post(sig::Touch{ui::touch::Tap{}});
    f.tick(0ms);
    EXPECT_TRUE(f.made->pocket->shown);
    EXPECT_TRUE(f.state().welcome) << "the pocket beside it keeps the welcome";
    f.post(sig::Touch{ui::touch::Tap{}});
    f.tick(0ms);
    EXPECT_FALSE(f.made->pocket->shown);
}

TEST(WelcomeDriving, EditingThePocketEndsItUnlessTheCreatureStandsBesideIt) {
    for (const bool beside : {false, true}) {
        SCOPED_TRACE(beside);
        CoreFixture f({"creature", "a"}, {}, "", {}, FirstRun::Welcome);
        open_page(f);
        if (beside) {
            // On its way out of the case the creature counts as beside the page too, so the pocket
            // can be edited with the welcome still open.
            f.state().welcome->peek_state.place = backstage::PeekPlace::LeavingCase;
            f.state().figure.creature->doing = behavior::Idle{};
        }
        f.core().open_pocket(true);
        EXPECT_EQ(f.state().welcome.has_value(), beside);
        EXPECT_EQ(f.made->detail->shown, beside);
        EXPECT_TRUE(stored(f).running) << "the progress stays to resume";
    }
}

TEST(WelcomeDriving, AFailedSaveIsToldAndTheWelcomeGoesOn) {
    CoreFixture f({"creature", "a"}, {}, "", {}, FirstRun::Welcome);
    open_page(f);
    // A folder where the settings file was: nothing can be written.
    const std::filesystem::path file = *f.state().settings.prefs.path();
    std::filesystem::remove(file);
    // A folder in the file's place makes each write fail, whoever runs the test.
    std::filesystem::create_directory(file);
    ::testing::internal::CaptureStderr();
    act(f, K::Next);
    // The step and the end are saved apart, so each has a message of its own. The end goes through
    // in memory even though the settings could not be written.
    act(f, K::Finish);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("the welcome's step was not saved: "), std::string::npos) << told;
    EXPECT_NE(told.find("the welcome's end was not saved: "), std::string::npos) << told;
    EXPECT_FALSE(f.state().welcome) << "it ended all the same";
    EXPECT_FALSE(f.made->detail->shown);
}

TEST(WelcomeDriving, WhileItRunsTheStatusItemSaysAwayAndHidingEndsIt) {
    CoreFixture f({"creature", "a"}, {}, "", {}, FirstRun::Welcome);
    open_page(f);
    EXPECT_EQ(f.state().windows.status_shown.state, menu_bar::Presence::Away);
    // Out on the page, the creature may still be sent to hide.
    f.state().figure.creature->doing = behavior::Idle{};
    // Hiding pauses like closing the window does: the welcome ends for now and its progress stays
    // marked as running.
    f.post(sig::Hide{HideFor::Setting});
    f.tick(0ms);
    EXPECT_FALSE(f.state().welcome);
    EXPECT_TRUE(stored(f).running);
}

TEST(WelcomeDriving, ActsWithoutAWelcomeAreDropped) {
    CoreFixture f({"creature", "a"});
    ASSERT_FALSE(f.state().welcome);
    act(f, K::Finish);
    // Without a welcome not even an act that would go straight to the creature gets through, and
    // no progress is written that a later start could resume.
    act(f, K::Name);
    EXPECT_FALSE(f.state().settings.prefs.map().contains("welcome"));
    EXPECT_FALSE(f.logged("creature.input name"));
}

}  // namespace
}  // namespace quenlo::app::testing
