/*
 * Runs the agents module against made-up account folders, a fixed clock and a sampler that returns
 * a ready snapshot, and checks what it then shows and publishes: cards, their larger blocks,
 * panel, readings, glance and settings. A test starts the bench and, when it needs the counts,
 * polls until the snapshot has arrived. Switches are worked through input, and the bench's list of
 * sampler starts shows which folders the module asked to have read. Expected texts and figures
 * follow from the sample's numbers, so the two have to be changed together.
 */
#include "modules/agents/agents.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "modules/module_bench.hpp"
#include "test_support/text_tables.hpp"

namespace quenlo::modules::agents {
namespace {

using module::watch::Tool;
using scan::Account;
using scan::Root;

// Times in the sample are offsets from this moment, so texts such as "4 min ago" come out the same
// on every run.
constexpr std::uint64_t now = 1'700'000'000;

// An id other than 0 gets the -work folder. The id is also the number in the account's card key.
Root claude(std::uint32_t id, std::uint8_t number, std::string label) {
    return Root{Tool::Claude, id, number, "/home/olive/.claude" + std::string(id ? "-work" : ""),
                std::move(label)};
}
const Root codex{Tool::Codex, 0, 0, "/home/olive/.codex", ""};

scan::Snapshot sample() {
    scan::Snapshot snap;
    Account main{claude(0, 0, "")};
    // Input, output, cache written, cache read: together 1,201,200, which the card shows as 1.2M
    // and which is also the last of the seven days below.
    main.today = {1000, 200, 0, 1'200'000};
    main.days = {0, 0, 0, 0, 500, 0, 1'201'200};
    main.sessions_today = 3;
    main.last_reply = now - 240;
    main.model = "claude-sonnet";
    main.block_ends = now + 3600;
    // Nothing beyond the folder is filled in: this is the account without a reply, which shows as
    // quiet and gives no reading.
    Account work{claude(777, 1, "Work")};
    Account cx{codex};
    cx.today = {10, 5, 0, 0};
    cx.last_reply = now - 30;
    // The five-hour window has 84 percent used and 60 of its 300 minutes left. The week has 30
    // percent used and three of its seven days (10080 minutes) left.
    cx.windows = {{module::watch::Window::FiveHours, 84, now + 3600, 300, now - 30},
                  {module::watch::Window::Week, 30, now + 86400 * 3, 10080, now - 30}};
    snap.accounts = {main, work, cx};
    return snap;
}

// A module over made-up folders whose sampler hands over `snapshot` at once.
struct AgentsBench : testing::ModuleBench<Agents> {
    explicit AgentsBench(std::optional<std::string> settings = std::nullopt,
                         std::optional<scan::Roots> roots =
                             scan::Roots{{claude(0, 0, ""), claude(777, 1, "Work"), codex}},
                         scan::Snapshot snapshot = sample())
        : ModuleBench(
              std::move(settings), [roots] { return roots; }, [] { return now; },
              [this, snapshot](std::optional<scan::Roots> followed) {
                  // `started` is built after the base class that receives this lambda, so the
                  // lambda must not be called before the constructor has ended; the module calls
                  // it on start and when a tool's switch changes. The snapshot is the same
                  // whatever folders are asked for.
                  started.push_back(followed);
                  return Agents::Sampler::spawn("agents-test", std::chrono::seconds(0), [snapshot] {
                      return std::pair<std::optional<scan::Snapshot>, sensing::Duration>(
                          snapshot, std::chrono::hours(1));
                  });
              }) {}

    // The snapshot arrives at a moment the test cannot know, so this polls up to 2,000 times, 2 ms
    // apart, about 4 s in all, and then gives false. A snapshot without accounts does not count as
    // arrived.
    bool counted() {
        for (int i = 0; i < 2000; ++i) {
            module->poll(*host, {});
            if (!module->snapshot().accounts.empty())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    std::vector<std::optional<scan::Roots>> started;
};

TEST(Agents, ShowsACardPerAccountWithTheDaysTokens) {
    AgentsBench bench;
    bench.start();
    ASSERT_TRUE(bench.counted());
    const auto cards = bench.module->cards(*bench.tr);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].title, "Claude Code");
    EXPECT_EQ(cards[0].key, (module::ControlKey{"claude", 0}));
    EXPECT_EQ(cards[0].value, "1.2M tokens");
    EXPECT_EQ(cards[0].note, "3 sessions today · last reply 4 min ago");
    // An account without quota windows gets a line as its gauge; Codex, which has them, gets a bar
    // filled to 84 / 100.
    EXPECT_TRUE(std::holds_alternative<module::ui::gauge::Line>(*cards[0].gauge));
    EXPECT_EQ(cards[1].title, "Claude Code · Work");
    EXPECT_EQ(cards[1].key, (module::ControlKey{"claude", 777}));
    EXPECT_EQ(cards[1].value, "Quiet today");
    EXPECT_EQ(cards[1].note, "No reply yet");
    EXPECT_EQ(cards[2].title, "Codex");
    EXPECT_EQ(cards[2].note, "5-hour window: 84%");
    EXPECT_EQ(std::get<module::ui::gauge::Bar>(*cards[2].gauge).fraction, 0.84f);
    EXPECT_EQ(cards[2].urgency, 1);

