// The schematic glyphs' marks in their 30 x 20 box.

#include "ui/design/schematic.hpp"

#include <gtest/gtest.h>

namespace quenlo::ui::design::schematic {
namespace {

// A mark holds its kind as a plain byte, so the enum values are cast once here to compare with it.
constexpr auto BLOCK = static_cast<std::uint8_t>(MarkKind::Block);
constexpr auto CARD = static_cast<std::uint8_t>(MarkKind::Card);
constexpr auto CELL = static_cast<std::uint8_t>(MarkKind::Cell);

// With gaps of 2, the width allows cells of (30 - 8) / 5 = 4.4 and the height (20 - 6) / 4 = 3.5.
// The smaller side wins, the row is 25.5 wide, and half of the 4.5 left over gives x 2.25. Marks
// run row by row, so index 5 starts the second row.
TEST(Schematic, AFiveByFourGridHasSquareCellsCentredAcross) {
    const auto m = marks(Grid{.columns = 5, .rows = 4});
    ASSERT_EQ(m.size(), 20U);
    EXPECT_DOUBLE_EQ(m[0].width, 3.5);
    EXPECT_DOUBLE_EQ(m[0].height, 3.5);
    EXPECT_DOUBLE_EQ(m[0].x, 2.25);
    EXPECT_DOUBLE_EQ(m[1].x, 2.25 + 5.5);
    EXPECT_DOUBLE_EQ(m[5].y - m[0].y, 5.5);
}

// The 2 by 2 span hides four of the six cells. The two left in the third column come first, and
// the card comes last.
TEST(Schematic, ASpanCoversItsCellsAndTheGapsBetween) {
    const auto m = marks(Grid{true, 0, 0, 2, 2, 3, 2});
    ASSERT_EQ(m.size(), 3U);
    EXPECT_EQ(m[0].kind, BLOCK);
    EXPECT_EQ(m[1].kind, BLOCK);
    EXPECT_EQ(m[2].kind, CARD);
    // Cells of (30 - 4) / 3 against (20 - 2) / 2: 26/3 wide wins.
    const double s = 26.0 / 3;
    EXPECT_DOUBLE_EQ(m[0].x, 2 * (s + 2));
    EXPECT_DOUBLE_EQ(m[2].width, 2 + 2 * s);
    EXPECT_DOUBLE_EQ(m[2].height, 2 + 2 * s);
}

// A 1 by 1 size sits in a 2 by 2 grid with cells of 14 by 9, which are not made square. A width of
// 3 takes a third column and fills the top row, leaving three free cells at y 9 + 2 = 11.
TEST(Schematic, SizesDrawTheirBlockAmongFreeCells) {
    const auto one = marks(Size{1, 1});
    ASSERT_EQ(one.size(), 4U);
    EXPECT_EQ(one[0], mark(MarkKind::Block, 0, 0, 14, 9));
    EXPECT_EQ(one[1].kind, CELL);
    const auto wide = marks(Size{3, 1});
    ASSERT_EQ(wide.size(), 4U);
    EXPECT_DOUBLE_EQ(wide[0].width, 30);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_DOUBLE_EQ(wide[i].y, 11);
}

// Nine columns are cut to 3, and zero is raised to 1, so a block is drawn in both cases.
TEST(Schematic, SizeInLimitsTheBlockToTheGrid) {
    const auto whole = size_in(9, 1, 3, 2);
    EXPECT_DOUBLE_EQ(whole[0].width, 30);
    EXPECT_EQ(whole.size(), 4U);
    const auto zero = size_in(0, 0, 3, 2);
    EXPECT_DOUBLE_EQ(zero[0].width, 26.0 / 3);
    EXPECT_EQ(zero.size(), 6U);
}

// The side is 8 + 12 * step / (steps - 1), so step 1 of 3 gives 14. With fewer than two steps
// there is nothing to divide by and the full 20 is used; a step past the last counts as the last.
// Here y runs down, so the small square's 12 + 8 reaches the foot at 20.
TEST(Schematic, ScaleGrowsFromEightToTwentyStandingOnTheBottom) {
    const auto side = [](std::uint8_t step, std::uint8_t steps) {
        return marks(Scale{step, steps})[0].width;
    };
    EXPECT_DOUBLE_EQ(side(0, 0), 20);
    EXPECT_DOUBLE_EQ(side(5, 1), 20);
    EXPECT_DOUBLE_EQ(side(0, 3), 8);
    EXPECT_DOUBLE_EQ(side(1, 3), 14);
    EXPECT_DOUBLE_EQ(side(2, 3), 20);
    EXPECT_DOUBLE_EQ(side(9, 3), 20);
    const Mark small = marks(Scale{0, 3})[0];
    EXPECT_DOUBLE_EQ(small.x, 11);
    EXPECT_DOUBLE_EQ(small.y, 12);
}

TEST(Schematic, DensitiesAndPlacesArePictures) {
    EXPECT_EQ(marks(Density{0}).size(), 6U);
    EXPECT_EQ(marks(Density{1}).size(), 4U);
    EXPECT_EQ(marks(Position{1})[1], mark(MarkKind::Dot, 20, 7, 6, 6));
    EXPECT_EQ(marks(Position{3}).size(), 4U);
    EXPECT_EQ(marks(Tint{3})[0], mark(MarkKind::Swatch, 7, 2, 16, 16, 3));
    EXPECT_EQ(marks(Line{}).size(), 3U);
}

// Equality follows the picture: span bytes count only while the span flag is set.
TEST(Schematic, GridsWithoutASpanIgnoreTheSpanBytes) {
    EXPECT_EQ(Glyph(Grid{false, 1, 1, 2, 2, 3, 2}), Glyph(Grid{false, 0, 0, 0, 0, 3, 2}));
    EXPECT_NE(Glyph(Grid{true, 0, 0, 1, 1, 3, 2}), Glyph(Grid{false, 0, 0, 1, 1, 3, 2}));
    EXPECT_NE(Glyph(Grid{true, 0, 0, 1, 1, 3, 2}), Glyph(Grid{true, 1, 0, 1, 1, 3, 2}));
    EXPECT_EQ(Glyph(Line{}), Glyph(Line{}));
}

}  // namespace
}  // namespace quenlo::ui::design::schematic
