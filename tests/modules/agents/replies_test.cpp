#include "modules/agents/scan/replies.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "modules/agents/logs.hpp"
#include "modules/agents/scan/scanner.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::agents::scan {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t now = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
constexpr std::uint64_t day = 86'400;

std::int64_t day_of(std::uint64_t secs) {
    return static_cast<std::int64_t>(secs / day);
}

Reply reply(std::uint64_t n, std::uint64_t at, std::uint64_t output) {
    return Reply{"msg_" + std::to_string(n), "s" + std::to_string(n % 3), "claude-sonnet", at,
                 Tokens{10, output, 0, 0}};
}

// Far more replies than are kept whole, each streamed in two copies: they
// count once each, with their last counts, and what is kept stays bounded.
TEST(AgentsReplies, ManyRepliesKeepABoundedStateAndCountTheSame) {
    const Bounds bounds{64, 256};
    Replies replies(bounds);
    constexpr std::uint64_t count = 10'000;
    const std::uint64_t first = now - 4 * 3'600;  // all of today, a second apart
    for (std::uint64_t n = 0; n < count; ++n) {
        replies.add(reply(n, first + n, 1), day_of(first + n));
        replies.add(reply(n, first + n, 5), day_of(first + n));
    }
    // Whole replies, remembered ids, the minutes they came in, one day, three sessions.
    const std::size_t minutes = (count + 59) / 60 + 1;
    EXPECT_LE(replies.kept(), bounds.open + bounds.sealed + minutes + 1 + 3);

    // A session resumed elsewhere writes a folded message again: nothing more.
    replies.add(reply(count - 200, first + count - 200, 5), day_of(first + count - 200));

    Account a;
    replies.tell(a, day_of(now), now);
    EXPECT_EQ(a.today, (Tokens{10 * count, 5 * count, 0, 0}));
    EXPECT_EQ(a.days.back(), 15 * count);
    EXPECT_EQ(a.sessions_today, 3u);
    EXPECT_EQ(a.last_reply, first + count - 1);
    EXPECT_EQ(a.model, "claude-sonnet");
    EXPECT_TRUE(replies.any_after(first + count - 2));
    EXPECT_FALSE(replies.any_after(first + count));

    // Forgotten as the days pass, folded or whole.
    replies.forget_before(now + 8 * day, day_of(now + 8 * day));
    EXPECT_EQ(replies.kept(), 0u);
}

// The five hours of use come out the same from folded replies as from whole
// ones: they begin on the hour.
TEST(AgentsReplies, TheFiveHoursAreTheSameWhenRepliesAreFolded) {
    const std::uint64_t hour = now - now % 3'600;
    const std::vector<std::uint64_t> times = {hour - 20 * 3'600 + 1'234, hour - 16 * 3'600 + 59,
                                              hour - 2 * 3'600 + 61, hour - 3'600 + 7, hour + 5};
    Account whole;
    Account folded;
    Replies all;
    Replies few(Bounds{1, 16});
    for (std::uint64_t n = 0; n < times.size(); ++n) {
        all.add(reply(n, times[n], 1), day_of(times[n]));
        few.add(reply(n, times[n], 1), day_of(times[n]));
    }
    all.tell(whole, day_of(now), now);
    few.tell(folded, day_of(now), now);
    EXPECT_EQ(whole.block_ends, hour - 2 * 3'600 + 5 * 3'600);
    EXPECT_EQ(folded.block_ends, whole.block_ends);
    EXPECT_EQ(folded, whole);
}

// A long transcript read by the scanner leaves no more kept than its bounds.
TEST(AgentsReplies, ALongTranscriptLeavesTheScannerBounded) {
    test_support::TempFolder temp;
    const fs::path claude = temp.path() / ".claude";
    const fs::path log = claude / "projects" / "-home-olive-tiles" / "s1.jsonl";
    fs::create_directories(log.parent_path());
    constexpr std::uint64_t count = 30'000;
    {
        std::ofstream out(log, std::ios::binary);
        for (std::uint64_t n = 0; n < count; ++n) {
            const testing::Message m{"msg_" + std::to_string(n), now - count + n, "s1", 2, 3};
            out << testing::claude_line(m) << '\n';
        }
    }
    const Bounds bounds{512, 4'096};
    Scanner scanner(Roots::of(temp.path(), {claude}, {}, std::nullopt), day_of, nullptr, bounds);
    const auto turn = scanner.look(now);
    ASSERT_TRUE(turn.snapshot);
    ASSERT_EQ(turn.snapshot->accounts.size(), 1u);
    EXPECT_EQ(turn.snapshot->accounts[0].today.total(), 5 * count);
    EXPECT_LE(scanner.kept(), bounds.open + bounds.sealed + count / 60 + 2 + 2 + 1);
}

}  // namespace
}  // namespace quenlo::modules::agents::scan
