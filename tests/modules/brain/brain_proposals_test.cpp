// What an answer proposes, through a scripted engine: actions and watches
// wait for the user's yes and are checked again before they are done;
// memories are kept, asked about or refused.

#include <gtest/gtest.h>

#include "modules/brain/brain_rig.hpp"

namespace quenlo::modules::brain {
namespace {

using module::talk::Survey;
using module::talk::Surveyed;
using test::Rig;
using test::Script;
namespace watch = module::watch;

// The engine named here does not decide who answers: Rig::parts hands out a ScriptedEngine for
// whatever Spec it is given, so these settings start no real engine.
constexpr auto LOCAL_ON = R"({"on": true, "engine": "local", "engine_set": true})";
// In seconds, so a time of day is added to it: MIDNIGHT + 8 * 3600 is 1'800'000'000, the value
// Rig::clock starts from.
constexpr std::uint64_t MIDNIGHT = 1'799'971'200;  // 2027-01-15 00:00 UTC

// Declared first in tests whose expected texts or minutes depend on local time, so that 05:09
// means the same on a machine in any zone.
struct Utc {
    Utc() {
        // The last argument replaces a TZ that is already set; without it the machine's own zone
        // would win.
        setenv("TZ", "UTC", 1);
        // The C library may keep the zone it read earlier, so it is told to read TZ again.
        tzset();
    }
};

// Only the first three members matter to these tests; the rest are filled in by position, so a
// change in the order of module::ui::Card's members must be followed here.
module::ui::Card card(std::string title, std::string value,
                      std::vector<module::ui::CardAction> actions = {}) {
    return module::ui::Card{
        std::move(title), std::move(value), std::move(actions), {}, {}, {}, {}, 0, 0};
}

// The closing "timer" and the button's key "start" together make the id an answer must name,
// "timer.start". The value is a parameter because the question quotes it, and a test changes it
// between the question and the yes.
Surveyed timer(std::string value = "25 min") {
    return Surveyed{
        "Timer",
        {card("Timer", std::move(value), {{"Start", module::ui::menu::Press{}, {"start", 0}}})},
        {},
        {},
        {},
        "timer"};
}

// Stands for the watches module with these rules already set. Each rule becomes one reading, which
// is where the brain can find whether a watch it handed over has arrived. An empty list still
// means that the module is there, unlike a survey without this entry.
Surveyed watches(std::vector<watch::Rule> rules) {
    std::vector<watch::Reading> readings;
    // The rules are moved out of the parameter, which is this function's own copy, so the caller's
    // rules stay whole.
    for (auto& rule : rules)
        readings.push_back(watch::reading::Watch{std::move(rule)});
    return Surveyed{"Watches", {card("Watches", "set")}, {}, std::move(readings), {}, "watches"};
}

// At 82% a watch for 20% or less is not met by this reading; the tests need it only to show that
// the battery can be watched.
Surveyed battery() {
    return Surveyed{"Battery", {card("Battery", "82%")},
                    {},        {watch::reading::Battery{false, false, false, 82}},
                    {},        "battery"};
}

// Asks one question and ticks until its answer has ended, so callers can look at pending()
// straight away. A failed ASSERT leaves this helper and not the calling test, which is why several
// tests assert pending() again before they read through it.
void answer_with(Rig& rig, std::string question, std::string answer) {
    // The script has to be queued before the question: an engine that finds the queue empty
    // answers "(no script)".
    rig.engines->push(Script{{}, std::move(answer)});
    rig.ask(std::move(question));
    ASSERT_TRUE(rig.answered());
}

TEST(BrainProposals, AnActionIsAskedAndDoneAfterYes) {
    Rig rig;
    rig.settings(LOCAL_ON);
    rig.start();
    rig.host.gathered = Survey{{timer()}};
    answer_with(rig, "Help me focus", "A timer?\n```json\n{\"action\": \"timer.start\"}\n```");
    ASSERT_TRUE(rig.brain->pending());
    // Put together from the survey, not from the answer: the card's title, the button's label and
    // the card's value in quotes. The answer itself gave just the id.
    const std::string question = "Timer: Start, “25 min”?";
    EXPECT_EQ(rig.brain->pending()->question, question);
    EXPECT_TRUE(rig.host.answers.empty());  // asked in the conversation, not said
    const auto talk = rig.brain->conversation(rig.tr);
    ASSERT_TRUE(talk->confirm);
    EXPECT_EQ(talk->confirm->question, question);
    // The JSON block is taken out of the turn, so the user reads the words before it and nothing
    // else.
    EXPECT_EQ(talk->turns.back().text, "A timer?");

    // The yes clears the question at once but does nothing yet; the following tick looks at the
    // survey again and then acts.
    rig.in("yes", module::Press{});
    EXPECT_FALSE(rig.brain->pending());
    EXPECT_TRUE(rig.host.acts.empty());  // checked on the next tick first
    rig.tick();
    ASSERT_EQ(rig.host.acts.size(), 1u);
    EXPECT_EQ(rig.host.acts[0].first, "timer");
    EXPECT_EQ(rig.host.acts[0].second, (module::Input{{"start", 0}, module::Press{}}));
    EXPECT_EQ(rig.host.answers.back(), rig.said("brain.done"));

    // The module changed before the yes: nothing is done.
    answer_with(rig, "Again", "```json\n{\"action\": \"timer.start\"}\n```");
    EXPECT_EQ(rig.brain->book().current.turns.back().text, question);  // the question stands alone
    // The id timer.start is still on offer, but the value is no longer the “25 min” that the user
    // said yes to.
    rig.host.gathered = Survey{{timer("5 min left")}};
    rig.in("yes", module::Press{});
    rig.tick();
    // Still the one act from the first half of the test.
    EXPECT_EQ(rig.host.acts.size(), 1u);
    EXPECT_EQ(rig.host.answers.back(), rig.said("brain.changed", {{"module", "Timer"}}));

    // An id the offers do not hold is never asked; "no" is said.
    answer_with(rig, "x", "Hmm.\n```json\n{\"action\": \"shelf.empty\"}\n```");
    EXPECT_FALSE(rig.brain->pending());
}

// The offer here is a menu row, not a button on a card. The switch is off, so the question is
// about turning it on, and the id joins "keep_awake" with the row's key "on".
TEST(BrainProposals, ASwitchIsAskedInItsOwnWords) {
    Rig rig;
    rig.settings(LOCAL_ON);
    rig.start();
    Surveyed awake{
        "Keep awake", {}, {{"Keep awake", module::ui::menu::Switch{false}, {}, {"on", 0}, 0}},
        {},           {}, "keep_awake"};
    rig.host.gathered = Survey{{awake}};
    answer_with(rig, "stay up", "```json\n{\"action\": \"keep_awake.on\"}\n```");
    EXPECT_EQ(rig.brain->pending()->question, "Keep awake: turn it on?");
    rig.in("no", module::Press{});
    EXPECT_EQ(rig.host.answers.back(), rig.said("brain.declined"));
    // A yes with no question waiting must not bring back the declined one, even after a tick.
    rig.in("yes", module::Press{});  // nothing waits any more
    rig.tick();
    EXPECT_TRUE(rig.host.acts.empty());
}

TEST(BrainProposals, AProposalLeftUnansweredGoes) {
    Rig rig;
    rig.settings(LOCAL_ON);
    rig.start();
    rig.host.gathered = Survey{{timer()}};
    answer_with(rig, "focus", "```json\n{\"action\": \"timer.start\"}\n```");
    // Only the steady time moves here, and 119 seconds are not enough to drop the question.
    rig.now += std::chrono::seconds(119);
    rig.tick();
    EXPECT_TRUE(rig.brain->pending());
    // The wall clock counts a computer that slept.
    rig.clock += 120;
    // The steady time still stands at 119 seconds, so it is the 120 seconds on the wall clock
    // alone that end the question.
    rig.tick();
    EXPECT_FALSE(rig.brain->pending());
    rig.in("yes", module::Press{});
    rig.tick();
    EXPECT_TRUE(rig.host.acts.empty());
}

// Follows a watch through its stages: asked, checked after the yes, handed to the watches module,
// then looked for in a later survey. The last step decides what the user is told, since handing
// over a rule does not prove that it was taken.
TEST(BrainProposals, AWatchIsCheckedHandedOverAndConfirmed) {
    Utc utc;
    const watch::Rule low{watch::condition::BatteryLow{20}, false};
    struct Case {
        Survey survey;
        std::string said;
    };
    // Never started: it only puts the expected refusals into words.
    Rig words;
    // In order: no watches module in the survey, no battery to watch, and a list that already
    // holds 12 rules. In all three the question is still asked, and the refusal comes after the
    // yes.
    const std::vector<Case> refused = {
        {Survey{{battery()}}, words.said("brain.watches_off")},
        {Survey{{watches({})}}, words.said("brain.watch_off", {{"module", "battery"}})},
        {Survey{{battery(), watches(std::vector<watch::Rule>(
                                12, watch::Rule{watch::condition::DiskFree{10}, false}))}},
         words.said("brain.watch_full", {{"n", "12"}})},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.said);
        Rig rig;
        rig.settings(LOCAL_ON);
        rig.start();
        rig.host.gathered = c.survey;
        answer_with(rig, "tell me when low",
                    "```json\n{\"watch\": {\"when\": \"battery_low\", \"percent\": 20}}\n```");
        ASSERT_TRUE(rig.brain->pending());
        EXPECT_EQ(rig.brain->pending()->question,
                  "Shall I watch for this: battery at 20% or less?");
        rig.in("yes", module::Press{});
        rig.tick();
        EXPECT_TRUE(rig.host.acts.empty());
        EXPECT_EQ(rig.host.answers.back(), c.said);
    }