    const auto offered = bench.module->catalogue(*bench.tr);
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[1].card, "claude");
    EXPECT_EQ(offered[1].n, 777u);
}

TEST(Agents, ALargeCardShowsItsAccountsPaceFactsAndWeek) {
    AgentsBench bench;
    bench.start();
    ASSERT_TRUE(bench.counted());
    const auto codex_more = bench.module->card_more({"codex", 0}, *bench.tr);
    ASSERT_EQ(codex_more.size(), 3u);
    const auto& pace = std::get<module::ui::block::Pace>(codex_more[0]);
    ASSERT_EQ(pace.windows.size(), 2u);
    EXPECT_EQ(pace.windows[0].label, "5-hour window");
    EXPECT_EQ(pace.windows[0].value, "84%");
    EXPECT_FLOAT_EQ(pace.windows[0].used, 0.84f);
    ASSERT_TRUE(pace.windows[0].pace);
    EXPECT_FLOAT_EQ(*pace.windows[0].pace, 0.8f);  // 4 of its 5 hours gone
    // 84 percent is used with (300 - 60) / 300 = 80 percent of the time gone, so the window is
    // ahead of its pace. The week has 30 percent used with 4 of 7 days gone, about 57 percent, so
    // its `over` stays 0.
    EXPECT_EQ(pace.windows[0].over, 1);
    EXPECT_EQ(pace.windows[0].note, "Resets in 1 h 0 min");
    EXPECT_EQ(pace.windows[1].over, 0);

    const auto claude_more = bench.module->card_more({"claude", 0}, *bench.tr);
    ASSERT_EQ(claude_more.size(), 3u);  // no quota known: said, then facts and the week
    EXPECT_EQ(std::get<module::ui::block::Hint>(claude_more[0]).text,
              "Quota not known: Claude Code’s logs do not hold it.");
    const auto& facts = std::get<module::ui::block::Facts>(claude_more[1]).facts;
    EXPECT_EQ(facts[0], module::ui::Fact::make("Today", "1.2M tokens"));
    EXPECT_EQ(facts[1], module::ui::Fact::make("In / out", "1k / 200"));
    EXPECT_EQ(facts[2], module::ui::Fact::make("Cache", "1.2M read, 0 written"));
    const auto& week = std::get<module::ui::block::Graph>(claude_more[2]).graph;
    EXPECT_EQ(week.samples.size(), 7u);
    // The top of the graph is the busiest of the seven days, here today.
    EXPECT_EQ(week.top, 1'201'200.0f);

    // An id that belongs to no account gives no blocks, rather than those of another account of
    // the same tool.
    EXPECT_TRUE(bench.module->card_more({"claude", 5}, *bench.tr).empty());
    const auto panel = bench.module->panel(*bench.tr);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->cards.size(), 3u);
    EXPECT_EQ(panel->for_card({"codex", 0}).blocks.size(), 3u);
}

TEST(Agents, PublishesQuotaAndQuietReadingsAndAGlanceAt80Percent) {
    AgentsBench bench;
    bench.start();
    ASSERT_TRUE(bench.counted());
    const auto readings = bench.module->readings();
    using module::watch::reading::Quiet;
    using module::watch::reading::Quota;
    // Three accounts give four readings: a quiet one for the first Claude account, none for the
    // second, which has no reply to count from, then Codex's two quotas and its quiet one.
    ASSERT_EQ(readings.size(), 4u);
    EXPECT_EQ(std::get<Quiet>(readings[0]), (Quiet{Tool::Claude, 0, now - 240}));
    EXPECT_EQ(std::get<Quota>(readings[1]),
              (Quota{84, now + 3600, Tool::Codex, module::watch::Window::FiveHours, 0}));
    EXPECT_EQ(std::get<Quota>(readings[2]).window, module::watch::Window::Week);
    EXPECT_EQ(std::get<Quiet>(readings[3]).tool, Tool::Codex);

    const auto glance = bench.module->glance(*bench.tr);
    ASSERT_TRUE(glance);
    EXPECT_EQ(glance->figure, "84%");
    EXPECT_EQ(glance->key, "quota");
    EXPECT_EQ(glance->priority, 1);
    bench.module->poll(*bench.host, {});
    EXPECT_NE(std::find(bench.host->marks.begin(), bench.host->marks.end(), module::Part::Glance),
              bench.host->marks.end());
}

