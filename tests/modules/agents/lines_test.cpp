/*
 * Feeds single log lines to unix_of, claude_reply and codex_count and checks the times, token
 * counts and windows that come back. Most good lines come from the builders in logs.hpp, so
 * builders and readers have to agree on the JSON keys. A line that can't be used must give an
 * empty optional rather than zeros.
 */
#include "modules/agents/scan/lines.hpp"

#include <gtest/gtest.h>

#include "modules/agents/logs.hpp"
#include "modules/agents/scan/time.hpp"

namespace quenlo::modules::agents::scan {
namespace {

using namespace testing;

TEST(AgentTimes, ReadIsoStampsInAnyZone) {
    struct Case {
        std::string_view text;
        std::optional<std::uint64_t> secs;
    };
    // An offset is taken off to reach UTC: 00:13:20+02:00 is 22:13:20Z the day before. Fractions
    // are dropped, not rounded, so .999 stays in its second. The result is unsigned, so a time
    // before 1970 has no value.
    const Case cases[] = {
        {"2023-11-14T22:13:20Z", 1'700'000'000},
        {"2023-11-14T22:13:20.999Z", 1'700'000'000},
        {"2023-11-15T00:13:20+02:00", 1'700'000'000},
        {"2023-11-14T20:13:20-0200", 1'700'000'000},
        {"1970-01-01T00:00:00Z", 0},
        {"2024-02-29T00:00:00Z", 1'709'164'800},
        {"2023-11-14T22:13:20", std::nullopt},  // no zone
        {"2023-13-14T22:13:20Z", std::nullopt},
        {"2023-11-14T22:13:20Zjunk", std::nullopt},
        {"2023-11-14T22:13Z", std::nullopt},
        {"1969-12-31T23:59:59Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(unix_of(c.text), c.secs);
    }
}

TEST(ClaudeLines, AnAssistantMessageGivesItsIdTimeAndCounts) {
    const auto reply =
        claude_reply(claude_line(Message{"msg_9", 1'700'000'000, "s2", 4, 50, 7, 900}));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->id, "msg_9");
    EXPECT_EQ(reply->session, "s2");
    EXPECT_EQ(reply->model, "claude-sonnet");
    EXPECT_EQ(reply->at, 1'700'000'000u);
    EXPECT_EQ(reply->tokens, (Tokens{4, 50, 7, 900}));
    EXPECT_EQ(reply->tokens.total(), 961u);
}

TEST(ClaudeLines, OtherLinesAndDamagedOnesSayNothing) {
    Message synthetic;
    synthetic.model = "<synthetic>";
    // The user line has the word usage in its text but no counts. The two written out lack an id
    // and a time, and the row of brackets holds both quoted words without being JSON.
    const std::string cases[] = {
        claude_user_line(1'700'000'000),
        claude_line(synthetic),
        R"({"type":"assistant","timestamp":"2023-11-14T22:13:20Z","message":{"usage":{}}})",
        R"({"type":"assistant","message":{"id":"m","usage":{"input_tokens":1}}})",
        claude_line(Message{}).substr(0, 120),
        "[1, 2, 3]",
        std::string(100, '[') + "\"assistant\" \"usage\"",
        "",
    };
    for (const std::string& line : cases) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(claude_reply(line));
    }
    // Counts that are not whole numbers of at least 0 count as 0.
    const auto odd = claude_reply(
        R"({"type":"assistant","timestamp":"2023-11-14T22:13:20Z","message":{"id":"m",)"
        R"("usage":{"input_tokens":-3,"output_tokens":2.7,"cache_read_input_tokens":"9"}}})");
    ASSERT_TRUE(odd);
    // The -3, the quoted 9 and the absent cache write give 0, while 2.7 loses its fraction and
    // gives 2.
    EXPECT_EQ(odd->tokens, (Tokens{0, 2, 0, 0}));
}

TEST(CodexLines, ATokenCountGivesTheTotalsAndBothWindows) {
    const auto count =
        codex_count(codex_line(1'700'000'000, 5200, 2048, 14, Reported{7.5, 300, std::nullopt, 600},
                               Reported{77, 10080, 1'700'500'000, std::nullopt}));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->at, 1'700'000'000u);
    ASSERT_TRUE(count->totals);
    // Cached input is part of the input in the log and is taken out here: 5200 - 2048 = 3152, with
    // the 2048 told as cache reads.
    EXPECT_EQ(*count->totals, (Tokens{3152, 14, 0, 2048}));
    ASSERT_TRUE(count->primary);
    EXPECT_EQ(count->primary->used, 7.5);
    EXPECT_EQ(count->primary->minutes, 300u);
    // This window gave only seconds to go, so its end is the line's own time plus 600.
    EXPECT_EQ(count->primary->resets_at, 1'700'000'600u);
    ASSERT_TRUE(count->secondary);
    EXPECT_EQ(count->secondary->resets_at, 1'700'500'000u);

    // Without windows the limits are null, and the line must still count.
    const auto bare = codex_count(codex_line(1'700'000'000, 1, 0, 1));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->primary);
    EXPECT_FALSE(codex_count(R"({"type":"event_msg","payload":{"type":"agent_message"}})"));
    EXPECT_FALSE(codex_count(R"({"payload":{"type":"token_count"}})"));  // no time
}

}  // namespace
}  // namespace quenlo::modules::agents::scan
