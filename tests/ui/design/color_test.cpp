/*
 * Pins down the colour arithmetic: contrast between two colours, mixing with a factor that may lie
 * outside 0 to 1, and conversion to the packed integer and to QColor.
 */
#include "ui/design/color.hpp"

#include <gtest/gtest.h>

namespace quenlo::ui::design {
namespace {

TEST(Colour, ContrastIsSymmetricAndBounded) {
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    // The largest ratio comes from luminances 1 and 0: (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_DOUBLE_EQ(Rgb::contrast(black, white), 21.0);
    EXPECT_DOUBLE_EQ(Rgb::contrast(white, black), 21.0);
    for (const Rgb c : {Rgb{0x36, 0x37, 0x63}, Rgb{0xcc, 0x3a, 0x24}, white}) {
        EXPECT_DOUBLE_EQ(Rgb::contrast(c, c), 1.0);
    }
    const Rgb ink = Rgb::from_hex(0x292442);
    const Rgb paper = Rgb::from_hex(0xf5f5fa);
    EXPECT_DOUBLE_EQ(Rgb::contrast(ink, paper), Rgb::contrast(paper, ink));
    EXPECT_GT(Rgb::contrast(ink, paper), 10.0);
}

TEST(Colour, MixClampsAndRoundsHalfAwayFromZero) {
    const Rgb a{10, 20, 30};
    const Rgb b{200, 100, 0};
    struct Case {
        Rgb from, to;
        double t;
        Rgb want;
    };
    // Factors -3 and 7 act as 0 and 1. Halves go up: 127.5 becomes 128 in both directions, and 2.5
    // becomes 3, where rounding to even would give 2.
    const Case cases[] = {
        {a, b, 0, a},
        {a, b, 1, b},
        {a, b, -3, a},
        {a, b, 7, b},
        {Rgb{0, 0, 0}, Rgb{255, 255, 255}, 0.5, Rgb{128, 128, 128}},
        {Rgb{255, 255, 255}, Rgb{0, 0, 0}, 0.5, Rgb{128, 128, 128}},
        {Rgb{0, 0, 0}, Rgb{3, 5, 1}, 0.5, Rgb{2, 3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t);
        EXPECT_EQ(Rgb::mix(c.from, c.to, c.t), c.want);
    }
    // A NaN factor gives the starting colour, so it never reaches the conversion to a byte.
    EXPECT_EQ(Rgb::mix(a, b, std::nan("")), a);
}

TEST(Colour, PackedFormHasRedInTheLowestByte) {
    const Rgb red = Rgb::from_packed(0x0000FF);
    EXPECT_EQ(red, (Rgb{255, 0, 0}));
    EXPECT_EQ(red.qcolor(), QColor::fromRgbF(1, 0, 0, 1));
    // Red 0x12 sits in the low byte and blue 0x56 in the third, so the hex digits read blue,
    // green, red.
    EXPECT_EQ((Rgb{0x12, 0x34, 0x56}).packed(), 0x563412u);
    EXPECT_EQ(Rgb::from_packed(Rgb{1, 2, 3}.packed()), (Rgb{1, 2, 3}));
    EXPECT_NEAR(red.qcolor_alpha(0.25).alphaF(), 0.25, 0.002);
}

}  // namespace
}  // namespace quenlo::ui::design
