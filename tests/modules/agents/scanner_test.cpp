/*
 * Writes agent logs into a temporary home, lets a Scanner look at them and checks the snapshot it
 * gives. Home lays out two Claude accounts and a Codex folder, and makes a scanner over them. A
 * scanner remembers what it has read, so tests of later changes append to the logs and look again
 * with the same one. The time is passed to look as a fixed value, so results do not hang on the
 * clock, and a look that finds nothing new gives no snapshot.
 */
#include "modules/agents/scan/scanner.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "modules/agents/logs.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::agents::scan {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using module::watch::Tool;

// This is 80,000 seconds into its UTC day, so a reply from a few minutes or hours before still
// counts as today.
constexpr std::uint64_t now = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
constexpr std::uint64_t day = 86'400;

// Adds the text as it is, without a line break, which lets a test leave a line unfinished. The
// stream closes on return, so the bytes are in the file before the next look.
void append(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
}
void append_line(const fs::path& path, const std::string& line) {
    append(path, line + "\n");
}

struct Home {
    test_support::TempFolder temp;
    fs::path home() const { return temp.path(); }
    fs::path claude() const { return home() / ".claude"; }
    fs::path work() const { return home() / ".claude-work"; }
    fs::path codex() const { return home() / ".codex"; }
    fs::path transcript(const fs::path& account, std::string_view name = "s1") const {
        return account / "projects" / "-home-olive-tiles" / (std::string(name) + ".jsonl");
    }
    // The date folders are fixed and need not match the times in the lines; the scanner has to
    // find files at this depth.
    fs::path session(std::string_view name = "rollout-1") const {
        return codex() / "sessions" / "2023" / "11" / "14" / (std::string(name) + ".jsonl");
    }

    // The account folders must exist before roots() is called, or they would give no root. Codex's
    // archived_sessions is left out on purpose, as one test makes it later.
    Home() {
        fs::create_directories(claude() / "projects");
        fs::create_directories(work() / "projects");
        fs::create_directories(codex() / "sessions");
    }
    Roots roots() const {
        claude_accounts::Names names;
        // Labels are kept by the id of the account's folder, so the id must be worked out from the
        // same home and folder as in Roots::of.
        names.labels[claude_accounts::id_of(home(), work())] = "Work";
        return Roots::of(home(), {claude(), work()}, names, codex());
    }
    // Each call gives a scanner that has read nothing yet. Days are cut at midnight UTC, whatever
    // the zone of the machine, and no way to ask for quotas is given.
    Scanner scanner() const {
        return Scanner(roots(),
                       [](std::uint64_t secs) { return static_cast<std::int64_t>(secs / day); });
    }
};

// Gives a reference into the snapshot, so the snapshot must outlive it. A missing account throws,
// which fails the test instead of reading a wrong account. Number 0 is .claude and 1 is
// .claude-work.
const Account& of(const Snapshot& snapshot, Tool tool, std::uint8_t number = 0) {
    for (const Account& a : snapshot.accounts) {
        if (a.root.tool == tool && a.root.number == number)
            return a;
    }
    throw std::logic_error("no such account");
}

TEST(AgentsScanner, AStreamedMessageCountsOnceWithItsLastCounts) {
    Home h;
    const fs::path log = h.transcript(h.claude());
    append_line(log, claude_user_line(now - 100));
    for (const std::uint64_t out : {1, 5, 20})
        append_line(log, claude_line(Message{"msg_1", now - 90, "s1", 10, out}));
    append_line(log, claude_line(Message{"msg_2", now - 60, "s1", 3, 4, 5, 6}));
    Scanner scanner = h.scanner();
    const auto turn = scanner.look(now);
    ASSERT_TRUE(turn.snapshot);
    const Account& a = of(*turn.snapshot, Tool::Claude);
    // The three copies of msg_1 count as 10 in and 20 out, not as 30 and 26. With msg_2 that makes
    // 13, 24, 5 and 6.
    EXPECT_EQ(a.today, (Tokens{13, 24, 5, 6}));
    EXPECT_EQ(a.sessions_today, 1u);
    EXPECT_EQ(a.last_reply, now - 60);
    EXPECT_EQ(a.model, "claude-sonnet");
    // The last entry is today, and cache tokens are part of it: 13 + 24 + 5 + 6 = 48.
    EXPECT_EQ(a.days.back(), 48u);

    // Nothing new: no snapshot, nothing read.
    const auto again = scanner.look(now);
    EXPECT_FALSE(again.snapshot);
    EXPECT_FALSE(again.read);
}

