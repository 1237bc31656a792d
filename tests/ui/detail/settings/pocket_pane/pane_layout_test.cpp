// The pocket pane's arithmetic at the widths the pane meets: the vignettes'
// rows, the buttons under them, the name box and a card of rows and choices.

#include "ui/detail/settings/pocket_pane/pane_layout.hpp"

#include <gtest/gtest.h>

namespace quenlo::ui::pocket_editor::layout {
namespace {

// Calls the layout functions with plain sizes and compares the rectangles they return, so no
// widget is needed. Pockets, vignettes and buttons flow left to right and wrap at the given width;
// block stacks pieces inside a card and asks each for its height at the width left to it. Expected
// values are written out as numbers, so changing a gap or inset in the layout means changing them
// here.
const std::vector<Size> BUTTONS{{90, 28}, {70, 28}, {76, 28}};

TEST(PocketPaneLayout, FivePocketsAndTheNewTileAtFourHundredMakeTwoRowsOfThree) {
    const PocketsOut out = pockets(6, BUTTONS, 400, false);
    ASSERT_EQ(out.vignettes.size(), 6U);
    // Tiles are 104 wide with 8 between: three take 328, and a fourth would need 440 of the 400.
    const double xs[] = {0, 112, 224, 0, 112, 224};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(out.vignettes[i].x, xs[i]) << i;
        EXPECT_EQ(out.vignettes[i].y, i < 3 ? 0 : 103) << i;
        EXPECT_EQ(out.vignettes[i].width, 104);
        EXPECT_EQ(out.vignettes[i].height, 95);
    }
    // The list spans the whole width, not just the 328 its tiles fill; 95 + 8 + 95 gives its
    // height.
    EXPECT_EQ(out.list, (Rect{0, 0, 400, 198}));
    EXPECT_EQ(out.buttons[0], (Rect{0, 214, 90, 28}));
    EXPECT_EQ(out.buttons[1], (Rect{98, 214, 70, 28}));
    EXPECT_EQ(out.buttons[2], (Rect{176, 214, 76, 28}));
    EXPECT_EQ(out.height, 242);
    EXPECT_FALSE(out.name_box);
}

TEST(PocketPaneLayout, VignetteRowsFollowTheWidth) {
    struct Case {
        double width;
        std::size_t count;
        std::size_t per_row;
    };
    // Two tiles need 104 + 8 + 104 = 216, so 215 holds one. Five need 552 of the 560; at 1000 the
    // count is the limit.
    for (const Case c : {Case{104, 3, 1}, Case{50, 2, 1}, Case{215, 4, 1}, Case{216, 4, 2},
                         Case{560, 6, 5}, Case{1000, 6, 6}}) {
        const Flow flow = vignettes(c.count, c.width);
        std::size_t first_row = 0;
        for (const Rect& r : flow.frames)
            first_row += r.y == 0 ? 1 : 0;
        EXPECT_EQ(first_row, c.per_row) << c.width;
        // The first tile of a row stands even where the width is too narrow for it.
        EXPECT_EQ(flow.frames.front().x, 0);
    }
    EXPECT_EQ(vignettes(0, 400).height, 0);
}

TEST(PocketPaneLayout, ButtonsWrapUnderTheTallestOfTheLineBefore) {
    // The flow starts at y 10. The third button would end at 376, past 200, so it drops to 10 + 36
    // + 8 = 54; the height, 82, includes the starting 10.
    const Flow flow = buttons({{90, 28}, {70, 36}, {200, 28}}, 10, 200);
    EXPECT_EQ(flow.frames[0], (Rect{0, 10, 90, 28}));
    EXPECT_EQ(flow.frames[1], (Rect{98, 10, 70, 36}));
    EXPECT_EQ(flow.frames[2], (Rect{0, 54, 200, 28}));
    EXPECT_EQ(flow.height, 82);
}

TEST(PocketPaneLayout, TheNameBoxStandsUnderTheButtonsNoWiderThanThreeHundredTwenty) {
    const PocketsOut wide = pockets(2, BUTTONS, 560, true);
    ASSERT_TRUE(wide.name_box);
    EXPECT_EQ(*wide.name_box, (Rect{0, 95 + 16 + 28 + 12, 320, 36}));
    EXPECT_EQ(wide.height, 95 + 16 + 28 + 12 + 36);
    const PocketsOut narrow = pockets(2, BUTTONS, 250, true);
    EXPECT_EQ(narrow.name_box->width, 250);
}

// A piece of fixed height at any width, shown and without a button.
PieceIn row_of(double height) {
    return {[height](double) { return height; }, std::nullopt, true};
}

TEST(PocketPaneBlock, RowsStackInACardSixteenIn) {
    const BlockOut out = block({row_of(50), row_of(40)}, 400);
    // Piece frames are relative to the content, not the card: the first row is at 0 while the
    // content starts at 16.
    EXPECT_EQ(out.pieces[0].row, (Rect{0, 0, 368, 50}));
    EXPECT_EQ(out.pieces[1].row, (Rect{0, 50, 368, 40}));
    EXPECT_EQ(out.card, (Rect{0, 0, 400, 122}));
    EXPECT_EQ(out.content, (Rect{16, 16, 368, 90}));
    EXPECT_EQ(out.height, 122);
}

TEST(PocketPaneBlock, AHiddenPieceTakesNoRoom) {
    PieceIn hidden = row_of(60);
    hidden.shown = false;
    const BlockOut out = block({row_of(50), hidden, row_of(40)}, 400);
    EXPECT_EQ(out.pieces[2].row.y, 50);
    EXPECT_EQ(out.height, 90 + 32);
}

TEST(PocketPaneBlock, AChoiceKeepsItsButtonBesideTheRowUpToTwoThirdsOfTheContent) {
    double asked = 0;
    PieceIn choice{[&asked](double w) {
                       asked = w;
                       return 30.0;
                   },
                   Size{120, 28}, true};
    const BlockOut out = block({choice}, 400);
    // Two thirds of 368 is about 245, so the 120 button stays beside the row, which is measured at
    // the remaining 232.
    EXPECT_EQ(asked, 368 - 120 - 16);
    // max(30, 28 + 16) high; the button right-aligned and centred.
    EXPECT_EQ(out.pieces[0].height, 44);
    EXPECT_EQ(*out.pieces[0].button, (Rect{248, 8, 120, 28}));
}

TEST(PocketPaneBlock, AWideChoiceButtonGoesUnderTheTitleFourIntoItsMargin) {
    PieceIn choice{[](double) { return 30.0; }, Size{300, 28}, true};
    const BlockOut out = block({row_of(20), choice}, 400);
    EXPECT_EQ(out.pieces[1].row, (Rect{0, 20, 368, 30}));
    // 300 exceeds that limit; the button starts at 20 + 30 - 4 = 46.
    EXPECT_EQ(*out.pieces[1].button, (Rect{0, 46, 300, 28}));
    EXPECT_EQ(out.pieces[1].height, 30 - 4 + 28 + 8);
}

TEST(PocketPaneBlock, AnEmptyBlockIsItsInsetsAndANarrowOneKeepsOnePoint) {
    EXPECT_EQ(block({}, 400).height, 32);
    // 20 less two insets of 16 would be -12.
    EXPECT_EQ(block({row_of(10)}, 20).content.width, 1);
}

}  // namespace
}  // namespace quenlo::ui::pocket_editor::layout
