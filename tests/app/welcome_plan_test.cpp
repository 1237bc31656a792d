// The welcome's plan: its steps from the offer and the needs, a new pick
// keeping the current step, the stored progress read in any form and key
// order, resuming at the stored step or the nearest one, and what a start
// decides.

#include <gtest/gtest.h>

#include "app/welcome/plan.hpp"

namespace quenlo::app::welcome::plan {
namespace {

using S = Step;

// Turns steps into their names, so that expected lists read as words and a mismatch prints them
// instead of enum values.
std::vector<std::string_view> names(const std::vector<Step>& steps) {
    std::vector<std::string_view> out;
    for (const Step s : steps) {
        out.push_back(name_of(s));
    }
    return out;
}

// Checks with EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value. JSON that is not a readable progress records a failure and yields a default Saved.
Saved saved_from(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    auto saved = Saved::deserialize(*value);
    EXPECT_TRUE(saved.has_value()) << text << ": " << (saved ? "" : saved.error());
    return saved ? *saved : Saved{};
}

TEST(WelcomePlan, StepNamesRoundTripAndNeedStepsCarryTheirNeed) {
    // Each pair is checked both ways, since the stored progress holds the name: a name that
    // changed on one side only would make a stored step unreadable.
    for (const auto& [step, name] :
         std::vector<std::pair<Step, std::string_view>>{{S::Calendars, "calendars"},
                                                        {S::Reminders, "reminders"},
                                                        {S::Clipboard, "clipboard"},
                                                        {S::Hello, "hello"},
                                                        {S::Kind, "kind"},
                                                        {S::Name, "name"},
                                                        {S::Address, "address"},
                                                        {S::Colour, "colour"},
                                                        {S::Pocket, "pocket"},
                                                        {S::Brain, "brain"},
                                                        {S::Login, "login"},
                                                        {S::Tips, "tips"}}) {
        EXPECT_EQ(name_of(step), name);
        EXPECT_EQ(step_named(name), step);
    }
    EXPECT_EQ(step_named("Hello"), std::nullopt) << "names are exact";
    // "mode" names no step, yet Plan::resumed still takes it from stored progress and lands on the
    // pocket; see the resume cases below.
    EXPECT_EQ(step_named("mode"), std::nullopt);
    EXPECT_EQ(need_of(S::Reminders), Need::Reminders);
    EXPECT_EQ(need_of(S::Hello), std::nullopt);
    EXPECT_EQ(static_cast<int>(S::Login), 11) << "10 is never used";
}

TEST(WelcomePlan, TheStepsFollowTheOfferAndTheNeeds) {
    struct Case {
        Offer offer;
        std::vector<Need> needs;
        std::vector<std::string_view> steps;
    };
    // Each flag brings one step: french the address, kinds the kind, and login and brain the steps
    // of the same name.
    const Offer all{.french = true, .login = true, .kinds = true, .brain = true};
    // Five steps are in every plan. The needs go after the pocket and the brain and before the
    // login, in the order given: Reminders and Clipboard come out as steps 8 and 9 of 11.
    const Case cases[] = {
        {{}, {}, {"hello", "name", "colour", "pocket", "tips"}},
        {all,
         {Need::Reminders, Need::Clipboard},
         {"hello", "kind", "name", "address", "colour", "pocket", "brain", "reminders", "clipboard",
          "login", "tips"}},
        {{.login = true},
         {Need::Calendars},
         {"hello", "name", "colour", "pocket", "calendars", "login", "tips"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names(steps(c.needs, c.offer)), c.steps);
    }
}

TEST(WelcomePlan, AFirstPlanTakesTheSidekickPickAndItsNeedsNotTheGivenOnes) {
    const Pick kept = Pick::kept(std::vector<std::string>{"agenda/agenda"}, false);
    // With false as first argument the kept pick is ignored and the sidekick chip is taken.
    // no_battery puts keep_awake where the battery card would be.
    const Plan plan = Plan::make(false, kept, {Need::Clipboard}, Offer{.no_battery = true});
    EXPECT_EQ(plan.pick.cards,
              (std::vector<std::string>{"keep_awake/keep_awake", "timer/timer", "note/note"}));
    EXPECT_TRUE(plan.pick.urgent);
    // A touched pick decides the permission steps by its own cards. Timer, note and keep_awake
    // need none, so the given Clipboard makes no step, though it stays in plan.needs.
    EXPECT_TRUE(plan.pick.touched);
    EXPECT_EQ(plan.at, 0u);
    EXPECT_EQ(names(plan.steps),
              (std::vector<std::string_view>{"hello", "name", "colour", "pocket", "tips"}))
        << "the default pick implies no permission";
    EXPECT_EQ(plan.needs, std::vector<Need>{Need::Clipboard}) << "kept for later picks";
}

TEST(WelcomePlan, AgainWithAnUntouchedPickAsksTheGivenNeedsUntilAChipIsChosen) {
    const Pick kept = Pick::kept(std::vector<std::string>{"agenda/agenda"}, false);
    Plan plan = Plan::make(true, kept, {Need::Clipboard}, Offer{});
    EXPECT_EQ(plan.pick, kept);
    // The kept agenda card would imply Calendars, but the pick is untouched, so the given needs
    // decide and the only permission step is the clipboard.
    EXPECT_EQ(names(plan.steps), (std::vector<std::string_view>{"hello", "name", "colour", "pocket",
                                                                "clipboard", "tips"}));
    plan.at = 3;  // the pocket
    // Choosing a pick rebuilds the steps from the needs of the new pick: Everything brings all
    // three, while the pocket, which comes before them, keeps index 3.
    plan.choose(Pick::chip(Chip::Everything, true));
    EXPECT_EQ(plan.current(), S::Pocket) << "the step stays";
    EXPECT_EQ(names(plan.steps),
              (std::vector<std::string_view>{"hello", "name", "colour", "pocket", "calendars",
                                             "reminders", "clipboard", "tips"}));
    // Creature has no cards, so the three permission steps go and five steps remain. Index 4 would
    // still be valid but would now mean tips; since calendars is no longer in the plan, the plan
    // goes back to its start.
    plan.at = 4;  // calendars
    plan.choose(Pick::chip(Chip::Creature, true));
    EXPECT_EQ(plan.at, 0u) << "the current step left the plan";
}

TEST(WelcomeProgress, ReadInAnyKeyOrderOrAsAnArray) {
    // The order of these fields is also the order of the array form: running, done, step, mode,
    // again, pick, and within the pick cards, urgent, every, touched. Moving a member would change
    // what a stored array means.
    const Saved expected{true,       false, "pocket",
                         "sidekick", true,  SavedPick{{"timer/timer"}, true, false, true}};
    // The same progress three ways: keys with their default values left out, keys shuffled with an
    // unknown one that is ignored, and an array without keys.
    const char* texts[] = {
        R"({"running": true, "step": "pocket", "mode": "sidekick", "again": true,
            "pick": {"cards": ["timer/timer"], "urgent": true, "touched": true}})",
        R"({"pick": {"touched": true, "urgent": true, "cards": ["timer/timer"], "every": false},
            "again": true, "mode": "sidekick", "step": "pocket", "done": false, "running": true,
            "later": 3})",
        R"([true, false, "pocket", "sidekick", true, [["timer/timer"], true, false, true]])",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(saved_from(text), expected);
    }
    // Missing keys keep their defaults, a null pick reads as no pick, and a short array fills only
    // the leading fields.
    EXPECT_EQ(saved_from("{}"), Saved{});
    EXPECT_EQ(saved_from(R"({"pick": null})").pick, std::nullopt);
    EXPECT_EQ(saved_from("[true]"), (Saved{.running = true}));
}

