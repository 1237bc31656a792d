// The reminders module over a made-up bridge, a pinned clock and a recording host.
#include "modules/reminders/reminders.hpp"

#include <gtest/gtest.h>

#include "modules/agenda/day_fixture.hpp"
#include "modules/reminders/prefs.hpp"
#include "modules/sensing/key.hpp"
#include "test_support/full_disk.hpp"

namespace quenlo::modules::reminders {
namespace {

using access::Access;
using day_testing::at;
namespace kit = agenda::kit;
namespace ui = module::ui;
using namespace std::chrono_literals;

using platform::calendar::Failure;
using platform::calendar::Refusal;

// The answer to a tick that failed. The detail is the store's text, which the module must keep out
// of what it tells the user.
kit::news::Acted refused(Refusal why, std::string detail = "the store's own words") {
    return kit::news::Acted{std::unexpected(Failure{why, std::move(detail)})};
}

// The module under test with everything it touches. Its functions read now and steady through this
// Bench at each call, so a test moves time by changing the fields. reminders is declared last
// because its constructor is handed functions that rely on the members above it.
struct Bench {
    explicit Bench(std::optional<std::string> file = R"({"reminders": {"on": true}})",
                   i18n::Lang lang = i18n::Lang::En)
        : desk("reminders", lang, std::move(file)),
          script(std::make_shared<day_testing::FakeFeed<List>::Script>()),
          reminders(
              [script = script]() -> std::unique_ptr<Feed> {
                  // Each opening hands out a new feed over the same script, so the queued news and
                  // the recorded acts carry over when the module opens its feed again.
                  ++script->opened;
                  return std::make_unique<day_testing::FakeFeed<List>>(script);
              },
              [this] { return now; }, [this] { return steady; }) {
        // The settings are read here, so a problem with them is on the host before the first poll.
        reminders.start(*desk.host);
    }

    // Only queues the item: the module learns of it at the next poll().
    void news(kit::News<List> item) { script->news.push_back(std::move(item)); }
    void granted(List list) {
        news(kit::news::Access{Access::Granted});
        news(kit::news::List<List>{std::move(list)});
    }
    void poll() { reminders.poll(*desk.host, module::Instant{}); }
    // Presses the same control as the card's Done button, with the item key made from the
    // reminder's id.
    void tick(const std::string& id) {
        reminders.input(module::Input{{"done", sensing::item_of(id)}, module::Press{}}, *desk.host);
    }
    ui::Card card() {
        auto cards = reminders.cards(*desk.tr);
        // This does not end the test when it fails, so the line below must still cope with an
        // empty list.
        EXPECT_EQ(cards.size(), 1u);
        return cards.empty() ? ui::Card{} : cards.front();
    }
    const std::vector<module::Gesture>& gestures() const { return desk.host->gestures; }

