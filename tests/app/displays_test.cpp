/*
 * Checks the display geometry on small layouts worked out by hand, in points with y growing
 * upwards. Displays built by one helper go through the choice of a home display, the fitting of a
 * rectangle, the open edges and the neighbour. The last test starts from Qt's top-down pixels
 * instead and converts there and back.
 */
#include "ui/displays.hpp"

#include <gtest/gtest.h>

#include <QRect>

namespace quenlo::ui::displays {
namespace {

// The visible area equals the frame here, so only the Qt test can tell the two apart.
Display at(double x, double y, double w, double h) {
    Display d;
    d.frame = {x, y, w, h};
    d.visible = d.frame;
    return d;
}

TEST(Displays, HomeOfAPoint) {
    const std::vector<Display> two = {at(0, 0, 1000, 800), at(1000, 0, 1000, 800)};
    // The gap runs from 1000 to 1100: x = 1060 is 60 from the first display and 40 from the
    // second, while 1050 is 50 from both.
    const std::vector<Display> gap = {at(0, 0, 1000, 800), at(1100, 0, 1000, 800)};
    struct Case {
        const char* name;
        const std::vector<Display>* list;
        double x, y;
        double home_x;
    };
    const Case cases[] = {
        {"inside the first", &two, 10, 10, 0},
        {"on the shared edge: the right-hand one", &two, 1000, 10, 1000},
        {"bottom edge is inside", &two, 10, 0, 0},
        {"past everything: the nearest", &two, 2500, 100, 1000},
        {"in a gap, nearer the second", &gap, 1060, 100, 1100},
        {"in a gap, equally near: the first", &gap, 1050, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto home = home_of(*c.list, c.x, c.y);
        ASSERT_TRUE(home);
        EXPECT_EQ(home->frame.x, c.home_x);
    }
    EXPECT_FALSE(home_of({}, 0, 0));
    const std::vector<Display> one = {at(0, 0, 100, 100)};
    EXPECT_EQ(home_of(one, -500, 900)->frame, one[0].frame) << "the only one";
}

TEST(Displays, FitKeepsARectangleInside) {
    const Rect bounds{0, 0, 400, 300};
    // The size is kept even when it can't fit: 500 in 400 starts at the left bound and sticks out
    // by 100. A shift is the asked position minus the fitted one, 50 - 0 = 50.
    const Fitted wide = fit({50, 20, 500, 100}, bounds);
    EXPECT_EQ(wide.rect, (Rect{0, 20, 500, 100}));
    EXPECT_EQ(wide.shift_x, 50);
    const Fitted out = fit({390, -10, 50, 50}, bounds);
    EXPECT_EQ(out.rect, (Rect{350, 0, 50, 50}));
    EXPECT_EQ(out.shift_x, 40);
    EXPECT_EQ(out.shift_y, -10);
}

TEST(Displays, OpeningsWithinOnePoint) {
    const Display home = at(0, 0, 1000, 800);
    struct Case {
        const char* name;
        Display other;
        Openings open;
    };
    // The flags run left, right, above, below. The last display spans x 2000 to 3000, clear of the
    // rectangle's 100 to 150.
    const Case cases[] = {
        {"right, half a point apart", at(1000.5, 0, 1000, 800), {false, true, false, false}},
        {"right, 1.5 points apart", at(1001.5, 0, 1000, 800), {}},
        {"left", at(-1000, 100, 1000, 800), {true, false, false, false}},
        {"above", at(0, 800, 1000, 800), {false, false, true, false}},
        {"below, outside the band", at(2000, -800, 1000, 800), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Display> list = {home, c.other};
        EXPECT_EQ(openings(home.frame, {100, 100, 50, 50}, list), c.open);
    }
}

TEST(Displays, NeighbourOverlappedMost) {
    const Display home = at(0, 0, 1000, 800);
    const std::vector<Display> list = {home, at(1000, 0, 1000, 800), at(0, 800, 1000, 800)};
    EXPECT_EQ(neighbour_of(list, home, {950, 100, 100, 100})->frame.x, 1000);
    EXPECT_FALSE(neighbour_of(list, home, {900, 100, 100, 100})) << "touching an edge only";
    // Equal overlaps: the later display.
    EXPECT_EQ(neighbour_of(list, home, {990, 790, 20, 20})->frame.y, 800);
}

TEST(Displays, QtGeometryBecomesPointsFromThePrimarysBottomLeft) {
    // Primary 1920 x 1080 with a 40-pixel panel at its top; a 1280 x 1024
    // screen to its right whose top is 200 pixels lower.
    const QtScreen screens[] = {
        {0, 0, 1920, 1080, 0, 40, 1920, 1040, 60.0},
        {1920, 200, 1280, 1024, 1920, 200, 1280, 1024, -1.0},
    };
    const auto list = of_qt(screens);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].frame, (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(list[0].visible, (Rect{0, 0, 1920, 1040}));
    EXPECT_EQ(list[0].fps, 60.0);
    // The y axis flips about the primary's height: 1080 - 200 - 1024 = -144.
    EXPECT_EQ(list[1].frame, (Rect{1920, -144, 1280, 1024}));
    // Qt's rate of -1 comes out as 0.
    EXPECT_EQ(list[1].fps, 0.0);
    const QRect primary(0, 0, 1920, 1080);
    const auto back = to_qt(list[1].frame, primary);
    EXPECT_EQ(back[0], 1920);
    EXPECT_EQ(back[1], 200);
    EXPECT_EQ(from_qt(1920, 200, 1280, 1024, primary), list[1].frame);
}

}  // namespace
}  // namespace quenlo::ui::displays