TEST(WelcomeProgress, AValueOfAnotherTypeAnywhereMakesItUnreadable) {
    // One bad value refuses the whole record, even deep in the pick's cards; nothing is read in
    // part. Numbers are not taken for booleans, and an array may be shorter than the six fields
    // but not longer, as the seven-item case shows.
    const char* texts[] = {
        R"({"running": "yes"})",
        R"({"step": 3})",
        R"({"pick": {"cards": ["timer/timer", 4]}})",
        R"({"pick": "everything"})",
        R"({"pick": {"urgent": 1}})",
        R"([true, false, "hello", "", false, null, 7])",
        R"("running")",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto value = json::parse(text);
        // ASSERT, since the next line reads the value: the text must be valid JSON for the refusal
        // to come from deserialize.
        ASSERT_TRUE(value.has_value());
        EXPECT_FALSE(Saved::deserialize(*value).has_value());
    }
}

TEST(WelcomeProgress, WrittenWithItsPickAndReadBack) {
    Plan plan = Plan::make(false, {}, {}, Offer{.brain = true});
    // The brain flag adds its step after the pocket: hello, name, colour, pocket, brain, tips, so
    // index 4 of six.
    plan.at = 4;  // brain
    const Saved saved = plan.saved();
    EXPECT_TRUE(saved.running);
    EXPECT_FALSE(saved.done);
    EXPECT_EQ(saved.step, "brain");
    // The mode is the word of the chip the pick equals, here the sidekick that a first plan starts
    // with.
    EXPECT_EQ(saved.mode, "sidekick");
    ASSERT_TRUE(saved.pick.has_value());
    EXPECT_EQ(saved.pick->cards.size(), 3u);
    const json::Value written = saved.serialize();
    EXPECT_EQ(Saved::deserialize(written), saved);
    // The end record has no pick at all.
    EXPECT_FALSE(Saved::finished().serialize().contains("pick"));
    EXPECT_EQ(Saved::finished(), (Saved{.done = true}));
}

