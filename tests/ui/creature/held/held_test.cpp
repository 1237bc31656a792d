/*
 * Checks where carried sheets stand, how they arrive and what is painted. rest gives the place
 * they settle at, pose gives their placement at one moment of the arrival, kept_in moves a
 * placement back inside an area, and draw paints it. Time is passed in as a plain number, so
 * arrivals are stepped through without waiting. plain_rest gives the arrival tests a common end
 * point.
 */
#include "ui/creature/held/held.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace quenlo::ui::held {
namespace {

const Sheet SHEET{28.5, 36};

Rest plain_rest() {
    Hold hold;
    hold.kind = HoldKind::Hold;
    hold.point = {60, 40};
    hold.style = 0;
    return rest(Body{150, {}, 180, 0}, hold, SHEET, false, 1, 0);
}

TEST(Held, CountTexts) {
    EXPECT_EQ(count_text(2), "2");
    EXPECT_EQ(count_text(99), "99");
    EXPECT_EQ(count_text(150), "99+");
}

TEST(Held, RestWithoutHandsMirrorsWithTheFacing) {
    Body body{150, {120, 40}, 180, 0};
    const Rest right = rest(body, Hold{}, SHEET, false, 1, 0);
    // The facing is -0.5, not -1, yet x is the full mirror image in the width of 180: 180 - 120 =
    // 60. The sign decides the side here, not the size.
    const Rest left = rest(body, Hold{}, SHEET, false, -0.5, 0);
    EXPECT_DOUBLE_EQ(right.position.x, 120);
    EXPECT_DOUBLE_EQ(left.position.x, 60);
    EXPECT_DOUBLE_EQ(right.position.y, 40 + 0.2 * 36);
    EXPECT_EQ(right.arrival, right.position);
}

TEST(Held, CatchOfTwelveFliesEightAndCountsAllOnLanding) {
    const Rest r = plain_rest();
    Fly fly{Fly::State::Flying, 10.0, 0, 12, {10, 200}};
    int most_in_air = 0;
    Placement last;
    // Three seconds in steps of 0.01, long enough for the arrival to finish; `last` then holds the
    // settled placement.
    for (double t = 10.0; t < 13.0; t += 0.01) {
        last = pose(fly, r, 12, false, t);
        int in_air = 0;
        for (const Slot& s : last.flying) {
            in_air += s.present ? 1 : 0;
        }
        most_in_air = std::max(most_in_air, in_air);
        EXPECT_LE(last.count, 12u);
        if (last.count > 8) {
            EXPECT_EQ(last.count, 12u);  // the count jumps once all have landed
        }
    }
    // At least two are in the air at some moment, so the flights overlap and do not wait for one
    // another.
    EXPECT_GE(most_in_air, 2);
    EXPECT_LE(most_in_air, 8);
    EXPECT_TRUE(last.settled);
    EXPECT_EQ(last.count, 12u);
    // Twelve things are shown as three sheets; the count carries the real number.
    EXPECT_EQ(last.sheets, 3);
    EXPECT_EQ(last.position, r.position);
}

TEST(Held, ReducedMotionOnlyFades) {
    const Rest r = plain_rest();
    Fly fly{Fly::State::Flying, 0.0, 0, 2, {10, 200}};
    // Half of the 0.2 second fade has passed, hence an alpha of 0.5. The scale is already the
    // final one, as nothing grows or flies with reduced motion.
    const Placement mid = pose(fly, r, 2, true, 0.1);
    EXPECT_DOUBLE_EQ(mid.scale, r.scale);
    EXPECT_NEAR(mid.alpha, 0.5, 1e-9);
    EXPECT_FALSE(mid.settled);
    for (const Slot& s : mid.flying) {
        EXPECT_FALSE(s.present);
    }
    EXPECT_TRUE(pose(fly, r, 2, true, 0.2).settled);
    Fly pop{Fly::State::FadingIn, 0.0, 0, 1, {}};
    EXPECT_LT(pose(pop, r, 1, false, 0.1).scale, r.scale);  // a pop-in also grows
}

TEST(Held, KeptInsideTheArea) {
    Placement p;
    p.position = {-50, -50};
    p.scale = 1;
    p.sheets = 1;
    p.badge = {13, 19};
    const Placement kept = kept_in(p, Area{0, -10, 180, 250}, SHEET, 0);
    // Half the width plus 2 is 14.25 + 2 = 16.25; half the height plus 3 is 18 + 3 = 21, counted
    // from the floor at 0 although the area reaches down to -10.
    EXPECT_DOUBLE_EQ(kept.position.x, SHEET.width / 2 + 2);
    EXPECT_DOUBLE_EQ(kept.position.y, SHEET.height / 2 + 3);  // the floor, not the area's bottom
    EXPECT_GE(kept.position.x + kept.badge.x, 11.5);
    // A box larger than the area sticks to its high side.
    const Placement squeezed = kept_in(p, Area{0, 0, 10, 10}, SHEET, 0);
    EXPECT_DOUBLE_EQ(squeezed.position.x, 10 - (SHEET.width / 2 + 2));
}

QImage drawn(std::uint64_t count) {
    QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Turns the y axis round, so that positions count up from the image's lower edge as they do in
    // a placement.
    painter.translate(0, 80);
    painter.scale(1, -1);
    Look look{count, std::nullopt, 0};
    Placement p;
    p.position = {30, 30};
    p.count = count;
    p.sheets = static_cast<std::uint8_t>(std::min<std::uint64_t>(count, 3));
    p.badge = {13.25, 19};
    draw(painter, look, p, SHEET);
    // The painter has to let go of the image before it is returned and read.
    painter.end();
    return image;
}

TEST(Held, OneSheetHasNoBadge) {
    const QImage one = drawn(1);
    const QImage two = drawn(2);
    // Pixel rows count down, so row 50 of 80 is height 30, the sheet's own position.
    EXPECT_GT(qAlpha(one.pixel(30, 50)), 0);  // the front sheet
    // The placement plus the badge offset: 30 + 13.25 gives column 43, and 30 + 19 gives height
    // 49.
    const QPoint badge(43, 80 - 49);          // the badge's centre
    EXPECT_EQ(qAlpha(one.pixel(badge)), 0);
    EXPECT_GT(qAlpha(two.pixel(badge)), 0);
}

}  // namespace
}  // namespace quenlo::ui::held