TEST(AgentsScanner, ALineCutAtTheEndCountsOnceItIsWhole) {
    Home h;
    const fs::path log = h.transcript(h.claude());
    const std::string line = claude_line(Message{"msg_1", now - 10, "s1", 100, 1});
    append_line(log, claude_line(Message{"msg_0", now - 20, "s1", 1, 1}));
    // Half a line with no line break, as when the agent is still writing. It must neither count
    // now nor be lost, since the rest comes without it.
    append(log, line.substr(0, line.size() / 2));
    Scanner scanner = h.scanner();
    auto turn = scanner.look(now);
    ASSERT_TRUE(turn.snapshot);
    EXPECT_EQ(of(*turn.snapshot, Tool::Claude).today.total(), 2u);
    append_line(log, line.substr(line.size() / 2));
    turn = scanner.look(now);
    ASSERT_TRUE(turn.snapshot);
    // The 2 from before plus 100 + 1 from the line now whole.
    EXPECT_EQ(of(*turn.snapshot, Tool::Claude).today.total(), 103u);
}

TEST(AgentsScanner, EachAccountCountsItsOwnAndTheSecondLookReadsOnlyNewBytes) {
    Home h;
    append_line(h.transcript(h.claude()), claude_line(Message{"a", now - 10, "s1", 1, 1}));
    append_line(h.transcript(h.work(), "w1"), claude_line(Message{"b", now - 10, "w1", 7, 7}));
    append_line(h.transcript(h.work(), "w2"), claude_line(Message{"c", now - 5, "w2", 1, 1}));
    Scanner scanner = h.scanner();
    auto turn = scanner.look(now);
    ASSERT_TRUE(turn.snapshot);
    const Account& work = of(*turn.snapshot, Tool::Claude, 1);
    EXPECT_EQ(work.root.label, "Work");
    EXPECT_NE(work.root.id, 0u);
    EXPECT_EQ(work.today.total(), 16u);
    EXPECT_EQ(work.sessions_today, 2u);
    EXPECT_EQ(of(*turn.snapshot, Tool::Claude, 0).today.total(), 2u);
    EXPECT_EQ(turn.snapshot->files, 3u);

    const std::uint64_t before = scanner.read_bytes();
    // The line break is part of the string, so its size is exactly what the file grows by.
    const std::string added = claude_line(Message{"d", now - 1, "w2", 1, 0}) + "\n";
    append(h.transcript(h.work(), "w2"), added);
    turn = scanner.look(now);
    EXPECT_TRUE(turn.read);
    // Reading any file again from its start would make this difference larger.
    EXPECT_EQ(scanner.read_bytes() - before, added.size());
    // Looked up afresh, because work still refers to the first snapshot: 16 + 1 = 17.
    EXPECT_EQ(of(*turn.snapshot, Tool::Claude, 1).today.total(), 17u);
}

TEST(AgentsScanner, NewFoldersAndFilesAreFollowedAsTheyCome) {
    Home h;
    Scanner scanner = h.scanner();
    // The first look finds no logs, so the file that follows is new to a scanner already running.
    scanner.look(now);
    append_line(h.transcript(h.claude(), "fresh"), claude_line(Message{"a", now, "fresh", 2, 2}));
    auto turn = scanner.look(now);
    ASSERT_TRUE(turn.snapshot);
    EXPECT_EQ(of(*turn.snapshot, Tool::Claude).today.total(), 4u);
    // Codex's archive folder made later.
    append_line(h.codex() / "archived_sessions" / "old.jsonl", codex_line(now - 50, 10, 0, 10));
    turn = scanner.look(now);
    ASSERT_TRUE(turn.snapshot);
    EXPECT_EQ(of(*turn.snapshot, Tool::Codex).today.total(), 20u);
}

