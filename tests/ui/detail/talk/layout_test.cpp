// The conversation page's arithmetic: where the toolbar, transcript and chat
// field stand for a page size, how tall the field grows, how wide bubbles
// and rows may be, which side a turn stands on, and where the transcript
// scrolls.

#include "ui/detail/talk/layout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quenlo::ui::talk_page::layout {
namespace {

// One line stands 36 tall and each further line adds one line height, up to three of them. The
// last check adds 17.4 to 36 and expects 53.4 to come back as 53.
TEST(TalkPageLayout, FieldGrowsByAtMostThreeLines) {
    struct Case {
        std::size_t lines;
        double height;
    };
    // At a line height of 21, two lines give 36 + 21 = 57 and four give 36 + 63 = 99, where five
    // and forty stay. An empty field, counted as 0 lines, is as tall as one line.
    const Case cases[] = {{0, 36}, {1, 36}, {2, 57}, {3, 78}, {4, 99}, {5, 99}, {40, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(field_height(21, c.lines), c.height);
    }
    // Rounded to whole points.
    EXPECT_EQ(field_height(17.4, 2), 53);
}

TEST(TalkPageLayout, PiecesOfThePage) {
    struct Case {
        const char* name;
        QSizeF size;
        double past;
        double fresh;
        double field;
        Page page;
    };
    // In the roomy case the field's top is 480 - 20 - 36 = 424, and the transcript runs from 40 to
    // 12 above it: 424 - 12 - 40 = 372. A field grown to 99 moves its own top to 361 and takes the
    // same 63 from the transcript. The fresh button is placed from the right edge, 560 - 20 - 140
    // = 400, so its x depends on its width after the cap.
    const Case cases[] = {
        {"roomy",
         {560, 480},
         150,
         140,
         36,
         {{20, 0, 150, 28}, {400, 0, 140, 28}, {0, 40, 560, 372}, {20, 424, 520, 36}}},
        {"grown field",
         {560, 480},
         150,
         140,
         99,
         {{20, 0, 150, 28}, {400, 0, 140, 28}, {0, 40, 560, 309}, {20, 361, 520, 99}}},
        // Buttons take half the width at most.
        {"narrow",
         {200, 300},
         150,
         140,
         36,
         {{20, 0, 100, 28}, {80, 0, 100, 28}, {0, 40, 200, 192}, {20, 244, 160, 36}}},
        // The field keeps 40 wide and the transcript no height below zero.
        {"tiny",
         {50, 60},
         150,
         140,
         36,
         {{20, 0, 25, 28}, {5, 0, 25, 28}, {0, 40, 50, 0}, {20, 4, 40, 36}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Page got = page(c.size, c.past, c.fresh, c.field);
        EXPECT_EQ(got.past, c.page.past);
        EXPECT_EQ(got.fresh, c.page.fresh);
        EXPECT_EQ(got.transcript, c.page.transcript);
        EXPECT_EQ(got.field, c.page.field);
    }
    // Comparisons with NaN are false, so the order of operands in a clamp decides whether NaN gets
    // through. A NaN page width must still end at the field's floor of 40.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(page({nan, 300}, 10, 10, 36).field.width(), 40);
}

TEST(TalkPageLayout, BubblesNeverWiderThan440NorTheRowWidth) {
    struct Case {
        double content;
        double row;
        double limit;
    };
    // The row is the content less 20 on each side, but at least 80, and the limit is the smaller
    // of the row and 440. Content of 60 would leave 20, so the floor makes both 80, wider than the
    // content itself.
    const Case cases[] = {{1000, 960, 440}, {480, 440, 440}, {300, 260, 260}, {60, 80, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const Widths w = widths(c.content);
        EXPECT_EQ(w.row, c.row);
        EXPECT_EQ(w.limit, c.limit);
    }
}

TEST(TalkPageLayout, UserTurnsStandRightCreatureTurnsLeft) {
    // The right side gives 560 - 20 - 200 = 340. A width of 200.4 gives 339.6, which must land on
    // the whole point 340.
    EXPECT_EQ(turn_x(true, 560, 200), 340);
    EXPECT_EQ(turn_x(true, 560, 200.4), 340);
    EXPECT_EQ(turn_x(false, 560, 200), 20);
}

TEST(TalkPageLayout, ScrollTargetStaysInsideTheDocument) {
    struct Case {
        const char* name;
        std::optional<double> anchor;
        double document;
        double visible;
        double y;
    };
    // The furthest scroll is the document less the visible height, never below zero: 1000 - 300 =
    // 700, and 200 - 300 gives 0. No anchor means that end, while an anchor is held between 0 and
    // it, so 900 becomes 700 and -5 becomes 0.
    const Case cases[] = {
        {"the end", std::nullopt, 1000, 300, 700},
        {"short document", std::nullopt, 200, 300, 0},
        {"anchor", 420, 1000, 300, 420},
        {"anchor past the end", 900, 1000, 300, 700},
        {"anchor above the top", -5, 1000, 300, 0},
        {"anchor in a short document", 40, 200, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scroll_target(c.anchor, c.document, c.visible), c.y);
    }
}

}  // namespace
}  // namespace quenlo::ui::talk_page::layout
