// What shows of an answer while it streams, read afresh and kept up piece by
// piece: the two readings agree at every length, however the pieces fall.

#include "modules/brain/live.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenlo::modules::brain::live {
namespace {

TEST(LiveAnswer, ShowsTheWordsBeforeAFenceAndTheLastSourcesHeader) {
    const struct {
        const char* what;
        std::string answer;
        std::string shown;
    } cases[] = {
        {"plain words, trimmed", "  Hello there.\n\nAll calm. \n", "Hello there.\n\nAll calm."},
        {"a fence ends it", "Try this:\n```sh\nls\n```\nDone.", "Try this:"},
        {"a fence within a line", "Run `a` or ```b``` now", "Run `a` or"},
        {"the list after a header", "Yes.\n\nSources:\n- [A](https://a.example)", "Yes."},
        {"a header with its list still to come", "Yes.\n\n## Sources", "Yes."},
        {"the last header wins", "A\nSources\nB\nSources:\nC", "A\nSources\nB"},
        {"a header before a fence", "A\nSources ```x", "A"},
        {"a long line is no header", "Sources say it rains.\nYes", "Sources say it rains.\nYes"},
        {"controls dropped, CR LF one break",
         "a\x07"
         "b\r\nc\x1b[31md\x1b[0m\r",
         "ab\ncd"},
        {"an open control string stops at the line's end", "a\x1b]0;title\nb", "a\nb"},
        {"ill-formed bytes", "caf\xc3 \xff\n\xe2\x82", "caf\uFFFD \uFFFD\n\uFFFD"},
        {"only white space", " \n\u2003\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shown(c.answer), c.shown);
    }
}

// Every way the pieces can fall: one reading kept up over the growing
// answer gives what a reading from the start gives.
TEST(LiveAnswer, KeptUpPieceByPieceItReadsAsFromTheStart) {
    const std::vector<std::string> answers = {
        "Hello there.\n\nAll calm.\nSources:\n- [A](https://a.example)\nmore\nSources\n- b\n",
        // Split so that the escape \x9b ends before the digits.
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        "A line\r\nanother\rthird\n\x1b]2;x\nafter\x1b[1\nm\x1b\n\x9b"
        "31mok\n",
        "Words \xe2\x80\n\x83 and \xf0\x9f\x8d\x9c noodles\u2003\n\u2003\nnext",
        "Code:\n``\n`\n```\nSources\n```",
        "## Sources\nSources:\n\n  \n",
        "no line feed at all, a single long line that only grows and grows",
    };
    for (const std::string& answer : answers) {
        for (const std::size_t piece : {1u, 2u, 3u, 5u, 7u, 64u}) {
            SCOPED_TRACE(testing::Message() << answer << " in pieces of " << piece);
            Reading reading;
            for (std::size_t size = 0;; size = std::min(size + piece, answer.size())) {
                const std::string_view so_far = std::string_view(answer).substr(0, size);
                ASSERT_EQ(reading.look(so_far), shown(so_far)) << "at " << size;
                if (size == answer.size())
                    break;
            }
        }
    }
}

TEST(LiveAnswer, AnAnswerThatDidNotGrowIsReadAfresh) {
    Reading reading;
    EXPECT_EQ(reading.look("First answer, long enough.\nSources:\n"), "First answer, long enough.");
    EXPECT_EQ(reading.look("Other\n"), "Other");
    EXPECT_EQ(reading.look("Other\nwords"), "Other\nwords");
}

}  // namespace
}  // namespace quenlo::modules::brain::live