TEST(AgentsScanner, CodexSessionsCountTheGrowthOfTheirTotalsAndGiveTheLastWindows) {
    Home h;
    const fs::path one = h.session("rollout-1");
    append_line(one, codex_line(now - 300, 100, 40, 10, Reported{10, 300, std::nullopt, 1000},
                                Reported{30, 10080, now + 5 * day}));
    append_line(one, codex_line(now - 200, 100, 40, 10));  // the same totals again
    append_line(one, codex_line(now - 100, 250, 90, 30, Reported{12.5, 300, std::nullopt, 900}));
    append_line(h.session("rollout-2"),
                codex_line(now - 400, 5, 0, 5, Reported{99, 300, now + 60}));
    Scanner scanner = h.scanner();
    const auto turn = scanner.look(now);
    ASSERT_TRUE(turn.snapshot);
    const Account& codex = of(*turn.snapshot, Tool::Codex);
    // Totals in a session only grow, so its last line tells its use: 250 in with 90 cached is 160
    // fresh, and 30 out. Adding up the lines instead would count the first 100 three times. The
    // second session adds 5 and 5.
    EXPECT_EQ(codex.today, (Tokens{160 + 5, 30 + 5, 0, 90}));
    EXPECT_EQ(codex.sessions_today, 2u);
    EXPECT_EQ(codex.last_reply, now - 100);
    // The latest report wins, even from an older file read later.
    ASSERT_EQ(codex.windows.size(), 1u);
    // The weekly window from the first line is gone, though it has not run out: the latest report
    // told one window and replaces the earlier set.
    EXPECT_EQ(codex.windows[0].kind, module::watch::Window::FiveHours);
    EXPECT_FLOAT_EQ(codex.windows[0].used, 12.5f);
    // The 900 seconds run from the time of the report, not from the look, so the window ends at
    // now + 800.
    EXPECT_EQ(codex.windows[0].resets_at, now - 100 + 900);
    EXPECT_EQ(codex.windows[0].told_at, now - 100);
}

TEST(AgentsScanner, DaysGoBackAWeekAndOldFilesAreNotReadAtAll) {
    Home h;
    const fs::path log = h.transcript(h.claude());
    append_line(log, claude_line(Message{"today", now - 10, "s1", 1, 0}));
    append_line(log, claude_line(Message{"two days", now - 2 * day, "s0", 2, 0}));
    append_line(log, claude_line(Message{"long ago", now - 9 * day, "s9", 4, 0}));
    const fs::path old = h.transcript(h.claude(), "old");
    // The message is dated today, so its 1000 tokens would show up if the file were read.
    append_line(old, claude_line(Message{"old", now - 10, "s0", 1000, 0}));
    const std::chrono::sys_seconds written{std::chrono::seconds(now - 9 * day)};
    // The age has to be set after the last write, which would renew it. The clocks may count from
    // different starts, hence the conversion.
    fs::last_write_time(old, std::chrono::file_clock::from_sys(written));
    Scanner scanner = h.scanner();
    const auto turn = scanner.look(now);
    ASSERT_TRUE(turn.snapshot);
    const Account& a = of(*turn.snapshot, Tool::Claude);
    // Oldest day first: today's 1 is at the end, the 2 from two days ago two places before it, and
    // the 4 from nine days ago falls outside.
    EXPECT_EQ(a.days, (std::array<std::uint64_t, days_kept>{0, 0, 0, 0, 2, 0, 1}));
    EXPECT_EQ(scanner.read_bytes(), fs::file_size(log));
}