    day_testing::Desk desk;
    std::shared_ptr<day_testing::FakeFeed<List>::Script> script;
    std::uint64_t now = at(9, 20);
    // A clock of its own, used for the wait between two ticks. Moving now does not move it, and a
    // test that ticks twice has to advance it.
    std::chrono::steady_clock::time_point steady{10s};
    Reminders reminders;
};

// An empty title becomes "Task", so that tests which are not about titles can leave it out.
Reminder timed(std::string id, std::uint64_t due, std::string title = "") {
    return Reminder{std::move(id), title.empty() ? "Task" : std::move(title), Due{due, true}};
}

TEST(Reminders, CardShowsTheFirstOneDueAndHowPressingItIs) {
    struct Case {
        const char* name;
        std::uint64_t now;
        List list;
        const char* value;
        std::optional<std::string> note;
        bool urgent;
        std::uint8_t urgency;
    };
    // Urgency depends on how far the due time is: 20 minutes past or 14 minutes ahead gives 2, 31
    // minutes past gives 1, and 16 minutes ahead is not urgent. Others due today take the note
    // before those for later, and tomorrow's counts as later. A title of blanks counts as none.
    // The long title is cut after 23 characters and an ellipsis. The escape in the times is a
    // narrow no-break space.
    const Case cases[] = {
        {"missed 20 minutes ago",
         at(9, 20),
         {timed("a", at(9))},
         "Task, was due 9\u202fAM",
         std::nullopt,
         true,
         2},
        {"missed 31 minutes ago",
         at(9, 31),
         {timed("a", at(9))},
         "Task, was due 9\u202fAM",
         std::nullopt,
         true,
         1},
        {"due in 14 minutes",
         at(15, 46),
         {timed("a", at(16))},
         "Task, due 4\u202fPM",
         std::nullopt,
         true,
         2},
        {"due in 16 minutes",
         at(15, 44),
         {timed("a", at(16))},
         "Task, due 4\u202fPM",
         std::nullopt,
         false,
         0},
        {"since yesterday",
         at(9),
         {timed("a", at(23, 0, -1))},
         "Task, since yesterday",
         std::nullopt,
         true,
         1},
        {"two days ago",
         at(9),
         {timed("a", at(23, 0, -2))},
         "Task, still to do",
         std::nullopt,
         true,
         1},
        {"today without an hour",
         at(9),
         {Reminder{"a", "Task", Due{at(0), false}}},
         "Task, today",
         std::nullopt,
         false,
         0},
        {"three due and two undated",
         at(9),
         {timed("a", at(10)), timed("b", at(11)), timed("c", at(12)), Reminder{"d", "", {}},
          Reminder{"e", "", {}}},
         "Task, due 10\u202fAM",
         "2 more today",
         false,
         0},
        {"one due and two for later",
         at(9),
         {timed("a", at(10)), Reminder{"d", "", {}}, timed("tomorrow", at(8, 0, 1))},
         "Task, due 10\u202fAM",
         "2 for later",
         false,
         0},
        {"none due",
         at(9),
         {Reminder{"d", "", {}}, Reminder{"e", "", {}}},
         "Nothing due today",
         "2 for later",
         false,
         0},
        {"untitled",
         at(9),
         {Reminder{"a", " ", Due{at(10), true}}},
         "A reminder, due 10\u202fAM",
         std::nullopt,
         false,
         0},
        {"a long title",
         at(9),
         {timed("a", at(10), "Take the recycling to the big bins")},
         "Take the recycling to t…, due 10\u202fAM",
         std::nullopt,
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench;
        // Set after the module has started but before the first poll, which is when the list is
        // judged against the clock.
        bench.now = c.now;
        bench.granted(c.list);
        bench.poll();
        const ui::Card card = bench.card();
        EXPECT_EQ(card.title, "Reminders");
        EXPECT_EQ(card.value, c.value);
        EXPECT_EQ(card.note, c.note);
        EXPECT_EQ(card.urgent, c.urgent);
        EXPECT_EQ(card.urgency, c.urgency);
        // With nothing due the card has no reminder to mark, so it must offer no button.
        const bool due = std::string(c.value) != "Nothing due today";
        ASSERT_EQ(card.actions.size(), due ? 1u : 0u);
        if (due) {
            EXPECT_EQ(card.actions[0].label, "Done");
            // In each case with something due, "a" is the one the card shows, so the button has to
            // carry its key.
            EXPECT_EQ(card.actions[0].key, (module::ControlKey{"done", sensing::item_of("a")}));
        }
    }
}

TEST(Reminders, ATickLeavesAtOnceAndStaysAwayUntilTheStoreAnswers) {
    Bench bench;
    bench.granted({timed("a", at(9)), timed("b", at(10))});
    bench.poll();
    bench.tick("a");
    // The tick goes out within the press itself, without a poll in between.
    EXPECT_EQ(bench.script->acts, std::vector<std::string>{"a"});
    EXPECT_EQ(bench.card().value, "Task, due 10\u202fAM");
    // A list read before the store saved it does not bring it back.
    bench.news(kit::news::List<List>{{timed("a", at(9)), timed("b", at(10))}});
    // This list still holds "a". The pending tick has to hide it, or the row would flicker back
    // until the store caught up.
    bench.poll();
    EXPECT_EQ(bench.card().value, "Task, due 10\u202fAM");
    // A second tick within 0.8 s does nothing; neither does ticking it
    // again while its answer is pending.
    bench.steady += 100ms;
    // Only 100 ms after the tick of "a", so it is ignored and "b" stays on the card.
    bench.tick("b");
    bench.steady += 1s;
    bench.tick("a");
    EXPECT_EQ(bench.script->acts, std::vector<std::string>{"a"});
    // The clock has not moved since the press on "a" just above, yet this one goes through: a
    // press that does nothing does not start the wait again.
    bench.tick("b");
    EXPECT_EQ(bench.script->acts, (std::vector<std::string>{"a", "b"}));
    // The store's answers: the first done, the second refused.
    bench.news(kit::news::Acted{{}});
    // An answer names no reminder. It belongs to the oldest tick still unanswered, so the first is
    // for "a" and this one for "b".
    bench.news(refused(Refusal::Gone));
    bench.news(kit::news::List<List>{{timed("b", at(10))}});
    bench.poll();
    // Only the tick that succeeded is celebrated.
    EXPECT_EQ(bench.gestures(), std::vector<module::Gesture>{module::Gesture::Finished});
    EXPECT_EQ(*bench.desk.host->problems.back(),
              "That reminder could not be marked done (it is no longer there).");
    EXPECT_EQ(bench.card().value, "Task, due 10\u202fAM");  // no longer marked: back
    // A later tick that succeeds clears the problem.
    bench.steady += 1s;
    // The refused "b" is no longer pending, so it can be ticked again once the wait is over.
    bench.tick("b");
    bench.news(kit::news::Acted{{}});
    bench.poll();
    // An empty entry, not a missing one: the host has to be told that the problem is gone.
    EXPECT_EQ(bench.desk.host->problems.back(), std::nullopt);
}

TEST(Reminders, ATickTheStoreRefusedComesBackAtOnceAndIsSaidWhereItWasTicked) {
    Bench bench;
    bench.granted({timed("a", at(10), "Bins out"), timed("b", at(11))});
    bench.poll();
    // Taken before the tick, to show below that the same row comes back.
    const ui::Card before = bench.card();
    bench.tick("a");
    EXPECT_EQ(bench.card().value, "Task, due 11 AM");
    bench.news(refused(Refusal::NoService, "The name :1.2 was not provided by any .service files"));
    bench.poll();
    const std::string said =
        "That reminder could not be marked done (the calendar service does not answer).";
    // The sentence gives the reason in plain words and nothing of the store's text about service
    // files.
    EXPECT_EQ(*bench.desk.host->problems.back(), said);
    // No list came after the answer: the row is back all the same, still
    // open, and the card says so in a few words that leave room for it.
    EXPECT_EQ(bench.card().value, before.value);
    EXPECT_EQ(bench.card().note, "Not marked done");
    const auto panel = bench.reminders.panel(*bench.desk.tr);
    // An assertion that ends the test, since the lines below reach into the panel and its second
    // block.
    ASSERT_TRUE(panel && panel->blocks.size() >= 2);
    // The sentence stands above the checklist, so it is seen where the tick was made.
    EXPECT_EQ(panel->blocks.front(), ui::Block{ui::block::Text{said}});
    EXPECT_TRUE(std::holds_alternative<ui::block::Checks>(panel->blocks[1]));
    const auto more = bench.reminders.card_more({"reminders", 0}, *bench.desk.tr);
    ASSERT_FALSE(more.empty());
    EXPECT_EQ(more.front(), ui::Block{ui::block::Text{said}});
    // The store gone as well: its own texts.
    bench.news(kit::news::Access{Access::Unavailable});
    bench.poll();
    // Not being able to see the store outranks the failed tick: both the value and the note give
    // way.
    EXPECT_EQ(bench.card().value, "Cannot see your reminders");
    EXPECT_EQ(bench.card().note, "See the reminders settings");
    // Done in another app meanwhile: the next reminder shows without the
    // note, and the panel drops the sentence; the settings keep it until a
    // tick goes through.
    bench.granted({timed("b", at(11))});
    // The new list lacks "a", so there is no row left for the note to be about. The problem on the
    // host has its own life and ends only with a successful tick.
    bench.poll();
    EXPECT_EQ(bench.card().value, "Task, due 11 AM");
    EXPECT_EQ(bench.card().note, std::nullopt);
    EXPECT_TRUE(std::holds_alternative<ui::block::Checks>(
        bench.reminders.panel(*bench.desk.tr)->blocks.front()));
    EXPECT_EQ(*bench.desk.host->problems.back(), said);
    // Past the 0.8 s wait, or the tick would be ignored and the answer below would belong to
    // nothing.
    bench.steady += 1s;
    bench.tick("b");
    bench.news(kit::news::Acted{{}});
    bench.poll();
    EXPECT_EQ(bench.desk.host->problems.back(), std::nullopt);
}

TEST(Reminders, ARefusedTickIsToldInTheUsersLanguage) {
    struct Case {
        Refusal why;
        const char* en;
        const char* fr;
    };
    // Each reason the store can give here has its own words in both languages.
    const Case cases[] = {
        {Refusal::Gone, "it is no longer there", "il n’existe plus"},
        {Refusal::NotTask, "it is not a reminder", "ce n’est pas un rappel"},
        {Refusal::NoService, "the calendar service does not answer",
         "le service d’agenda ne répond pas"},
        {Refusal::NoAnswer, "its list did not answer in time", "sa liste n’a pas répondu à temps"},
        {Refusal::Unopened, "its list could not be opened", "sa liste n’a pas pu être ouverte"},
        {Refusal::Refused, "its list refused the change", "sa liste a refusé le changement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        for (const auto lang : {i18n::Lang::En, i18n::Lang::Fr}) {
            // A new bench for each language, so that neither the last tick nor its problem carries
            // over.
            Bench bench(R"({"reminders": {"on": true}})", lang);
            bench.granted({timed("a", at(10), "Bins out")});
            bench.poll();
            bench.tick("a");
            bench.news(refused(c.why, "GDBus.Error:org.freedesktop.DBus.Error.NoReply"));
            bench.poll();
            const std::string why = lang == i18n::Lang::En ? c.en : c.fr;
            // The sentence around the reason comes from the same translations the module uses, so
            // the table needs only the reasons.
            EXPECT_EQ(*bench.desk.host->problems.back(),
                      bench.desk.tr->with("reminders.not_done", {{"why", why}}));
            // The error name was in the detail. It must not reach the user in either language.
            EXPECT_EQ(bench.desk.host->problems.back()->find("GDBus"), std::string::npos);
        }
    }
}

TEST(Reminders, AFreshBridgeIsHandedTheTicksTheOldOneHadNotAnswered) {
    Bench bench;
    bench.granted({timed("a", at(9)), timed("b", at(10))});
    bench.poll();
    bench.tick("a");
    // Asking for access again replaces the feed while the tick of "a" is still unanswered.
    bench.reminders.input(module::Input{{"allow_access", 0}, module::Press{}}, *bench.desk.host);
    EXPECT_EQ(bench.script->opened, 2);
    // The second "a" is the same tick handed to the new feed, not a second press. Without it the
    // tick would be lost with the old feed.
    EXPECT_EQ(bench.script->acts, (std::vector<std::string>{"a", "a"}));
    // One answer settles the tick though it was sent twice, and there is one celebration.
    bench.news(kit::news::Acted{{}});
    bench.news(kit::news::List<List>{{timed("b", at(10))}});
    bench.poll();
    EXPECT_EQ(bench.gestures(), std::vector<module::Gesture>{module::Gesture::Finished});
}

// The program ends while the store has not answered a tick: the tick is
// kept in the settings file, the reminder stays away at the next start, and
// the tick goes to the store once it answers.
TEST(Reminders, ATickNotAnsweredBeforeTheEndIsMarkedDoneAtTheNextStart) {
    Bench bench;
    bench.granted({timed("a", at(10), "Bins out"), timed("b", at(11))});
    bench.poll();
    bench.tick("a");
    // Only at the end is the open tick looked for in the settings here; the answer never came.
    bench.reminders.quit(*bench.desk.host);
    const json::Value kept = bench.desk.section();
    ASSERT_TRUE(kept.contains("ticking")) << kept.dump();
    // The title and the due time are kept beside the id, and "hour" tells whether the due time has
    // one.
    const json::Value tick{{"id", "a"}, {"title", "Bins out"}, {"due", at(10)}, {"hour", true}};
    EXPECT_EQ(kept["ticking"], json::Value::array({tick}));

    // The next start, over the same settings: the store does not answer at first.
    auto script = std::make_shared<day_testing::FakeFeed<List>::Script>();
    // The second run has its own script and clock, so that nothing but the settings and the host
    // passes from the first run to it.
    std::uint64_t now = at(9, 30);
    Reminders next(
        [script]() -> std::unique_ptr<Feed> {
            return std::make_unique<day_testing::FakeFeed<List>>(script);
        },
        [&] { return now; }, [] { return std::chrono::steady_clock::time_point{10s}; });
    auto& host = *bench.desk.host;
    next.start(host);
    next.poll(host, module::Instant{});
    script->news.push_back(kit::news::Access{Access::Unavailable});
    next.poll(host, module::Instant{});
    // The kept tick waits while the store is unavailable, instead of being used up on a call that
    // cannot succeed.
    EXPECT_TRUE(script->acts.empty());
    // It answers: the tick is sent, and its reminder never shows meanwhile.
    script->news.push_back(kit::news::Access{Access::Granted});
    // The list still has "a", as it would when the first run ended before the store took the tick.
    script->news.push_back(
        kit::news::List<List>{{timed("a", at(10), "Bins out"), timed("b", at(11))}});
    now += 1;
    next.poll(host, module::Instant{});
    EXPECT_EQ(script->acts, std::vector<std::string>{"a"});
    EXPECT_EQ(next.cards(*bench.desk.tr).at(0).value, "Task, due 11 AM");
    // Sent but not answered: the tick stays in the settings, so ending the program now would not
    // lose it either.
    EXPECT_TRUE(bench.desk.section().contains("ticking"));
    script->news.push_back(kit::news::Acted{{}});
    now += 1;
    next.poll(host, module::Instant{});
    // Only the answer removes it.
    EXPECT_FALSE(bench.desk.section().contains("ticking"));
    // Done without a cheer: the user ticked it in the run before.
    EXPECT_TRUE(bench.gestures().empty());
    next.quit(host);
}

TEST(Reminders, AKeptTickWhoseReminderWentMeanwhileIsDroppedWithoutAWord) {
    // The entry without an id and the bare number cannot be ticks. They are skipped without
    // spoiling the good one beside them or the rest of the settings.
    Bench bench(R"({"reminders": {"on": true, "ticking": [{"id": "a", "title": "Bins out"},
                   {"title": "no id"}, 7]}})");
    bench.granted({timed("b", at(11))});
    bench.poll();
    EXPECT_EQ(bench.script->acts, std::vector<std::string>{"a"});
    // For a tick of this run, Gone is a problem to report. For a kept one it means there is
    // nothing left to do.
    bench.news(refused(Refusal::Gone));
    bench.poll();
    // Looks at the whole record, so a problem that was shown briefly and then cleared would fail
    // here too.
    for (const auto& problem : bench.desk.host->problems)
        EXPECT_EQ(problem, std::nullopt);
    EXPECT_EQ(bench.card().note, std::nullopt);
    // Saved again without "ticking", and with the default for nudge written out.
    EXPECT_EQ(bench.desk.section(), json::Value({{"on", true}, {"nudge", true}}));
}