TEST(WelcomeProgress, ResumesAtTheStoredStepOrTheNearestThePlanHolds) {
    struct Case {
        const char* saved;
        Offer offer;
        std::vector<Need> needs;
        std::string_view step;
    };
    // When the plan lacks the stored step, resuming goes forward to the next one it holds: brain
    // gives login if that is offered and tips if not, kind gives name, address gives colour. A
    // missing or unknown name starts at hello, and "mode" is read as the pocket. The clipboard
    // case needs "again": a first plan would take the sidekick, which has no such step.
    const Case cases[] = {
        {R"({"running": true, "step": "colour"})", {}, {}, "colour"},
        {R"({"running": true, "step": "brain"})", {}, {}, "tips"},
        {R"({"running": true, "step": "brain", "again": true})", {.login = true}, {}, "login"},
        {R"({"running": true, "step": "kind"})", {}, {}, "name"},
        {R"({"running": true, "step": "address"})", {}, {}, "colour"},
        {R"({"running": true, "step": "calendars"})", {}, {}, "tips"},
        {R"({"running": true, "step": "login"})", {}, {}, "tips"},
        {R"({"running": true, "step": "mode"})", {}, {}, "pocket"},
        {R"({"running": true, "step": "somewhere"})", {}, {}, "hello"},
        {R"({"running": true})", {}, {}, "hello"},
        {R"({"running": true, "step": "clipboard", "again": true})",
         {},
         {Need::Clipboard},
         "clipboard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        const Plan plan = Plan::resumed(saved_from(c.saved), {}, c.needs, c.offer);
        EXPECT_EQ(name_of(plan.current()), c.step);
    }
}

TEST(WelcomeProgress, ResumesWithItsPickOrChip) {
    const Pick kept = Pick::kept(std::vector<std::string>{"disk/disk"}, false);
    struct Case {
        const char* saved;
        Pick pick;
    };
    // The cards as they come out of the last case: the repeated timer is folded, the chat dropped,
    // and touched stays false because the text does not set it.
    Pick stored;
    stored.cards = {"timer/timer", "note/note"};
    stored.every = true;
    // A stored pick wins over the mode, so "creature" has no effect in the last case. Without a
    // pick the mode's chip is taken, and with no chip of that exact name, as with the capital in
    // "Everything", the kept pick.
    const Case cases[] = {
        {R"({"running": true, "again": true, "mode": "everything"})",
         Pick::chip(Chip::Everything, true)},
        {R"({"running": true, "again": true, "mode": "Everything"})", kept},
        {R"({"running": true, "again": true, "mode": "creature",
             "pick": {"cards": ["timer/timer", "timer/timer", "pocket/chat", "note/note"],
                      "every": true}})",
         stored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        EXPECT_EQ(Plan::resumed(saved_from(c.saved), kept, {}, Offer{}).pick, c.pick);
    }
}

TEST(WelcomeProgress, AStartResumesARunningWelcomeAndBeginsOneOnAFirstRun) {
    using L = Launch;
    struct Case {
        bool first_run;
        Saved saved;
        Launch launch;
    };
    // done is looked at first, so a finished welcome never starts again, even with running still
    // set. Then running resumes it, on a first run or not. first_run decides only when both are
    // false.
    const Case cases[] = {
        {true, {}, L::Fresh},
        {false, {}, L::None},
        {false, {.running = true}, L::Resume},
        {true, {.running = true}, L::Resume},
        {true, {.running = true, .done = true}, L::None},
        {true, {.done = true}, L::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at_launch(c.first_run, c.saved), c.launch)
            << c.first_run << " " << c.saved.running << " " << c.saved.done;
    }
}

}  // namespace
}  // namespace quenlo::app::welcome::plan
