/*
 * Follows a remark from raw text to a placed bubble: marks are stripped, the text is split into
 * blocks, the blocks become lines with positions under a width limit, and the body's size then
 * decides where the panel goes around its tip. Most checks on text compare lines measured with the
 * very style the layout was given, so they state relations between widths instead of pixel counts
 * tied to a font. The placing and aiming checks need no text and use plain numbers.
 */
#include <gtest/gtest.h>

#include "ui/creature/bubble/layout.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/text_lines.hpp"

namespace quenlo::ui::speech {
namespace {

class SpeechLayoutTest : public testing::Test {
  protected:
    // A value in the returned optional counts as failure. A fatal failure in SetUp keeps the test
    // body from running, so nothing is measured with fonts that did not register.
    void SetUp() override { ASSERT_FALSE(typography::register_fonts().has_value()); }
    // The right edge of the furthest line, its left offset included, so a hanging list item counts
    // its indent. Entry i of `places` belongs to entry i of `lines`; no lines give 0.
    static double widest(const Layout& l) {
        double w = 0;
        for (std::size_t i = 0; i < l.lines.size(); ++i) {
            w = std::max(
                w, l.places[i].x() + design::views::text_lines::width_of(l.lines[i], body_style()));
        }
        return w;
    }
    // n short lines, one a paragraph of its own after `gap_at` (0: none).
    static std::string lines(int n, int gap_at = 0) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            if (i > 0) {
                out += i == gap_at ? "\n\n" : "\n";
            }
            out += "Line " + std::to_string(i + 1);
        }
        return out;
    }
};

TEST_F(SpeechLayoutTest, Unmarked) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Only complete marks go: a link missing either closing bracket stays whole, and a hash inside
    // a word is no heading.
    for (const Case c : {
             Case{"  ## Title  ", "Title"},
             Case{"**bold** and __strong__", "bold and strong"},
             Case{"run `ls -l` now", "run ls -l now"},
             Case{"see [the docs](https://example.org) today", "see the docs today"},
             Case{"an [open bracket only", "an [open bracket only"},
             Case{"[label](no close", "[label](no close"},
             Case{"single *stars* and _underscores_ stay", "single *stars* and _underscores_ stay"},
             Case{"a#b keeps its hash", "a#b keeps its hash"},
         }) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(unmarked(c.in), c.out);
    }
}

TEST_F(SpeechLayoutTest, Blocks) {
    using M = std::optional<std::string>;
    struct Case {
        const char* in;
        std::vector<Block> out;
    };
    // A block is its marker, its text and whether a blank line parts it from the block before.
    // Dashes, stars and pluses all become the same bullet, and "12)" becomes "12.", but three
    // digits stay plain text. Blank lines before the first block set no gap, and a line holding
    // only "**" yields no block.
    for (const Case& c : std::vector<Case>{
             {"- milk", {{M("•"), "milk", false}}},
             {"• milk", {{M("•"), "milk", false}}},
             {"* a\n+ b", {{M("•"), "a", false}, {M("•"), "b", false}}},
             {"12) twelve", {{M("12."), "twelve", false}}},
             {"3. three", {{M("3."), "three", false}}},
             {"123. plain", {{M{}, "123. plain", false}}},
             {"-no space", {{M{}, "-no space", false}}},
             {"one\r\n\r\ntwo", {{M{}, "one", false}, {M{}, "two", true}}},
             {"\n\nfirst\n**\n\nsecond", {{M{}, "first", false}, {M{}, "second", true}}},
             {"   indented", {{M{}, "indented", false}}},
             {"", {}},
         }) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(blocks(c.in), c.out);
    }
}

TEST_F(SpeechLayoutTest, EmptyTextIsTheSmallestBubble) {
    const Layout l = layout("", body_style(), LINE);
    EXPECT_TRUE(l.lines.empty());
    EXPECT_EQ(l.width, 28);
    EXPECT_EQ(l.height, 18);
    const Placed p = place(l.width, l.height, {0, 0, 1000, 800}, {500, 300});
    // The panel adds 16 to the body's width and 24 to its height: 28 + 16 = 44 and 18 + 24 = 42.
    EXPECT_EQ(p.frame.width, 44);
    EXPECT_EQ(p.frame.height, 42);
}

TEST_F(SpeechLayoutTest, WidthRule) {
    const auto style = body_style();
    const std::string sentence = "The battery is full again.";
    const std::string long_one =
        "The battery is full again, the disk has room, the network answers quickly and the "
        "processor rests, so everything seems calm on this computer for the moment.";
    struct Case {
        std::string text;
        double limit;
    };
    // Length alone does not choose the limit: two short paragraphs or a single list item are
    // expected at the wide one, while one short sentence gets the narrow one.
    for (const Case& c : {Case{sentence, NARROW}, Case{long_one, WIDE},
                          Case{"Short one.\n\nShort two.", WIDE}, Case{"- a list item", WIDE}}) {
        SCOPED_TRACE(c.text);
        const Layout l = layout(c.text, style, LINE);
        // `layout` picks its limit itself, whereas `lay` is told it, so the expected result is
        // built from the table's limit.
        const Layout expected = lay(blocks(c.text), style, c.limit, LINE);
        EXPECT_EQ(l.lines, expected.lines);
        EXPECT_EQ(l.width, expected.width);
        EXPECT_LE(widest(l), c.limit);
    }
    // The long remark needs four lines at the narrow width, so it takes the wide one.
    EXPECT_GT(lay(blocks(long_one), style, NARROW, LINE).lines.size(), 3u);
    EXPECT_GT(widest(layout(long_one, style, LINE)), NARROW);
}

