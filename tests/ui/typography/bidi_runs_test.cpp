#include "ui/typography/bidi_runs.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/design/habitat.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::typography {
namespace {

using BidiRun = bidi::Run;

TEST(BidiRuns, EachRunStandsWhereItsDirectionPutsIt) {
    const struct {
        const char* what;
        QString text;
        std::vector<BidiRun> runs;
    } cases[] = {
        {"left to right only", QStringLiteral("Hello, world"), {{0, 12, false}}},
        {"empty", QString(), {{0, 0, false}}},
        {"a Hebrew word inside",
         QStringLiteral("see \u05D0\u05D1\u05D2 now"),
         {{0, 4, false}, {4, 3, true}, {7, 4, false}}},
        // Two right-to-left words read right to left: the first stands right.
        {"two Hebrew words",
         QStringLiteral("a \u05D0\u05D1 \u05D2\u05D3 b"),
         {{0, 2, false}, {2, 5, true}, {7, 2, false}}},
        // A line that begins right-to-left still reads left to right, as the
        // program's words do: the words after the Hebrew one stay after it.
        {"a line that begins right-to-left",
         QStringLiteral("\u05D0\u05D1\u05D2 abc"),
         {{0, 3, true}, {3, 4, false}}},
        // Unisolated, a number after a right-to-left name goes in front of
        // it; isolated, the name keeps to itself and what follows stays after.
        {"a name not isolated",
         QStringLiteral("\u05D0\u05D1 3 files"),
         {{3, 1, false}, {0, 3, true}, {4, 6, false}}},
        {"the same name isolated",
         QStringLiteral("\u2068\u05D0\u05D1\u2069 3 files"),
         {{0, 1, false}, {1, 2, true}, {3, 9, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bidi::visual_runs(c.text), c.runs);
    }
}

// Where the glyph of a character stands among the run's glyphs, left to right.
std::ptrdiff_t place_of(const GlyphRun& run, std::uint32_t cluster) {
    const auto found = std::find_if(run.glyphs.begin(), run.glyphs.end(),
                                    [&](const Glyph& g) { return g.cluster == cluster; });
    return found == run.glyphs.end() ? -1 : found - run.glyphs.begin();
}

TEST(BidiRuns, AShapedLineLaysRightToLeftWordsRightToLeft) {
    ASSERT_FALSE(register_fonts().has_value());
    design::habitat::set_current(design::habitat::of("jelly"));
    const auto font = TextStyle{}.font();
    // "a" HEBREW-WORD-1 HEBREW-WORD-2 "b": the second word stands left of the first.
    const GlyphRun run = font->shape(QStringLiteral("a \u05D0\u05D1 \u05D2\u05D3 b"));
    ASSERT_GE(place_of(run, 2), 0);
    ASSERT_GE(place_of(run, 5), 0);
    EXPECT_LT(place_of(run, 0), place_of(run, 5));
    EXPECT_LT(place_of(run, 5), place_of(run, 2));
    EXPECT_LT(place_of(run, 2), place_of(run, 8));
    // Pen positions grow left to right whatever the order of the text.
    for (std::size_t i = 1; i < run.glyphs.size(); ++i)
        EXPECT_GE(run.glyphs[i].x + 0.001, run.glyphs[i - 1].x);
    // Latin text lays as it reads.
    const GlyphRun latin = font->shape(QStringLiteral("abc"));
    EXPECT_LT(place_of(latin, 0), place_of(latin, 2));
}

}  // namespace
}  // namespace quenlo::ui::typography