TEST(AgentsScanner, TheFiveHoursOfUseBeginAtTheHourOfTheFirstReplyAfterAPause) {
    Home h;
    const fs::path log = h.transcript(h.claude());
    // With now at 22:13:20 this is 22:00.
    const std::uint64_t hour = now - now % 3600;
    append_line(log, claude_line(Message{"early", hour - 8 * 3600 + 60, "s", 1, 1}));
    append_line(log, claude_line(Message{"first", hour - 2 * 3600 + 600, "s", 1, 1}));
    append_line(log, claude_line(Message{"then", hour - 3600, "s", 1, 1}));
    Scanner scanner = h.scanner();
    const auto turn = scanner.look(now);
    ASSERT_TRUE(turn.snapshot);
    // The reply at 14:01 opened a block that was over by 19:00. The next, at 20:10, opens one
    // counted from 20:00, so it ends at 01:00; the reply at 21:00 falls within it and does not
    // move the end.
    EXPECT_EQ(of(*turn.snapshot, Tool::Claude).block_ends, hour - 2 * 3600 + 5 * 3600);
    // Five hours after the block began it is over.
    Scanner later = h.scanner();
    // This look is at 02:00, an hour past the end.
    EXPECT_FALSE(of(*later.look(hour + 4 * 3600).snapshot, Tool::Claude).block_ends);
}

TEST(AgentsScanner, AnActiveClaudeAccountIsAskedItsQuotaNowAndThen) {
    Home h;
    append_line(h.transcript(h.claude()), claude_line(Message{"a", now - 60, "s1", 1, 1}));
    append_line(h.transcript(h.work()), claude_line(Message{"b", now - 6 * 3600, "s1", 1, 1}));
    // Declared before the scanner, as the callback holds a reference to it.
    std::vector<std::string> asked;
    Scanner scanner(
        h.roots(), [](std::uint64_t secs) { return static_cast<std::int64_t>(secs / day); },
        [&](const Root& account) -> std::optional<std::vector<Window>> {
            asked.push_back(account.folder.filename().string());
            return std::vector<Window>{{module::watch::Window::FiveHours, 61, now + 600, 300, now}};
        });
    auto turn = scanner.look(now);
    ASSERT_TRUE(turn.snapshot);
    EXPECT_EQ(asked, std::vector<std::string>{".claude"});  // the work account is at rest
    ASSERT_EQ(of(*turn.snapshot, Tool::Claude).windows.size(), 1u);
    EXPECT_FLOAT_EQ(of(*turn.snapshot, Tool::Claude).windows[0].used, 61.0f);
    // The account that was not asked must not show the windows of the other.
    EXPECT_TRUE(of(*turn.snapshot, Tool::Claude, 1).windows.empty());
    // One minute on is too soon to ask again; five minutes after the first time it is due.
    scanner.look(now + 60);
    EXPECT_EQ(asked.size(), 1u);
    scanner.look(now + 5 * 60);
    EXPECT_EQ(asked.size(), 2u);
}

TEST(AgentsScanner, TheAgentsFilesAreNeverChanged) {
    Home h;
    append_line(h.transcript(h.claude()), claude_line(Message{}));
    append_line(h.session(), codex_line(now, 1, 0, 1, Reported{1}));
    auto listing = [&] {
        std::vector<std::pair<std::string, std::uintmax_t>> out;
        for (const auto& entry : fs::recursive_directory_iterator(h.home())) {
            out.emplace_back(entry.path().string(),
                             entry.is_regular_file() ? entry.file_size() : 0);
        }
        // Folders are walked in no set order, so the lists are sorted before they can be compared.
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto before = listing();
    Scanner scanner = h.scanner();
    scanner.look(now);
    // The second look covers the path where the files are already known.
    scanner.look(now + 1);
    EXPECT_EQ(listing(), before);
}

}  // namespace
}  // namespace quenlo::modules::agents::scan
