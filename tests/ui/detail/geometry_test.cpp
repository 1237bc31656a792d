// Where the detail window's case stands on a screen and how its insides are
// laid out.
#include "ui/detail/geometry.hpp"

#include <gtest/gtest.h>

namespace quenlo::ui::detail::geometry {
namespace {

TEST(PlaceCase, ALargeScreenTakesTheLargestCaseCentredAboveTheAnchor) {
    // Heights count upwards here: the case stands on the anchor, so y is 100 + 6 = 106, and x is
    // 700 - 860 / 2 = 270.
    const Box got = place_case({0, 0, 1440, 900}, 700, 100, 6);
    EXPECT_EQ(got, (Box{270, 106, 860, 620}));
}

TEST(PlaceCase, ANarrowScreenKeepsTheLeastWidthFromItsLeftMargin) {
    const Box got = place_case({100, 0, 500, 900}, 350, 100, 8);
    // The margins leave 500 - 16 = 484, less than the least width, so the width wins and the right
    // edge lands at 108 + 560 = 668, past the screen's 600.
    EXPECT_EQ(got.width, 560);
    EXPECT_EQ(got.x, 108);
    EXPECT_GT(got.x + got.width, 100 + 500.0);
}

TEST(PlaceCase, AnAnchorNearAnEdgeKeepsTheCaseEightPointsInside) {
    const Box v{0, 40, 1440, 860};
    const Box right = place_case(v, 1430, 60, 8);
    EXPECT_EQ(right.x + right.width, 1440 - 8);
    const Box left = place_case(v, 3, 60, 8);
    EXPECT_EQ(left.x, 8);
    // High up, the case comes down to stay inside the top margin.
    const Box high = place_case(v, 700, 880, 8);
    // Standing on the anchor, the top would reach 888 + 620 = 1508, so y drops to 272 and the
    // height stays whole.
    EXPECT_EQ(high.y + high.height, 40 + 860 - 8);
    EXPECT_EQ(high.height, 620);
}

TEST(PlaceCase, ASmallScreenGetsTheCaseSizedToItsFrame) {
    const Box got = place_case({0, 0, 800, 560}, 400, 20, 6);
    EXPECT_EQ(got.width, 784);
    EXPECT_EQ(got.height, 544);
    EXPECT_EQ(got.x, 8);
    // 20 + 6 = 26 would put the top at 570, past 552, so the case comes down to the margin.
    EXPECT_EQ(got.y, 8);
    EXPECT_EQ(place_case({0, 0, 10, 10}, 0, 0, 6).width, 560);
}

TEST(PlaceCase, OriginsRoundHalvesAwayFromZero) {
    EXPECT_EQ(place_case({0, 0, 1440, 900}, 700.5, 100.5, 6).x, 271);
    // -1299.5 - 430 = -1729.5 must give -1730; adding a half and flooring would give -1729.
    EXPECT_EQ(place_case({-2000, 0, 1440, 900}, -1299.5, 100.5, 6).x, -1730);
}

TEST(NavWidth, AThirdOfThePlateHeldBetween180And216) {
    EXPECT_EQ(nav_width(824), 216);  // the largest case
    EXPECT_EQ(nav_width(524), 180);  // the least: 523 - 420 = 103, held at 180
    // 600 - 420 = 180 is less than a third, 200, and wins; at 640 the third, 213, is less than
    // 219.
    EXPECT_EQ(nav_width(601), 180);
    EXPECT_EQ(nav_width(640), 213);
    EXPECT_EQ(nav_width(0), 180);
}

TEST(LayOut, TheLargestCaseWithTheNavigation) {
    const Insides got = lay_out({860, 620, true, false, 18, 12});
    EXPECT_EQ(got.ground_line, 602);
    EXPECT_EQ(got.ground, (Rect{0, 590, 860, 30}));
    EXPECT_EQ(got.plate, (Rect{18, 64, 824, 524}));
    EXPECT_EQ(got.nav_width, 216);
    // The separator, header and pages are measured from the plate's corner, the band and ground
    // from the case's.
    EXPECT_EQ(got.separator, (Rect{216, 0, 1, 524}));
    EXPECT_EQ(got.content_x, 217);
    EXPECT_EQ(got.content_width, 607);
    EXPECT_EQ(got.header, (Rect{237, 14, 567, 28}));
    EXPECT_EQ(got.pages, (Rect{217, 0, 607, 524}));
    EXPECT_EQ(got.band, (Rect{18, 14, 824, 28}));
}

TEST(LayOut, TheConversationPutsItsPageUnderTheHeaderAndAHiddenNavTakesNoRoom) {
    const Insides talk = lay_out({860, 620, true, true, 18, 12});
    EXPECT_EQ(talk.pages, (Rect{217, 54, 607, 470}));
    const Insides bare = lay_out({860, 620, false, false, 20, 7});
    EXPECT_EQ(bare.nav_width, 0);
    EXPECT_EQ(bare.content_x, 0);
    // The ground line is 620 - 20 = 600, and 600 - 14 - 64 leaves 522.
    EXPECT_EQ(bare.pages, (Rect{0, 0, 824, 522}));
}

TEST(LayOut, ATinyCaseKeepsItsGroundLineAt92AndNothingNegative) {
    const Insides got = lay_out({20, 50, true, true, 18, 12});
    EXPECT_EQ(got.ground_line, 92);
    EXPECT_EQ(got.plate.width, 0);
    // The height follows from the held ground line: 92 - 14 - 64 = 14.
    EXPECT_EQ(got.plate.height, 14);
    EXPECT_EQ(got.content_width, 0);
    EXPECT_EQ(got.header.width, 0);
    EXPECT_EQ(got.pages.height, 0);
    EXPECT_EQ(lay_out({0, std::nan(""), false, false, 18, 12}).ground_line, 92);
}

}  // namespace
}  // namespace quenlo::ui::detail::geometry
