// The welcome page's arithmetic: where the illustration and the column
// stand on wide and narrow pages, the button row, flowing buttons, the
// permission state row, the more-below button and the name tag.

#include "ui/detail/welcome/layout.hpp"

#include <gtest/gtest.h>

namespace quenlo::ui::welcome::layout {
namespace {

// Compares within 1e-9, since the expected frames are worked out in floating point and may differ
// in the last bits.
void expect_rect(const QRectF& got, const QRectF& want) {
    EXPECT_NEAR(got.x(), want.x(), 1e-9);
    EXPECT_NEAR(got.y(), want.y(), 1e-9);
    EXPECT_NEAR(got.width(), want.width(), 1e-9);
    EXPECT_NEAR(got.height(), want.height(), 1e-9);
}

// Wide pages put the art 28 from the left and the column 28 after it; narrow ones stack them with
// 12 between. The art keeps 160 : 150 when wide and is 1.1 times as wide as high when narrow. Wide
// kind at 860: art 300 x 281.25, column at 28 + 300 + 28 = 356. Narrow kind at 599: art 120 high,
// column at 24 + 120 + 12 = 156 with 468 - 132 = 336 left. The name page gives up 34 more for its
// tag.
TEST(WelcomeLayout, TheIllustrationAndTheColumnFollowThePageAndItsWidth) {
    struct Case {
        const char* name;
        Which page;
        QSizeF size;
        QRectF art;
        QRectF column;
    };
    // 566 high: L = 468.
    const Case cases[] = {
        {"wide kind",
         Which::Kind,
         {860, 566},
         {28, (468 - 281.25) / 2 + 24, 300, 281.25},
         {356, 24, 460, 468}},
        {"wide name keeps room for the tag",
         Which::Name,
         {860, 566},
         {28, (468 - 281.25 - 34) / 2 + 24, 300, 281.25},
         {356, 24, 460, 468}},
        {"wide pocket",
         Which::Pocket,
         {860, 566},
         {28, (468 - 403.125) / 2 + 24, 430, 403.125},
         {486, 24, 346, 468}},
        {"wide brain", Which::Brain, {860, 566}, {28, 24, 215, 201.5625}, {271, 24, 560, 468}},
        {"wide brain caps its column",
         Which::Brain,
         {1200, 566},
         {28, 24, 220, 206.25},
         {276, 24, 560, 468}},
        {"narrow kind",
         Which::Kind,
         {599, 566},
         {(599 - 132) / 2.0, 24, 132, 120},
         {69.5, 156, 460, 336}},
        {"narrow name",
         Which::Name,
         {599, 566},
         {(599 - 132) / 2.0, 24, 132, 120},
         {69.5, 190, 460, 302}},
        {"narrow pocket",
         Which::Pocket,
         {599, 566},
         {(599 - 1.1 * 159.12) / 2, 24, 1.1 * 159.12, 159.12},
         {69.5, 24 + 159.12 + 12, 460, 468 - 159.12 - 12}},
        // L = 400: below 420 only the hello, kind and colour pages keep art.
        {"short narrow tips", Which::Tips, {500, 498}, {250, 24, 0, 0}, {28, 24, 444, 400}},
        {"short narrow hello",
         Which::Hello,
         {500, 498},
         {(500 - 96.8) / 2, 24, 96.8, 88},
         {28, 124, 444, 300}},
        {"short narrow colour small",
         Which::Colour,
         {400, 298},
         {(400 - 61.6) / 2, 24, 61.6, 56},
         {28, 92, 344, 132}},
    };
    // The pocket's art takes half of an 860 page, 430, which leaves its column 860 - 486 - 28 =
    // 346. The brain's takes a quarter, 215, but stops at 220 on a 1200 page, where a quarter
    // would be 300.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Frames f = frames(c.page, c.size);
        expect_rect(f.art, c.art);
        expect_rect(f.column, c.column);
    }
}

// The room is the page's height less 98, so 566 gives 468. At 100 only 2 would remain and the
// floor of 40 applies; the column of a 120 high page gets the same floor.
TEST(WelcomeLayout, TheRoomIsAtLeastForty) {
    EXPECT_DOUBLE_EQ(room(566), 468);
    EXPECT_DOUBLE_EQ(room(100), 40);
    EXPECT_DOUBLE_EQ(frames(Which::Tips, {500, 120}).column.height(), 40);
}

// The next button sets the line: its top is 566 - 20 - 36 = 510, and the 30 high buttons are
// centred on it at 510 + 3 = 513. Margins are 28 and gaps 12. Without a back button the keys
// button moves to the left margin.
TEST(WelcomeLayout, TheButtonRowStandsTwentyAboveTheBottom) {
    const ButtonSizes sizes{{60, 30}, {30, 30}, {50, 30}, {100, 36}, false};
    const ButtonFrames b = buttons(sizes, {860, 566});
    expect_rect(b.next, {860 - 28 - 100, 510, 100, 36});
    expect_rect(b.skip, {860 - 28 - 100 - 12 - 50, 513, 50, 30});
    expect_rect(b.back, {28, 513, 60, 30});
    expect_rect(b.keys, {28 + 60 + 12, 513, 30, 30});
    ButtonSizes first = sizes;
    first.back_hidden = true;
    EXPECT_DOUBLE_EQ(buttons(first, {860, 566}).keys.x(), 28);
}

// A row is 36 high, or 53 with a note, with 2 between rows, so three rows add 4 and a single row
// adds nothing. The content width is the smaller argument less 14, and at least 60.
TEST(WelcomeLayout, OptionListsCountTheirNotesAndGaps) {
    EXPECT_DOUBLE_EQ(options_height({}), 0);
    EXPECT_DOUBLE_EQ(options_height({false}), 36);
    EXPECT_DOUBLE_EQ(options_height({true, false, true}), 53 + 36 + 53 + 4);
    EXPECT_DOUBLE_EQ(content_width(460, 500), 446);
    EXPECT_DOUBLE_EQ(content_width(460, 300), 286);
    EXPECT_DOUBLE_EQ(content_width(20, 300), 60);
}

// Gaps are 8 both ways. The third button would end at 216 + 100 = 316, past 220, so it starts a
// new line at 50 + 30 + 8 = 88.
TEST(WelcomeLayout, FlowingButtonsBreakWhenTheyPassTheWidth) {
    const Flow f = flow({{100, 30}, {100, 30}, {100, 30}}, 220, 50);
    ASSERT_EQ(f.frames.size(), 3U);
    expect_rect(f.frames[0], {0, 50, 100, 30});
    expect_rect(f.frames[1], {108, 50, 100, 30});
    expect_rect(f.frames[2], {0, 88, 100, 30});
    // This is the y at which the last line starts, not the 118 where its button ends; a caller
    // placing something below has to add the height.
    EXPECT_DOUBLE_EQ(f.bottom, 88);
    // A button wider than the row stays on the first line alone.
    const Flow wide = flow({{300, 30}, {10, 30}}, 220, 0);
    expect_rect(wide.frames[0], {0, 0, 300, 30});
    expect_rect(wide.frames[1], {0, 38, 10, 30});
}

// Buttons start 16 below the row: 100 + 66 + 16 = 182. Side by side they need 120 + 12 + 150 =
// 282, which fits in 400 but not in 250, where the open button drops 8 below the allow button, to
// 182 + 36 + 8 = 226.
TEST(WelcomeLayout, ThePermissionButtonsShareALineWhenTheyFit) {
    StateSizes sizes;
    sizes.text_height = 21;
    sizes.allow_width = 120;
    sizes.open = QSizeF(150, 30);
    const StateRow side = state_row(sizes, 400, 100);
    expect_rect(side.row, {0, 100, 400, 66});
    expect_rect(*side.allow, {0, 182, 120, 36});
    expect_rect(*side.open, {132, 185, 150, 30});
    EXPECT_DOUBLE_EQ(side.bottom, 218);
    const StateRow under = state_row(sizes, 250, 100);
    expect_rect(*under.open, {0, 226, 150, 30});
    EXPECT_DOUBLE_EQ(under.bottom, 256);
    // Alone, the open button keeps its own height; without buttons the row
    // is only as tall as its text.
    sizes.allow_width.reset();
    const StateRow open = state_row(sizes, 400, 0);
    expect_rect(open.row, {0, 0, 400, 45});
    expect_rect(*open.open, {0, 61, 150, 30});
    sizes.open.reset();
    // With no button at all, bottom still includes the gap of 16 after the row: 45 + 16 = 61.
    EXPECT_DOUBLE_EQ(state_row(sizes, 400, 0).bottom, 61);
    EXPECT_DOUBLE_EQ(state_text_width(30), 40);
}

// The button is centred under the column, at 356 + (460 - 30) / 2 = 571, and on the next button's
// height.
TEST(WelcomeLayout, TheMoreButtonKeepsTwelveFromItsNeighbours) {
    const QRectF more = more_frame(30, {356, 24, 460, 468}, {700, 510, 100, 36});
    expect_rect(more, {356 + 215, 513, 30, 30});
    EXPECT_TRUE(more_fits(more, {28, 513, 30, 30}, 650));
    // The left neighbour ends at 28 + 540 = 568, only 3 before the button's 571. The check below
    // leaves 11 on the right, one short of the 12 needed.
    EXPECT_FALSE(more_fits(more, {28, 513, 540, 30}, 650));
    EXPECT_FALSE(more_fits(more, {28, 513, 30, 30}, more.right() + 11));
}

TEST(WelcomeLayout, TheTagStandsUnderTheFigure) {
    // A 320 x 150 art: scale 1, origin (80, 0); the figure's anchor at 22.
    const QRectF tag = tag_frame(60, 21, {28, 100, 320, 150}, {80, 0}, 1, 22);
    expect_rect(tag, {28 + (320 - 84) / 2.0, 100 + 150 - 22 + 16, 84, 26});
    // The tag is 4 higher than its text but at least 26: a text of 40 gives 44, while one of 21
    // would give only 25.
    EXPECT_DOUBLE_EQ(tag_frame(60, 40, {0, 0, 10, 10}, {}, 1, 8).height(), 44);
}

// A page down moves by the view's height less 56, but by at least 40, and stops at the document's
// end: 600 + 244 is cut to 1000 - 300 = 700. A document shorter than the view stays at 0.
TEST(WelcomeLayout, OnePageDownStaysInsideTheDocument) {
    EXPECT_DOUBLE_EQ(page_down(0, 300, 1000), 244);
    EXPECT_DOUBLE_EQ(page_down(600, 300, 1000), 700);
    EXPECT_DOUBLE_EQ(page_down(0, 60, 1000), 40);
    EXPECT_DOUBLE_EQ(page_down(0, 300, 200), 0);
    EXPECT_DOUBLE_EQ(help_width(860), 420);
    EXPECT_DOUBLE_EQ(help_width(400), 344);
}

}  // namespace
}  // namespace quenlo::ui::welcome::layout