TEST(Reminders, NudgesOnceWhenATimeSeenAheadComes) {
    Bench bench;
    // At 9:20 the first is already past and the other two are ten minutes ahead.
    bench.granted({timed("past", at(9)), timed("soon", at(9, 30)), timed("soon too", at(9, 30))});
    bench.poll();
    EXPECT_TRUE(bench.gestures().empty());  // already past when first seen: never
    bench.now = at(9, 30);
    bench.poll();
    // Two reminders come due at the same moment, and they make one nudge between them.
    EXPECT_EQ(bench.gestures(), std::vector<module::Gesture>{module::Gesture::Drained});
    bench.now += 60;
    bench.poll();
    // Still past due a minute later, but the nudge has been spent.
    EXPECT_EQ(bench.gestures().size(), 1u);

    Bench quiet(R"({"reminders": {"on": true, "nudge": false}})");
    quiet.granted({timed("soon", at(9, 30))});
    quiet.poll();
    // A minute past the time, so it is the setting and not the clock that keeps this quiet.
    quiet.now = at(9, 31);
    quiet.poll();
    EXPECT_TRUE(quiet.gestures().empty());
}

TEST(Reminders, ChecklistAndLargeCardTellEachStanding) {
    Bench bench;
    bench.now = at(9);
    // One for each standing, again out of order: "older" was due before "yesterday" and has to
    // move ahead of it.
    bench.granted({
        timed("yesterday", at(18, 0, -1), "Water plants"),
        timed("older", at(18, 0, -3), "Pay rent"),
        timed("missed", at(8, 30), "Call back"),
        timed("coming", at(17), "Pick up"),
        Reminder{"undated", "Shop", Due{at(0), false}},
        Reminder{"later", "Someday", std::nullopt},
    });
    bench.poll();
    const auto panel = bench.reminders.panel(*bench.desk.tr);
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(panel->width, 340.0);
    ASSERT_EQ(panel->blocks.size(), 2u);
    // std::get throws when the block is of another kind, which fails the test at this line.
    const auto& checks = std::get<ui::block::Checks>(panel->blocks[0]).checks;
    ASSERT_EQ(checks.size(), 5u);
    // Writes a missing text as "-", so that a missing one and an empty one do not compare equal.
    const auto notes = [](const ui::Check& check) {
        return std::pair(check.detail.value_or("-"), check.extra.value_or("-"));
    };
    // Further back than yesterday, the row says only that it is late and names no day.
    EXPECT_EQ(notes(checks[0]), (std::pair<std::string, std::string>{"-", "late"}));  // older
    EXPECT_EQ(notes(checks[1]), (std::pair<std::string, std::string>{"yesterday", "late"}));
    EXPECT_EQ(notes(checks[2]),
              (std::pair<std::string, std::string>{"Was due 8:30\u202fAM", "late"}));
    EXPECT_EQ(notes(checks[3]), (std::pair<std::string, std::string>{"Due 5\u202fPM", "-"}));
    EXPECT_EQ(notes(checks[4]), (std::pair<std::string, std::string>{"Today", "-"}));
    // The key follows the reminder's id and not its place in the list, so a list that changes
    // order cannot tick the wrong one.
    EXPECT_EQ(checks[1].tick->key, (module::ControlKey{"done", sensing::item_of("yesterday")}));
    // The reminder without a due date is not in the checklist; it is only counted here.
    EXPECT_EQ(std::get<ui::block::Hint>(panel->blocks[1]).text,
              "1 more for later, in your task lists");

    const auto more = bench.reminders.card_more({"reminders", 0}, *bench.desk.tr);
    ASSERT_EQ(more.size(), 2u);
    // The rows, less the one the card's value already tells.
    EXPECT_EQ(bench.card().value, "Pay rent, still to do");
    const auto& rows = std::get<ui::block::Rows>(more[0]).rows;
    // Five are listed and the card's value takes "Pay rent", which leaves four.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].text, "Water plants");
    // Here the detail stands alone and so is a full phrase, where the checklist has just
    // "yesterday".
    EXPECT_EQ(rows[0].detail, "Since yesterday");
    EXPECT_EQ(rows[0].actions.at(0).key,
              (module::ControlKey{"done", sensing::item_of("yesterday")}));
    EXPECT_EQ(rows[1].detail, "Was due 8:30\u202fAM");
}

