// Which lines of the more part's blocks each column shows: balanced
// columns, a heading kept with its block, cuts at line ends, and what the
// read-only list keeps, splits and drops.

#include "ui/pocket/more/fit.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "ui/pocket/more/read_only.hpp"

namespace quenlo::ui::pocket::more {
namespace {

namespace block = module::ui::block;
using module::ui::Block;

// The ends are measured from the block's top and add up, so {20, 40, 60} is three lines of 20
// each.
Measured lines(std::vector<double> ends) {
    return {std::move(ends), false};
}
// A heading is a single line, flagged so that fit() ties it to the block that follows.
Measured heading(double height) {
    return {{height}, true};
}

TEST(MoreFit, ColumnsTakeWholeLinesAndBalance) {
    // No column reaches this limit, yet it is far enough from the largest double that adding
    // heights and gaps to it cannot overflow.
    const double open = std::numeric_limits<double>::max() / 4;
    struct Case {
        const char* name;
        std::vector<Measured> measured;
        std::size_t columns;
        double limit;
        // One entry a block, in block order: its column, then how many of its lines show. A block
        // left out has 0 lines and column 0.
        std::vector<Fitted> fitted;
    };
    // With gaps of 12, the third block of the moving case starts at 90 + 12 = 102 in the last
    // column: its first line ends at 132, within 150, and its second would end at 162. In the last
    // case, the heading and one line would need 90 + 12 + 20 + 4 + 30 = 156 of 100, so both go to
    // the second column, where they take 20 + 4 + 60 = 84.
    const Case cases[] = {
        {"one column stacks until the limit, then nothing fits",
         {lines({100}), lines({100})},
         1,
         150,
         {{0, 1}, {0, 0}}},
        {"a tall block is cut at the last line end that fits",
         {lines({20, 40, 60, 80}), lines({10})},
         1,
         50,
         {{0, 2}, {0, 0}}},
        {"six blocks balance over two columns",
         {lines({30}), lines({30}), lines({30}), lines({30}), lines({30}), lines({30})},
         2,
         open,
         {{0, 1}, {0, 1}, {0, 1}, {1, 1}, {1, 1}, {1, 1}}},
        {"a block moves on, then the last column is cut and nothing follows",
         {lines({30, 60, 90}), lines({30, 60, 90}), lines({30, 60, 90}), lines({10})},
         2,
         150,
         {{0, 3}, {1, 3}, {1, 1}, {0, 0}}},
        {"a heading shares its block's column and lines",
         {heading(20), lines({20, 40}), lines({30})},
         1,
         open,
         {{0, 1}, {0, 2}, {0, 1}}},
        {"a heading above a heading, and one at the end, are left out",
         {heading(20), heading(20), lines({30}), heading(20)},
         1,
         open,
         {{0, 0}, {0, 1}, {0, 1}, {0, 0}}},
        {"a block whose first line does not fit is left out, later ones tried",
         {lines({200}), lines({20})},
         1,
         100,
         {{0, 0}, {0, 1}}},
        {"a heading over a block too tall for what is left moves with it",
         {lines({90}), heading(20), lines({30, 60})},
         2,
         100,
         {{0, 1}, {1, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fit(c.measured, c.columns, c.limit, GAP), c.fitted) << c.name;
    }
}

TEST(MoreFit, TheTallestColumnCountsHeadingsCloserThanBlocks) {
    const std::vector<Measured> measured = {heading(20), lines({20, 40}), lines({30}), lines({50})};
    const std::vector<Fitted> fitted = {{0, 1}, {0, 2}, {0, 1}, {1, 1}};
    // The first column adds up to 106: 4 points under the heading, 12 between the blocks. The
    // second holds only the block of 50.
    EXPECT_EQ(tallest(measured, fitted, 2, GAP), 20 + 4 + 40 + 12 + 30);
    const std::vector<Fitted> cut = {{0, 1}, {0, 1}, {0, 0}, {1, 1}};
    // The cut block counts up to its last shown line, and the one left out adds neither height nor
    // gap: 20 + 4 + 20 = 44, so the second column's 50 is the tallest.
    EXPECT_EQ(tallest(measured, cut, 2, GAP), 50);
}

// Each row carries an action, so that the read-only test has something to see removed.
block::Rows rows(std::size_t n) {
    block::Rows r;
    for (std::size_t i = 0; i < n; ++i) {
        module::ui::Row row;
        row.text = "Row " + std::to_string(i);
        row.actions.push_back(
            {"Go", module::ui::menu::Press{}, {"go", static_cast<std::uint32_t>(i)}});
        r.rows.push_back(std::move(row));
    }
    return r;
}

block::Facts facts(std::size_t n) {
    block::Facts f;
    for (std::size_t i = 0; i < n; ++i) {
        f.facts.push_back(module::ui::Fact::make("design::views::label::Label", std::to_string(i)));
    }
    return f;
}

block::Meters meters(std::size_t n) {
    block::Meters m;
    for (std::size_t i = 0; i < n; ++i) {
        m.meters.push_back({"Memory", std::to_string(i), "", 0.5f, 1, 0, 0});
    }
    return m;
}

// The number of items of each block of the list, or its line count.
std::vector<std::size_t> counts(const std::vector<Block>& list) {
    std::vector<std::size_t> out;
    for (const Block& b : list) {
        // Meters are counted one by one because line_count() puts two on a line: a block of one
        // and a block of two would look the same.
        if (const auto* m = std::get_if<block::Meters>(&b)) {
            out.push_back(m->meters.size());
        } else {
            out.push_back(line_count(b));
        }
    }
    return out;
}

TEST(MoreReadOnly, ControlsGoListsSplitAndEmptyBlocksDrop) {
    const block::Toggle toggle{};
    const block::Choice choice{};
    const block::Actions actions{};
    const std::vector<Block> controls = {toggle, choice, actions, block::Cup{}, block::Dial{}};
    // Controls leave no block behind, not even an empty one, so a part made only of them has
    // nothing to lay out.
    EXPECT_TRUE(read_only(controls, 400, false, false).empty());

    struct Case {
        const char* name;
        Block block;
        // The two flags act on different kinds: narrow splits meters, several splits rows, facts
        // and text.
        bool narrow;
        bool several;
        std::vector<std::size_t> counts;
    };
    // fit() gives a block one column and never carries its remaining lines into the next, so long
    // lists are split beforehand to flow across columns. Five facts become blocks of 2, 2 and 1; a
    // hint of three lines stays whole even then.
    const Case cases[] = {
        {"rows stay whole in one column", rows(6), false, false, {6}},
        {"rows split one a block in several columns", rows(3), false, true, {1, 1, 1}},
        {"facts go two a block in several columns", facts(5), false, true, {2, 2, 1}},
        {"facts stay whole in one column", facts(5), false, false, {5}},
        {"text goes two lines a block in several columns",
         block::Text{"a\nb\nc\nd\ne"},
         false,
         true,
         {2, 2, 1}},
        {"a hint is never split", block::Hint{"a\nb\nc"}, false, true, {3}},
        {"a narrow column splits meters one a block", meters(3), true, false, {1, 1, 1}},
        {"a wide column keeps them", meters(3), false, true, {3}},
        {"empty rows drop", block::Rows{}, false, false, {}},
        {"a blank heading drops", block::Heading{" \n "}, false, false, {}},
        {"an empty text drops", block::Text{""}, false, true, {}},
    };
    for (const Case& c : cases) {
        // An empty list of counts means that the block itself was dropped, not that it was kept
        // with no lines.
        EXPECT_EQ(counts(read_only({c.block}, 400, c.narrow, c.several)), c.counts) << c.name;
    }
    const auto bare = read_only({rows(2)}, 400, false, false);
    // The block is reached by index next, so the list must hold exactly one.
    ASSERT_EQ(bare.size(), 1u);
    for (const auto& row : std::get<block::Rows>(bare[0]).rows) {
        EXPECT_TRUE(row.actions.empty());
    }
}

TEST(MoreReadOnly, TextIsWrappedToTheColumnOneLineALine) {
    const std::string words = "A sentence long enough to take a few lines in a narrow column";
    const auto narrow = read_only({block::Text{words}}, 120, true, false);
    const auto wide = read_only({block::Text{words}}, 2000, false, false);
    ASSERT_EQ(narrow.size(), 1u);
    // Wrapping is written into the text as line breaks, so line_count() gives the lines as they
    // stand at that width and a cut can fall between them.
    EXPECT_GE(line_count(narrow[0]), 3u);
    EXPECT_EQ(line_count(wide[0]), 1u);
    // A blank line between paragraphs stays a line of its own.
    EXPECT_EQ(line_count(read_only({block::Text{"one\n\ntwo"}}, 400, false, false)[0]), 3u);
}

TEST(MoreReadOnly, LinesAreCountedAndCutByKind) {
    struct Case {
        const char* name;
        Block block;
        std::size_t lines;
        // The number of lines to keep, not of items: for meters, 2 lines are 4 tiles.
        std::size_t cut_to;
        std::size_t after;
    };
    // Five meters take three lines, the last one half full. Cutting never adds lines, so no rows
    // cut to 1 stay at 0, and a block with no lines to cut ignores even a cut to 0.
    const Case cases[] = {
        {"text lines, a last empty one not counted", block::Text{"a\nb\nc\n"}, 3, 2, 2},
        {"an empty hint is one line", block::Hint{""}, 1, 1, 1},
        {"meters go two to a line", meters(5), 3, 2, 2},
        {"rows", rows(4), 4, 1, 1},
        {"facts", facts(3), 3, 2, 2},
        {"no rows", block::Rows{}, 0, 1, 0},
        {"any other block is one line, never cut", block::Charge{}, 1, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line_count(c.block), c.lines) << c.name;
        EXPECT_EQ(line_count(cut(c.block, c.cut_to)), c.after) << c.name;
    }
    EXPECT_EQ(std::get<block::Meters>(cut(meters(5), 2)).meters.size(), 4u);
    // The break after the last kept line goes too, so the cut text ends at "b".
    EXPECT_EQ(std::get<block::Text>(cut(block::Text{"a\nb\nc"}, 2)).text, "a\nb");
}

}  // namespace
}  // namespace quenlo::ui::pocket::more
