/*
 * Feeds awkward text to the cleaning and isolating functions and compares the exact bytes that
 * come back. Most tests walk a table, and each row is named by SCOPED_TRACE, so a failure tells
 * which input broke. Cleaning comes in two strengths: without_controls keeps a text's length and
 * spacing, while tidy_name also collapses spaces and cuts to a limit. Isolating adds direction
 * marks that cleaning removes, so text has to be cleaned first and isolated afterwards.
 */
#include "base/outside_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/text.hpp"

namespace {

using quenlo::base::Breaks;
using quenlo::base::tidy_name;
using quenlo::base::valid_utf8;
using quenlo::base::without_controls;
using namespace std::string_view_literals;

// The texts are string_views so that a row can hold NUL bytes. Such a row needs the sv suffix,
// because a plain literal converts through const char* and would end at its first NUL.
struct Case {
    const char* what;
    std::string_view given;
    std::string_view kept;    // with Breaks::Keep
    // Tabs turn into spaces here as well as line breaks, and runs are not collapsed: "a\r\r\nb"
    // holds a lone CR and one CR LF, so it comes out with two spaces.
    std::string_view spaced;  // with Breaks::ToSpace
};

// An escape sequence goes as a whole, parameters and text included, not just its ESC byte. One
// that is never finished ends at the line feed, so "a\x1B]0;t\nb" loses its title but keeps the
// break and the b on the next line.
TEST(WithoutControls, DropsControlsAndEscapesAndMendsBytes) {
    // Some literals are split in two because a \x escape takes in all hex digits that follow, and
    // b is one. The number of U+FFFD marks depends on how far a sequence was valid: E2 82 is a
    // proper start cut short and gives one mark, while C0 AF and ED A0 80 can't begin any
    // character and give one mark per byte.
    const Case cases[] = {
        {"plain text", "Hello, world", "Hello, world", "Hello, world"},
        {"accents and emoji", "café 👩‍💻", "café 👩‍💻", "café 👩‍💻"},
        {"empty", "", "", ""},
        {"NUL inside", "a\0b"sv, "ab", "ab"},
        {"only NUL bytes", "\0\0\0"sv, "", ""},
        {"other C0 controls",
         "a\x01\x02\x07\x08\x0B\x0C\x1F"
         "b",
         "ab", "ab"},
        {"DEL",
         "a\x7F"
         "b",
         "ab", "ab"},
        {"tab and line feed", "a\tb\nc", "a\tb\nc", "a b c"},
        {"CR LF is one break", "a\r\nb", "a\nb", "a b"},
        {"a lone CR is a break", "a\rb", "a\nb", "a b"},
        {"CR at the end", "a\r", "a\n", "a "},
        {"CR CR LF", "a\r\r\nb", "a\n\nb", "a  b"},
        {"a stray 0xFF",
         "a\xFF"
         "b",
         "a\uFFFD"
         "b",
         "a\uFFFD"
         "b"},
        {"a cut sequence at the end", "a\xE2\x82", "a\uFFFD", "a\uFFFD"},
        {"an overlong slash", "\xC0\xAF", "\uFFFD\uFFFD", "\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD", "\uFFFD\uFFFD\uFFFD"},
        {"C1 controls", "a\u0085\u0080b", "ab", "ab"},
        {"a terminal title set with BEL", "x\x1B]0;pwned\x07y", "xy", "xy"},
        {"a title set with ST", "x\x1B]2;pwned\x1B\\y", "xy", "xy"},
        {"colours", "\x1B[1;31mred\x1B[0m", "red", "red"},
        {"a private mode", "\x1B[?1049hscreen", "screen", "screen"},
        {"the one-byte CSI", "a\u009B31mb", "ab", "ab"},
        {"the one-byte OSC up to ST", "a\u009D0;t\u009Cb", "ab", "ab"},
        {"a device string", "a\x1BPq#0;2\x1B\\b", "ab", "ab"},
        {"a two-byte escape",
         "a\x1B"
         "cb",
         "ab", "ab"},
        {"a charset escape", "a\x1B(Bb", "ab", "ab"},
        {"a lone ESC at the end", "a\x1B", "a", "a"},
        {"ESC before a letter outside the table", "a\x1B\xC3\xA9", "a\u00E9", "a\u00E9"},
        {"an unended title stops at the line's end", "a\x1B]0;t\nb", "a\nb", "a b"},
        {"an unended title to the end", "a\x1B]0;title", "a", "a"},
        {"a CSI broken by a line feed", "a\x1B[12\nb", "a\nb", "a b"},
        {"ESC inside a string starts anew", "a\x1B]0;t\x1B[31mb", "ab", "ab"},
        {"a ZWJ and a bidi mark stay", "a\u200Db\u200Fc", "a\u200Db\u200Fc", "a\u200Db\u200Fc"},
        {"a right-to-left override cannot turn a name around", "invoice\u202Efdp.exe\u202C",
         "invoicefdp.exe", "invoicefdp.exe"},
        {"every embedding and override", "a\u202Ab\u202Bc\u202Cd\u202De\u202Ef", "abcdef",
         "abcdef"},
        {"every isolate", "a\u2066b\u2067c\u2068d\u2069e", "abcde", "abcde"},
        {"the deprecated shaping switches", "a\u206Ab\u206Fc", "abc", "abc"},
        {"a zero-width space", "pay\u200Bpal", "paypal", "paypal"},
        {"a BOM at the start and inside", "\uFEFFa\uFEFFb", "ab", "ab"},
        {"the left-to-right and right-to-left marks stay", "\u05D0\u200E1\u200Fb\u061C",
         "\u05D0\u200E1\u200Fb\u061C", "\u05D0\u200E1\u200Fb\u061C"},
        {"a ZWJ family stays whole", "\U0001F468\u200D\U0001F469\u200D\U0001F467",
         "\U0001F468\u200D\U0001F469\u200D\U0001F467",
         "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {"a joiner in a Devanagari conjunct stays", "\u0915\u094D\u200D\u0937",
         "\u0915\u094D\u200D\u0937", "\u0915\u094D\u200D\u0937"},
        {"Hebrew and Arabic letters stay", "\u05E9\u05DC\u05D5\u05DD \u0633\u0644\u0627\u0645",
         "\u05E9\u05DC\u05D5\u05DD \u0633\u0644\u0627\u0645",
         "\u05E9\u05DC\u05D5\u05DD \u0633\u0644\u0627\u0645"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string kept = without_controls(c.given, Breaks::Keep);
        EXPECT_EQ(kept, c.kept);
        // Checked apart from the expected text, so a row whose own expectation is malformed fails
        // too.
        EXPECT_TRUE(valid_utf8(kept));
        EXPECT_EQ(without_controls(c.given, Breaks::ToSpace), c.spaced);
    }
}

TEST(WithoutControls, AServerBodyOfEveryByteComesOutShowable) {
    std::string body;
    // The counter is an int because an unsigned char wraps from 255 to 0 and the loop would never
    // end.
    for (int i = 0; i < 256; ++i)
        body += static_cast<char>(i);
    // Called without a Breaks argument, so this covers the default. The checks below accept both
    // tab and line feed.
    const std::string shown = without_controls(body);
    EXPECT_TRUE(valid_utf8(shown));
    for (const char c : shown) {
        // Where char is signed, the bytes of U+FFFD (EF BF BD) are negative and would fail the
        // comparison with 0x20.
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte >= 0x20 || c == '\t' || c == '\n') << static_cast<int>(byte);
        EXPECT_NE(byte, 0x7F);
    }
    // The ESC among them opens no sequence (a control follows it), so the
    // printable ASCII after the controls survives.
    EXPECT_NE(shown.find("0123456789"), std::string::npos);
}

// Text is wrapped in U+2068 and U+2069 whatever its direction, so a plain "Pip" gets the marks
// too. Empty text stays empty, so a caller's test for emptiness still works on the result.
TEST(Isolated, OutsideTextIsItsOwnIsolate) {
    const struct {
        std::string_view given;
        std::string_view shown;
    } cases[] = {
        {"", ""},
        {"Pip", "\u2068Pip\u2069"},
        {"\u05E9\u05DC\u05D5\u05DD 42", "\u2068\u05E9\u05DC\u05D5\u05DD 42\u2069"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(quenlo::base::isolated(c.given), c.shown);
    }
}

// A name shown by itself is isolated only when it holds a right-to-left
// letter, which would otherwise read in the line's left-to-right order.
TEST(Isolated, ANameAloneIsIsolatedOnlyWithRightToLeftLetters) {
    const struct {
        std::string_view given;
        std::string_view shown;
    } cases[] = {
        {"", ""},
        {"Pip", "Pip"},
        {"Привет こんにちは 👩\u200d💻", "Привет こんにちは 👩\u200d💻"},
        {"مرحبا Mochi", "\u2068مرحبا Mochi\u2069"},
        {"Mochi \u05E9", "\u2068Mochi \u05E9\u2069"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(quenlo::base::shown_alone(c.given), c.shown);
    }
}

struct NameCase {
    const char* what;
    std::string_view given;
    // Counted in code points, neither bytes nor graphemes: a family of three emoji and two joiners
    // uses up five.
    std::size_t limit;
    std::string_view name;
};

TEST(TidyName, CollapsesSpacesDropsControlsAndCutsOnGraphemes) {
    const NameCase cases[] = {
        {"a plain name", "Pip", 24, "Pip"},
        {"spaces collapsed and trimmed", "  Mister \t  Pip \n ", 24, "Mister Pip"},
        {"controls dropped", "P\0i\x1B[31mp\x07"sv, 24, "Pip"},
        {"a line break between words is a space", "Work\nday", 40, "Work day"},
        {"no-break and ideographic spaces count as space", "a\u00A0\u3000b", 40, "a b"},
        {"exactly at the limit", "abcde", 5, "abcde"},
        {"one past the limit", "abcdef", 5, "abcde"},
        {"a cut on a space drops it", "abcd efgh", 5, "abcd"},
        {"characters, not bytes", "ééééééé", 5, "ééééé"},
        {"a combining accent stays with its letter", "abcde\u0301", 5, "abcd"},
        {"a ZWJ family is never split", "ab👨‍👩‍👧", 5, "ab"},
        {"a whole ZWJ family within the limit", "ab👨‍👩‍👧", 7, "ab👨‍👩‍👧"},
        {"a flag is never halved", "abcd🇫🇷", 5, "abcd"},
        {"a skin tone stays with its hand", "abcd👋🏽", 5, "abcd"},
        {"a single grapheme past the limit goes whole", "e\u0301\u0301\u0301", 3, ""},
        {"bytes that are not UTF-8 become U+FFFD",
         "a\xFF"
         "b",
         24,
         "a\uFFFD"
         "b"},
        {"only controls", "\x01\x02\x1B]0;x\x07", 24, ""},
        {"an override hidden in a name", "Pip\u202E\u2066ol", 24, "Pipol"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tidy_name(c.given, c.limit), c.name);
    }
}

// Both inputs hold 100,000 code points, the second in 20,000 clusters, while the result needs no
// more than the first few dozen.
TEST(TidyName, AHugePastedNameIsCutQuickly) {
    std::string pasted(100'000, 'W');
    const std::string name = tidy_name(pasted, 40);
    EXPECT_EQ(name, std::string(40, 'W'));
    std::string joined;
    for (int i = 0; i < 20'000; ++i)
        joined += "👨‍👩‍👧";
    // Each family is five characters: eight of them fill forty.
    std::string eight;
    for (int i = 0; i < 8; ++i)
        eight += "👨‍👩‍👧";
    EXPECT_EQ(tidy_name(joined, 40), eight);
    // Two code points are left over after eight families, and a ninth would need 45 in all, so the
    // result is the same as for 40.
    EXPECT_EQ(tidy_name(joined, 42), eight);
}

}  // namespace