TEST(Reminders, GlanceAboutTheFirstListed) {
    Bench bench;
    bench.granted({timed("a", at(9, 5)), Reminder{"b", "Shop", Due{at(0), false}}});
    bench.poll();
    auto glance = bench.reminders.glance(*bench.desk.tr);
    ASSERT_TRUE(glance.has_value());
    // Due at 9:05 and now 9:20: the figure is the time of the first one listed, even when that
    // time is past.
    EXPECT_EQ(glance->figure, "9:05\u202fAM");
    EXPECT_EQ(glance->sentence, bench.card().value);
    EXPECT_TRUE(glance->fresh);
    EXPECT_EQ(glance->priority, 2);
    EXPECT_EQ(glance->icon, 3);

    Bench undated;
    undated.granted(
        {Reminder{"b", "Shop", Due{at(0), false}}, Reminder{"c", "", Due{at(0), false}}});
    undated.poll();
    glance = undated.reminders.glance(*undated.desk.tr);
    ASSERT_TRUE(glance.has_value());
    EXPECT_EQ(glance->figure, "2");  // the number listed
    // Neither has an hour, so there is no time to show and nothing that presses.
    EXPECT_FALSE(glance->fresh);

    Bench none;
    none.granted({Reminder{"later", "", std::nullopt}});
    none.poll();
    // A reminder without a due date is not listed today, and with none listed there is no glance
    // at all.
    EXPECT_FALSE(none.reminders.glance(*none.desk.tr).has_value());
}