    Rig rig;
    rig.settings(LOCAL_ON);
    rig.start();
    rig.host.gathered = Survey{{battery(), watches({})}};
    answer_with(rig, "tell me when low",
                "```json\n{\"watch\": {\"when\": \"battery_low\", \"percent\": 20}}\n```");
    rig.in("yes", module::Press{});
    // Taken after the yes and before the tick, so the check below counts just the survey that the
    // handing over asks for.
    const int wanted = rig.host.surveys_wanted;
    rig.tick();
    ASSERT_EQ(rig.host.acts.size(), 1u);
    EXPECT_EQ(rig.host.acts[0].first, "watches");
    // The rule travels as its JSON text, and must match what low.to_json() gives for the same
    // condition, 20 percent and no repeat.
    EXPECT_EQ(rig.host.acts[0].second, (module::Input{{"add", 0}, module::Text{low.to_json()}}));
    EXPECT_EQ(rig.host.surveys_wanted, wanted + 1);
    const auto before = rig.host.answers.size();
    // The next survey shows it: set.
    rig.host.gathered = Survey{{battery(), watches({low})}};
    rig.tick();
    ASSERT_EQ(rig.host.answers.size(), before + 1);
    EXPECT_EQ(rig.host.answers.back(), rig.said("brain.watch_set"));

