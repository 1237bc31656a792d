/*
 * Appends to real files in a temporary folder and checks which lines read_new hands out, which
 * Look it returns and how many bytes it counts. A Reader keeps one Cursor from look to look, so an
 * expectation depends on the appends and looks before it. Its lines and restarts are never
 * cleared, which is why later expectations repeat the earlier lines.
 */
#include "modules/agents/scan/tail.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "test_support/temp_folder.hpp"

namespace quenlo::modules::agents::scan {
namespace {

namespace fs = std::filesystem;

void append(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
}

struct Reader {
    fs::path path;
    Cursor cursor;
    std::vector<std::string> lines;
    int restarts = 0;
    std::uint64_t bytes = 0;

    Look look() {
        // The callback gets only a view, so the line is copied into a string to outlast the call.
        const Reading reading{[&](std::string_view line) { lines.emplace_back(line); },
                              [&] { ++restarts; }};
        return read_new(path, cursor, reading, bytes);
    }
};

TEST(Tail, ReadsOnlyWhatWasAddedAndWaitsForALineToEnd) {
    test_support::TempFolder temp;
    Reader r{temp.path() / "log.jsonl"};
    EXPECT_EQ(r.look(), Look::Gone);
    append(r.path, "one\r\ntwo\nthr");
    EXPECT_EQ(r.look(), Look::Grown);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"one", "two"}));
    // The unfinished "thr" counts too: 5 + 4 + 3 bytes.
    EXPECT_EQ(r.bytes, 12u);
    EXPECT_EQ(r.look(), Look::Same);
    append(r.path, "ee\n\nfour");
    EXPECT_EQ(r.look(), Look::Grown);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"one", "two", "three", ""}));
    EXPECT_EQ(r.bytes, 20u);
    append(r.path, "\n");
    r.look();
    EXPECT_EQ(r.lines.back(), "four");
    EXPECT_EQ(r.restarts, 0);
}

TEST(Tail, AFileThatShrankOrWasReplacedIsReadAgainFromItsStart) {
    test_support::TempFolder temp;
    Reader r{temp.path() / "log.jsonl"};
    append(r.path, "a\nb\n");
    r.look();
    // Four bytes were read and the file now ends at two, so it is shorter than the place reached.
    fs::resize_file(r.path, 0);
    append(r.path, "c\n");
    EXPECT_EQ(r.look(), Look::Restarted);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"a", "b", "c"}));

    const fs::path other = temp.path() / "other";
    append(other, "x\ny\nz\n");
    fs::rename(other, r.path);  // another file, longer than what was read
    EXPECT_EQ(r.look(), Look::Restarted);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"a", "b", "c", "x", "y", "z"}));
    EXPECT_EQ(r.restarts, 2);
}

TEST(Tail, ALineTooLongToKeepIsSkippedWhole) {
    test_support::TempFolder temp;
    Reader r{temp.path() / "log.jsonl"};
    append(r.path, "short\n");
    // No newline yet: the text appended next still belongs to this line and must go with it.
    append(r.path, std::string(max_line + 10, 'x'));
    r.look();
    append(r.path, "end of it\nnext\n");
    r.look();
    EXPECT_EQ(r.lines, (std::vector<std::string>{"short", "next"}));
    EXPECT_TRUE(r.cursor.partial.empty());
}

TEST(Tail, SkippingToTheEndReadsNothingLaterButTheNewLines) {
    test_support::TempFolder temp;
    Reader r{temp.path() / "log.jsonl"};
    append(r.path, "old\n");
    ASSERT_TRUE(skip_to_end(r.path, r.cursor));
    append(r.path, "new\n");
    r.look();
    EXPECT_EQ(r.lines, std::vector<std::string>{"new"});
    EXPECT_EQ(r.bytes, 4u);
    EXPECT_FALSE(skip_to_end(temp.path() / "missing", r.cursor));
}

}  // namespace
}  // namespace quenlo::modules::agents::scan