TEST(Reminders, SwitchingOffForgetsEverythingAndSaves) {
    Bench bench;
    bench.granted({timed("a", at(9)), timed("b", at(10))});
    bench.poll();
    // Leaves a tick unanswered, so that switching off has something to forget.
    bench.tick("a");
    bench.reminders.input(module::Input{{"on", 0}, module::Toggle{false}}, *bench.desk.host);
    EXPECT_TRUE(bench.reminders.cards(*bench.desk.tr).empty());
    // There is no "ticking" here: the open tick goes with the rest and is not sent when the module
    // is switched on again.
    EXPECT_EQ(bench.desk.section(), json::Value({{"on", false}, {"nudge", true}}));
    bench.reminders.input(module::Input{{"on", 0}, module::Toggle{true}}, *bench.desk.host);
    EXPECT_EQ(bench.script->opened, 2);
    // The earlier list is gone too. Until the new feed brings news, the card can only say that it
    // is looking.
    EXPECT_EQ(bench.card().value, "Looking at your lists");
    bench.reminders.input(module::Input{{"nudge", 0}, module::Toggle{false}}, *bench.desk.host);
    EXPECT_FALSE(bench.reminders.nudge());
    EXPECT_EQ(bench.desk.section(), json::Value({{"on", true}, {"nudge", false}}));
}