    // The same watch again is handed over all the same, then said to be there.
    answer_with(rig, "again",
                "```json\n{\"watch\": {\"when\": \"battery_low\", \"percent\": 20}}\n```");
    rig.in("yes", module::Press{});
    rig.tick();
    // The first tick hands the rule over and the second gives the verdict. It was in the survey
    // before this yes, so finding it there now is not news.
    EXPECT_EQ(rig.host.acts.size(), 2u);
    rig.tick();
    EXPECT_EQ(rig.host.answers.back(), rig.said("brain.watch_same"));

    // One that never shows did not take.
    answer_with(rig, "hot?", "```json\n{\"watch\": {\"when\": \"network_lost\"}}\n```");
    rig.in("yes", module::Press{});
    // The network has to be in the survey, or the yes would end in the refusal for a missing
    // module. The rules still hold just the battery watch, so the new one is never found.
    rig.host.gathered =
        Survey{{battery(), watches({low}),
                Surveyed{"Network", {}, {}, {watch::reading::Network{1}}, {}, "network"}}};
    rig.tick();
    rig.tick();
    EXPECT_EQ(rig.host.answers.back(), rig.said("brain.watch_failed"));
}

TEST(BrainProposals, ClockWatchesCountFromTheYes) {
    Utc utc;
    Rig rig;
    rig.settings(LOCAL_ON);
    // The wall clock reads 23:50, so half an hour ahead falls on the next day: 00:20 at the time
    // of the question.
    rig.clock = MIDNIGHT + 23 * 3600 + 50 * 60;
    rig.start();
    rig.host.gathered = Survey{{watches({})}};
    answer_with(rig, "in half an hour",
                "```json\n{\"watch\": {\"when\": \"clock\", \"in\": 30, \"text\": \"tea\"}}\n```");
    ASSERT_TRUE(rig.brain->pending());
    // The phrase is searched for as a part of the question, with nothing in its place for what
    // follows; the n must carry the same no-break space as the real text.
    EXPECT_NE(rig.brain->pending()->question.find(
                  rig.said("brain.watch_in", {{"n", "30\u00a0min"}, {"what", ""}})),
              std::string::npos);
    // Read before the yes, which clears the pending question this refers to.
    const auto& proposed = std::get<Pending::Watch>(rig.brain->pending()->what);
    EXPECT_EQ(std::get<watch::condition::Clock>(proposed.rule.condition).minute, 20);  // 00:20
    rig.clock += 60;  // the yes comes a minute later
    rig.in("yes", module::Press{});
    rig.tick();
    ASSERT_EQ(rig.host.acts.size(), 1u);
    // Reads the rule back from the text that was handed over: 23:51 plus 30 minutes is 00:21, so
    // the time was worked out anew at the yes and not kept from the question.
    const auto sent =
        watch::Rule::from_text(std::get<module::Text>(rig.host.acts[0].second.value).text, 0);
    EXPECT_EQ(std::get<watch::condition::Clock>(sent->condition).minute, 21);
    // The rule as sent is put in the survey, since one with minute 20 would be another rule. It is
    // 23:51 and the watch is for 00:21, hence the answer that speaks of tomorrow.
    rig.host.gathered = Survey{{watches({*sent})}};
    rig.tick();
    EXPECT_EQ(rig.host.answers.back(), rig.said("brain.watch_set_tomorrow"));
}

// The question before a watch is set says the rule as the watches say it,
// with what a clock watch will say quoted: never the rule's stored form.
TEST(BrainProposals, AWatchIsAskedInTheWatchesOwnWords) {
    Utc utc;
    struct Case {
        i18n::Lang lang;
        std::string rule;
        std::string question;
    };
    const std::vector<Case> cases = {
        {i18n::Lang::En, R"({"when": "battery_low", "percent": 15})",
         "Shall I watch for this: battery at 15% or less?"},
        {i18n::Lang::En, R"({"when": "cpu_busy", "percent": 90, "minutes": 5, "repeat": true})",
         "Shall I watch for this, every time: processor above 90% for 5\u00a0min?"},
        {i18n::Lang::En, R"({"when": "clock", "at": "05:09", "text": "Call Olive"})",
         "Shall I watch for this: at 5:09\u202fAM: “Call Olive”?"},
        {i18n::Lang::En, R"({"when": "clock", "in": 1, "text": "{\"at\": 1} tea"})",
         "Shall I watch for this: in 1\u00a0min, at 8:01\u202fAM: “{\"at\": 1} tea”?"},
        {i18n::Lang::En, R"({"when": "clock", "at": "17:30"})",
         "Shall I watch for this: at 5:30\u202fPM?"},
        {i18n::Lang::Fr, R"({"when": "clock", "at": "05:09", "text": "Appeler Olive"})",
         "Je surveille ceci\u00a0: à 05:09\u00a0: «\u00a0Appeler Olive\u00a0»\u00a0?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Rig rig(c.lang);
        rig.settings(LOCAL_ON);
        rig.clock = MIDNIGHT + 8 * 3600;  // 8:00 am
        rig.start();
        // There is no processor reading here, yet the cpu_busy case gets its question: whether a
        // thing can be watched is checked after the yes, and no yes is given.
        rig.host.gathered = Survey{{battery(), watches({})}};
        answer_with(rig, "watch", "```json\n{\"watch\": " + c.rule + "}\n```");
        ASSERT_TRUE(rig.brain->pending());
        EXPECT_EQ(rig.brain->pending()->question, c.question);
        // Looks for the key "when", which all the stored rules have; quotes or braces alone would
        // not do, as one case has them in its text.
        EXPECT_EQ(rig.brain->pending()->question.find("\"when\""), std::string::npos);
    }
}

TEST(BrainProposals, WatchNotesInsteadOfAProposal) {
    Rig rig;
    rig.settings(LOCAL_ON);
    rig.start();
    // An empty survey is not the same as none: with this the host returns a survey that offers
    // nothing, while an unset one gives a null pointer.
    rig.host.gathered = Survey{};
    answer_with(rig, "tell me", "Sure.\n```json\n{\"watch\": {\"when\": \"sunrise\"}}\n```");
    EXPECT_EQ(rig.host.answers.back(), "Sure. " + rig.said("brain.watch_unknown"));
    // No block at all this time: the promise in plain words is enough to bring the note that
    // nothing was set.
    answer_with(rig, "tell me", "I’ll let you know when it’s done.");
    EXPECT_EQ(rig.host.answers.back(),
              "I’ll let you know when it’s done. " + rig.said("brain.watch_none"));
}

TEST(BrainProposals, MemoriesAreKeptAskedOrRefused) {
    {
        Rig rig;
        rig.settings(LOCAL_ON);
        rig.start();
        rig.host.gathered = Survey{};
        answer_with(rig, "Remember that I like green tea",
                    "Noted.\n```json\n{\"remember\": \"You like green tea\"}\n```");
        ASSERT_EQ(rig.brain->store().items.size(), 1u);
        // The user asked for it in so many words, so it is kept without a question and marked with
        // that source.
        EXPECT_EQ(rig.brain->store().items[0].source, memory::Source::Asked);
        EXPECT_EQ(rig.brain->store().items[0].kind, memory::Kind::Likes);
        EXPECT_EQ(rig.host.gestures, (std::vector<module::Gesture>{module::Gesture::Glad}));
        EXPECT_FALSE(rig.brain->pending());
    }
    {
        Rig rig;
        rig.settings(LOCAL_ON);
        rig.start();
        rig.host.gathered = Survey{};
        answer_with(rig, "I moved to Lyon",
                    "Nice!\n```json\n{\"remember\": \"You live in Lyon\"}\n```");
        ASSERT_TRUE(rig.brain->pending());
        // The question lowers the first letter to fit its sentence; the memory is stored as the
        // answer wrote it.
        EXPECT_EQ(rig.brain->pending()->question,
                  rig.said("brain.ask_remember", {{"thing", "you live in Lyon"}}));
        // No tick is needed here, unlike for an action or a watch: the memory is stored during the
        // yes itself.
        rig.in("yes", module::Press{});
        EXPECT_EQ(rig.brain->store().items.at(0).text, "You live in Lyon");
        EXPECT_EQ(rig.brain->store().items.at(0).source, memory::Source::Talk);
        EXPECT_EQ(rig.host.answers.back(), rig.said("brain.remembered"));

        answer_with(rig, "my pin",
                    "Ok.\n```json\n{\"remember\": \"Your password is hunter2\"}\n```");
        EXPECT_EQ(rig.host.answers.back(), "Ok. " + rig.said("brain.secret_left"));
        // Still just the Lyon memory: the refused one was neither stored nor left as a question.
        EXPECT_EQ(rig.brain->store().items.size(), 1u);

        // By the way: the proposals of a memory check, each asked once.
        rig.brain.reset();
        memory::Store store;
        store.propose("Plays chess", memory::Kind::About, rig.clock, std::nullopt);
        store.propose("Grows tomatoes", memory::Kind::About, rig.clock, std::nullopt);
        ASSERT_TRUE(memory::Memory(rig.support()).write(store));
        rig.start();
        rig.host.gathered = Survey{};
        answer_with(rig, "hi", "Hello!");
        EXPECT_EQ(rig.brain->pending()->question,
                  rig.said("brain.ask_remember_later", {{"thing", "plays chess"}}));
        // The first question is left unanswered on purpose: the next answer puts the second
        // proposal in its place, and a third finds none left to ask.
        answer_with(rig, "hi", "Hello!");
        EXPECT_EQ(rig.brain->pending()->question,
                  rig.said("brain.ask_remember_later", {{"thing", "grows tomatoes"}}));
        answer_with(rig, "hi", "Hello!");
        EXPECT_FALSE(rig.brain->pending());
    }
    {
        Rig rig;
        rig.settings(R"({"on": true, "engine": "local", "engine_set": true, "remember": "never"})");
        rig.start();
        rig.host.gathered = Survey{};
        answer_with(rig, "Remember that I like tea",
                    "```json\n{\"remember\": \"You like tea\"}\n```");
        EXPECT_TRUE(rig.brain->store().items.empty());
        EXPECT_FALSE(rig.brain->pending());
        // The engine is told as well, through the system text of the request, besides the answer's
        // proposal being dropped.
        EXPECT_NE(rig.engines->asked().at(0).system.find("The user turned memory off"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace quenlo::modules::brain