TEST(Agents, SwitchingAToolOffStopsReadingItsFiles) {
    AgentsBench bench;
    bench.start();
    ASSERT_EQ(bench.started.size(), 1u);
    ASSERT_TRUE(bench.started[0]);
    EXPECT_EQ(bench.started[0]->roots.size(), 3u);
    // The switch does two things: it saves false in the settings and starts a new sampler whose
    // folders no longer include Claude's.
    bench.input("claude", module::Toggle{false});
    EXPECT_EQ(bench.section()["claude"], false);
    ASSERT_EQ(bench.started.size(), 2u);
    ASSERT_EQ(bench.started[1]->roots.size(), 1u);
    EXPECT_EQ(bench.started[1]->roots[0].tool, Tool::Codex);
    ASSERT_TRUE(bench.counted());
    // The made-up sampler still delivers both Claude accounts, so the single card shows that the
    // module itself leaves them out, whatever the snapshot holds.
    const auto cards = bench.module->cards(*bench.tr);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].title, "Codex");

    bench.input("on", module::Toggle{false});
    // Still the two starts from before: switching the whole module off starts no further sampler.
    EXPECT_EQ(bench.started.size(), 2u);
    EXPECT_TRUE(bench.module->cards(*bench.tr).empty());
    EXPECT_TRUE(bench.module->readings().empty());
    EXPECT_FALSE(bench.module->panel(*bench.tr));
}

TEST(Agents, WithNoFoldersItReadsNothingAndSaysSo) {
    // The second nullopt stands for no folders found. No sampler starts, so counted() would only
    // run out its time here.
    AgentsBench bench(std::nullopt, std::nullopt);
    bench.start();
    EXPECT_TRUE(bench.started.empty());
    const auto cards = bench.module->cards(*bench.tr);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].value, "Not on this computer");
    EXPECT_EQ(bench.module->card_more({"codex", 0}, *bench.tr).size(), 1u);
    const auto sections = bench.module->settings(*bench.tr);
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_TRUE(sections[0].note);
    EXPECT_EQ(sections[0].note->text,
              "Neither Claude Code nor Codex has files on this computer yet.");
    EXPECT_EQ(sections[0].anchor, (module::ControlKey{"on", 0}));
}

// The service's state word sits right above its switch: it follows the switch
// whether or not the agents have files here yet (the note says when not).
TEST(Agents, TheServiceStateFollowsItsSwitchWithOrWithoutFolders) {
    struct Case {
        bool folders;
        bool on;
        module::ui::Status status;
    };
    const Case cases[] = {
        {true, true, module::ui::Status::On},
        {true, false, module::ui::Status::Off},
        {false, true, module::ui::Status::On},
        {false, false, module::ui::Status::Off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "folders " << c.folders << ", on " << c.on);
        std::optional<scan::Roots> roots;
        if (c.folders)
            roots = scan::Roots{{codex}};
        AgentsBench bench(std::nullopt, roots);
        bench.start();
        // The module is on without any settings, so only the off cases need an input.
        if (!c.on)
            bench.input("on", module::Toggle{false});
        const auto sections = bench.module->settings(*bench.tr);
        ASSERT_EQ(sections.size(), 1u);
        ASSERT_TRUE(sections[0].note);
        EXPECT_EQ(sections[0].note->status, c.status);
        EXPECT_EQ(sections[0].note->text.has_value(), !c.folders);
    }
}

TEST(Agents, TheTextTableIsWholeInBothLanguages) {
    // The table can be had from a module that was never started, so no bench is needed.
    const Agents agents;
    const std::vector<i18n::Strings> tables{agents.strings()};
    EXPECT_EQ(test_support::text_table_problems(tables), std::vector<std::string>{});
}

}  // namespace
}  // namespace quenlo::modules::agents