TEST(Reminders, ReadsItsSettingsLeniently) {
    // An array gives on and nudge by position, and a missing one keeps its default. An unknown
    // name is passed over, but a third value or a number in place of a switch fails the whole
    // reading.
    EXPECT_EQ(RemindersPrefs::deserialize(*json::parse("[true]")), (RemindersPrefs{true, true}));
    EXPECT_EQ(RemindersPrefs::deserialize(*json::parse(R"({"on": true, "x": 1})")),
              (RemindersPrefs{true, true}));
    EXPECT_FALSE(RemindersPrefs::deserialize(*json::parse("[true, false, 1]")).has_value());
    EXPECT_FALSE(RemindersPrefs::deserialize(*json::parse(R"({"nudge": 1})")).has_value());
    // The same name twice is refused and not settled by taking one of the two. The problem is
    // there without a poll, and the module stays off.
    Bench twice(R"({"reminders": {"on": true, "on": false}})");
    ASSERT_FALSE(twice.desk.host->problems.empty());
    EXPECT_NE(twice.desk.host->problems.back()->find("duplicate field `on`"), std::string::npos);
    EXPECT_FALSE(twice.reminders.on());
}

TEST(Reminders, TheTickProblemComesBeforeTheSettingsProblem) {
    Bench bench(R"({"reminders": {"on": true, "nudge": "yes"}})");
    EXPECT_TRUE(bench.desk.host->problems.back()->starts_with("The reminders settings"));
    // Saves fail from now on: no room on the disk.
    const test_support::FullDisk full;
    bench.reminders.input(module::Input{{"on", 0}, module::Toggle{true}}, *bench.desk.host);
    // The failed save takes the place of the complaint about the settings file.
    EXPECT_TRUE(bench.desk.host->problems.back()->starts_with("A change could not be saved"));
    bench.granted({timed("a", at(9)), timed("b", at(10))});
    bench.poll();
    bench.tick("a");
    bench.news(refused(Refusal::Refused, "the list is read-only"));
    bench.poll();
    // A refused tick stands above the failed save, which is kept underneath.
    EXPECT_EQ(*bench.desk.host->problems.back(),
              "That reminder could not be marked done (its list refused the change).");
    // Saves written behind: one that fails is the settings' problem, under
    // the refused tick; one that holds leaves the refused tick said.
    bench.reminders.saved(std::string("no room"), *bench.desk.host);
    EXPECT_EQ(*bench.desk.host->problems.back(),
              "That reminder could not be marked done (its list refused the change).");
    // A save that holds clears the save's problem only, not the tick's.
    bench.reminders.saved(std::nullopt, *bench.desk.host);
    EXPECT_EQ(*bench.desk.host->problems.back(),
              "That reminder could not be marked done (its list refused the change).");
    // Puts the save's problem back under the tick's, to be uncovered when a tick succeeds.
    bench.reminders.saved(std::string("no room"), *bench.desk.host);
    bench.steady += 1s;
    bench.tick("b");
    bench.news(kit::news::Acted{{}});
    bench.poll();
    // The good tick removes its own problem and the one beneath shows again.
    EXPECT_TRUE(bench.desk.host->problems.back()->starts_with("A change could not be saved"));
    bench.news(kit::news::Access{Access::Denied});
    bench.poll();
    // Denied access comes before the failed save, which still stands at this point.
    EXPECT_EQ(*bench.desk.host->problems.back(), bench.desk.tr->with("reminders.refused"));
}

}  // namespace
}  // namespace quenlo::modules::reminders
