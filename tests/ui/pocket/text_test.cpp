// Text lines: greedy filling, cuts between clusters, the best two-line split
// and the even wrap, with a measure of ten points a character so that every
// case is exact; and line layers reused across shows.

#include <gtest/gtest.h>

#include "ui/design/views/skin.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/text_lines.hpp"
#include "ui/layer/layer.hpp"

namespace quenlo::ui::design::views::text_lines {
namespace {

using Lines = std::vector<QString>;

// Ten points per character (Unicode scalar value).
double tens(const QString& text) {
    // Counting scalar values, not UTF-16 units, makes each half of a flag 10 points although it
    // takes two QChars: a whole flag measures 20, and so does an "e" with its combining accent.
    return 10.0 * static_cast<double>(text.toStdU32String().size());
}

TEST(TextLines, WrapsAsTheLinesReadBest) {
    struct Case {
        const char* name;
        QString text;
        double width;
        Lines greedy;
        Lines wrapped;
    };
    // Four regional indicators with no space between them, 40 points in all: at a width of 25 one
    // flag of 20 fits, and the next has to start a line.
    const QString flags = QString::fromUtf8("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA");
    const QString accents = QString::fromUtf8("e\u0301e\u0301");
    // A line exactly as wide as the limit still fits: "one two, three four" is 19 characters, 190
    // points at a width of 190. There the comma's split wins with a wider line of 150, though
    // breaking before "four" would give 140. In the case without a comma, breaking after "bb" or
    // after "cc" leaves a wider line of 100 either way, and the earlier break is expected.
    const Case cases[] = {
        {"two short words on one line", "on one", 100, {"on one"}, {"on one"}},
        {"spaces vanish", "  a   b  ", 100, {"a b"}, {"a b"}},
        {"only spaces give no lines", "   ", 100, {}, {}},
        {"a newline stays inside its word", "a\nb c", 30, {"a\nb", "c"}, {"a\nb", "c"}},
        {"the comma's split wins over a narrower one",
         "one two, three four five",
         190,
         {"one two, three four", "five"},
         {"one two,", "three four five"}},
        {"without a comma, the narrower wider line; single words lose",
         "aaaa bb cc dd eeee",
         150,
         {"aaaa bb cc dd", "eeee"},
         {"aaaa bb", "cc dd eeee"}},
        {"a word too wide is cut, not evened out",
         "abcdefghij",
         40,
         {"abcd", "efgh", "ij"},
         {"abcd", "efgh", "ij"}},
        {"a cut word's rest goes on with the next word",
         "abcdef g",
         40,
         {"abcd", "ef g"},
         {"abcd", "ef g"}},
        {"a flag stays whole",
         flags,
         25,
         {QString::fromUtf8("\U0001F1EB\U0001F1F7"), QString::fromUtf8("\U0001F1E9\U0001F1EA")},
         {QString::fromUtf8("\U0001F1EB\U0001F1F7"), QString::fromUtf8("\U0001F1E9\U0001F1EA")}},
        {"an accent stays on its letter, though wider than the width",
         accents,
         15,
         {QString::fromUtf8("e\u0301"), QString::fromUtf8("e\u0301")},
         {QString::fromUtf8("e\u0301"), QString::fromUtf8("e\u0301")}},
        {"two even lines stay as they are",
         "aa bb cc dd ee ff gg hh",
         110,
         {"aa bb cc dd", "ee ff gg hh"},
         {"aa bb cc dd", "ee ff gg hh"}},
        {"three uneven lines come out even",
         "aa bb cc dd ee ff gg hh ii",
         110,
         {"aa bb cc dd", "ee ff gg hh", "ii"},
         {"aa bb cc", "dd ee ff", "gg hh ii"}},
    };
    for (const Case& c : cases) {
        // Greedy fills each line as far as it goes, while wrap may move the breaks. In these cases
        // wrap keeps the number of lines: 110, 110 and 20 points become three lines of 80.
        EXPECT_EQ(greedy(c.text, tens, c.width), c.greedy) << c.name;
        EXPECT_EQ(wrap(c.text, tens, c.width), c.wrapped) << c.name;
    }
}

TEST(TextLines, ClustersJoinWhatBelongsTogether) {
    struct Case {
        const char* name;
        QString word;
        std::size_t clusters;
    };
    // Indicators pair up from the left: of three, the first two make a flag and the third stands
    // alone, hence 2. The joined family is three scalar values held together by U+200D and counts
    // as 1.
    const Case cases[] = {
        {"letters", "abc", 3},
        {"a combining accent", QString::fromUtf8("e\u0301x"), 2},
        {"a skin tone", QString::fromUtf8("\U0001F44B\U0001F3FD"), 1},
        {"a joined family", QString::fromUtf8("\U0001F469\u200D\U0001F467"), 1},
        {"a variation selector", QString::fromUtf8("\u2764\uFE0F"), 1},
        {"three regional indicators: one flag and one alone",
         QString::fromUtf8("\U0001F1EB\U0001F1F7\U0001F1E9"), 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clusters_of(c.word).size(), c.clusters) << c.name;
    }
}

TEST(TextLines, TheStylesWrapReadsWidthsOffOneShapingAndBreaksAsMeasuringEachDid) {
    const typography::TextStyle style = design::views::styles::body();
    const QString texts[] = {
        "The battery is at 84 % and charging; it will be full in about forty minutes.",
        "Two meetings this afternoon:  the review at 14:30, and a call at 16:00.",
        QString::fromUtf8("Ça coûte 12,50 € ; « très cher » pour un café à Saint-Étienne."),
        "Rindfleischetikettierungsüberwachungsaufgabenübertragungsgesetz ist lang",
        QString::fromUtf8(
            "Emoji 👩‍👩‍👧 and flags 🇫🇷🇩🇪 sit between words 👍🏽 too."),
    };
    for (const QString& text : texts) {
        for (const double width : {40.0, 90.0, 150.0, 210.0, 320.0}) {
            SCOPED_TRACE(text.toStdString() + " at " + std::to_string(width));
            // Wrapping with a separate measure serves as the reference, so no expected line has to
            // be written down for a particular font.
            EXPECT_EQ(wrap(text, style, width), wrap(text, measure(style), width));
            EXPECT_EQ(greedy(text, measure(style), width).size() >= 1, true);
        }
    }
    // A word of 64 Ki characters: cut into lines that fit, nothing lost.
    const QString word(64 * 1024, QLatin1Char('W'));
    // The word has no spaces that could vanish at a break, so joining the lines has to give back
    // exactly its 65536 characters. More than 1000 lines means under 66 characters a line on
    // average.
    const std::vector<QString> lines = wrap(word, style, 320);
    ASSERT_GT(lines.size(), 1000u);
    QString joined;
    for (const QString& line : lines) {
        EXPECT_LE(width_of(line, style), 320);
        joined += line;
    }
    EXPECT_EQ(joined, word);
}

TEST(TextLines, NoSplitFitsNoTwoLines) {
    EXPECT_FALSE(two_lines({"aaaa", "bbbb"}, tens, 30).has_value());
    // Two words have one possible split, with 40 points on each line: 30 holds neither, 40 holds
    // both exactly. Single words on a line are accepted here, as there is no other split to
    // prefer.
    const auto split = two_lines({"aaaa", "bbbb"}, tens, 40);
    ASSERT_TRUE(split.has_value());
    EXPECT_EQ(split->first, "aaaa");
}

TEST(TextLines, LineLayersAreReusedAndRemadeOnANewStyle) {
    const typography::TextStyle style = design::views::styles::body();
    Text text(style);
    text.show({"one", "two", "three"}, {0, 0, 0});
    ASSERT_EQ(text.count(), 3u);
    EXPECT_EQ(text.layer()->sublayers().size(), 3u);
    // The address tells a reused line from a new one with the same text.
    const auto* first = &text.line(0);
    text.show({"one"}, {0, 0, 0});
    EXPECT_EQ(text.count(), 1u);
    EXPECT_EQ(text.layer()->sublayers().size(), 1u) << "the extra layers go at once";
    EXPECT_EQ(&text.line(0), first) << "the first line is kept";

    typography::TextStyle same = style;
    same.optical_size.reset();  // compared only when both have one
    text.set_style(same);
    EXPECT_EQ(text.count(), 1u);
    typography::TextStyle bigger = style;
    bigger.size += 2;
    // A style that differs drops the lines at once and does not put them back: the text has to be
    // shown again after the change.
    text.set_style(bigger);
    EXPECT_EQ(text.count(), 0u);
    EXPECT_TRUE(text.layer()->sublayers().empty());
}

}  // namespace
}  // namespace quenlo::ui::design::views::text_lines