TEST_F(SpeechLayoutTest, ListItemsHangPastTheWidestMarker) {
    const auto style = body_style();
    const Layout l = layout("9. nine\n10. ten", style, LINE);
    // Each item gives two entries, its marker and then its text, so two items make four. The
    // checks below index up to 3 and need this to hold.
    ASSERT_EQ(l.lines.size(), 4u);
    const double indent = design::views::text_lines::width_of("10.", style) + 6;
    EXPECT_EQ(l.lines[0], "9.");
    EXPECT_EQ(l.places[0], QPointF(0, 0));
    // "nine" starts where "ten" does: the indent comes from the wider "10.", not from the item's
    // own marker.
    EXPECT_EQ(l.places[1], QPointF(indent, 0));
    EXPECT_EQ(l.places[3], QPointF(indent, LINE));
    // Marker and text share a row, so four entries are only two lines high; the 18 is the height
    // the empty bubble has as well.
    EXPECT_EQ(l.height, 2 * LINE + 18);
    // A paragraph gap is half a line, rounded.
    const Layout gapped = layout("one\n\ntwo", style, LINE);
    EXPECT_EQ(gapped.places[1].y(), LINE + 11);
}

TEST_F(SpeechLayoutTest, TooLong) {
    struct Case {
        std::string text;
        bool too_long;
    };
    // A code fence counts wherever it stands, even inside a line, and a table needs two rows in
    // succession. Otherwise height decides: ten lines pass and eleven do not.
    for (const Case& c : std::vector<Case>{
             {"Short.", false},
             {"```\nx\n```", true},
             {"see ```this```", true},
             {"| a | b |\n| 1 | 2 |", true},
             {"| a | b |\nnot a row", false},
             {"|a|\n|b|", false},  // two bars only: not a table row
             {lines(10), false},
             {lines(11), true},
             {lines(10, 5), true},                     // ten lines and a paragraph gap: 10.5
             {std::string(MOST_SAID + 1, 'W'), true},  // never laid out
             {std::string(64 * 1024, 'W'), true},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(too_long(c.text), c.too_long);
    }
}

TEST_F(SpeechLayoutTest, BalancedWrapKeepsTheLineCount) {
    const auto style = body_style();
    const QString text = "one two three four five six seven eight nine ten eleven twelve";
    const double width = 200;
    const auto greedy = design::views::paragraph::wrap(text, *style.font(), 0, width);
    const auto even = design::views::text_lines::wrap(text, style, width);
    // Balancing may move words between lines but may not add a line, so the greedy wrap at the
    // same width gives the count to match.
    ASSERT_EQ(even.size(), greedy.size());
    double widest_even = 0;
    for (const QString& line : even) {
        widest_even = std::max(widest_even, design::views::text_lines::width_of(line, style));
        EXPECT_LE(design::views::text_lines::width_of(line, style), width);
    }
    // The last greedy line is short; the balanced lines are narrower than the widest greedy one.
    double widest_greedy = 0;
    for (const QString& line : greedy) {
        widest_greedy = std::max(widest_greedy, design::views::text_lines::width_of(line, style));
    }
    EXPECT_LE(widest_even, widest_greedy);
    EXPECT_EQ(design::views::text_lines::wrap("alone", style, width),
              std::vector<QString>{"alone"});
}

TEST_F(SpeechLayoutTest, Placing) {
    const displays::Rect area{0, 0, 1000, 800};
    struct Case {
        const char* name;
        QPointF tip;
        double x, y;
    };
    // A body of 100 x 50 makes a panel of 116 x 74.
    for (const Case c : {
             Case{"centred on the tip", {500, 300}, 442, 292},
             Case{"kept 6 points inside the left side", {10, 300}, -2, 292},
             Case{"kept 6 points inside the right side", {995, 300}, 886, 292},
             Case{"kept under the top", {500, 790}, 500 - 58, 728},
             Case{"halves round away from zero", {500.5, 300.5}, 443, 293},
         }) {
        SCOPED_TRACE(c.name);
        const Placed p = place(100, 50, area, c.tip);
        EXPECT_EQ(p.frame, (displays::Rect{c.x, c.y, 116, 74}));
        // The tip is handed back relative to the panel, so it still marks the same spot when the
        // panel was pushed aside: at 10 with the panel at -2 it is 12.
        EXPECT_EQ(p.tip, QPointF(c.tip.x() - c.x, c.tip.y() - c.y));
    }
    // A panel wider than the area keeps its left edge.
    EXPECT_EQ(place(400, 50, {0, 0, 200, 800}, {100, 300}).frame.x, -2);
}

TEST_F(SpeechLayoutTest, AimsAtTheTopOfTheAnchorOnItsScreen) {
    // The first screen's two rectangles differ, so the last check can tell that the second one is
    // what `aim` hands on as the area.
    const std::vector<displays::Display> screens = {{{0, 0, 1000, 800}, {0, 40, 1000, 760}, 60},
                                                    {{1000, 0, 800, 600}, {1000, 0, 800, 600}, 60}};
    const Aim a = aim({1200, 100, 40, 60}, screens);
    // The middle of the anchor's top edge: 1200 + 40 / 2 and 100 + 60.
    EXPECT_EQ(a.tip, QPointF(1220, 160));
    EXPECT_EQ(a.area, (displays::Rect{1000, 0, 800, 600}));
    EXPECT_EQ(aim({100, 100, 40, 60}, screens).area, (displays::Rect{0, 40, 1000, 760}));
}

}  // namespace
}  // namespace quenlo::ui::speech
