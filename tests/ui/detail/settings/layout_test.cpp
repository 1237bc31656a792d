/*
 * Checks the settings page's placement arithmetic on plain numbers, with no window or widget. Text
 * heights come in as functions of a width, so the tests hand over fixed heights and, where it
 * matters, record the width they were asked for. The small rules for widths, tiles, buttons and
 * text boxes come first, then place_row, which combines them, then cards, folds and the header.
 * The last part covers the sheet that opens at a row: where it stands, how it grows and how the
 * keyboard moves through its options. Most comparisons are exact, so the direction of rounding is
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/detail/settings/pane_layout.hpp"
#include "ui/detail/settings/sheet_keys.hpp"
#include "ui/detail/settings/sheet_place.hpp"

namespace quenlo::ui::settings_page::layout {

// Readable frames in failures.
void PrintTo(const Rect& r, std::ostream* out) {
    *out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

namespace {

using design::views::option_list::Opt;

// The card is the scroll width less 40 and the row is the card less 32, each held at 1 or more: a
// scroll width of 10 would otherwise give -30. The box may take 45 % of the row and goes beside
// its label only if that leaves it 200.
TEST(SettingsLayoutWidths, TextBoxesGoUnderAtFourHundredFortyAndBesideAtFiveHundredSixty) {
    struct Case {
        double scroll;
        Widths widths;
        bool under;
        Size box;
    };
    const Case cases[] = {
        // 0.45 × 368 is under 200: under the label at the row's full width.
        {440, {400, 368}, true, {368, 36}},
        // 0.45 × 488 is over 200: beside, 200 wide.
        {560, {520, 488}, false, {200, 36}},
        {40, {1, 1}, true, {1, 36}},
        {10, {1, 1}, true, {1, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scroll);
        const Widths w = widths_for(c.scroll);
        EXPECT_EQ(w, c.widths);
        EXPECT_EQ(under(Live::TextBox, w.row, 0, 1), c.under);
        EXPECT_EQ(text_box_size(w.row, 1), c.box);
    }
    // A box of several lines always goes under, at the full width.
    EXPECT_EQ(under(Live::TextBox, 488, 0, 3), true);
    EXPECT_EQ(text_box_size(488, 3), (Size{488, 83}));
}

// An action goes under only when it is wider than 45 % of the row, so exactly 180 still stands
// beside. The controls in the loop have no such choice and give nullopt, however wide they are. A
// choice is capped at the same 45 % but never falls under 1, as the row of width 1 shows.
TEST(SettingsLayoutWidths, WhereEachLiveControlGoes) {
    const double b = 400;  // 45 % is 180
    EXPECT_EQ(under(Live::List, b), true);
    EXPECT_EQ(under(Live::Kinds, b), true);
    EXPECT_EQ(under(Live::Swatches, b), true);
    EXPECT_EQ(under(Live::Action, b, 180), false);
    EXPECT_EQ(under(Live::Action, b, 181), true);
    for (const Live live : {Live::None, Live::Switch, Live::Choice, Live::Link, Live::Fold})
        EXPECT_EQ(under(live, b, 1000), std::nullopt);
    EXPECT_EQ(choice_width(400, 300), 180);
    EXPECT_EQ(choice_width(400, 100), 100);
    EXPECT_EQ(choice_width(1, 50), 1);
}

// Different bodies can share one live control: segments and stated options are both shown as a
// list.
TEST(SettingsLayoutWidths, EachBodyNeedsItsLiveControl) {
    const module::ControlKey key{"k", 0};
    EXPECT_EQ(live_of(body::Note{}), Live::None);
    EXPECT_EQ(live_of(body::Code{}), Live::None);
    EXPECT_EQ(live_of(body::Scene{"jelly", 0}), Live::None);
    EXPECT_EQ(live_of(body::Segments{0, {}, key}), Live::List);
    EXPECT_EQ(live_of(body::Stated{0, {}, key}), Live::List);
    EXPECT_EQ(live_of(body::Choice{0, {}, key, 0}), Live::Choice);
    EXPECT_EQ(live_of(body::Write{}), Live::TextBox);
    EXPECT_EQ(live_of(body::Fold{2}), Live::Fold);
    EXPECT_EQ(live_of(body::Swatches{0, key}), Live::Swatches);
}

// The limits fit tiles of at least 250 with gaps of 10: two need 510, three need 770. At 520 a
// tile is (520 - 10) / 2 = 255, and the third value, 265, is the step from one tile to the next.
TEST(SettingsLayoutTiles, ColumnsByPageWidth) {
    struct Case {
        double w;
        int columns;
    };
    const Case cases[] = {{100, 1}, {509, 1}, {510, 2}, {769, 2}, {770, 3}, {2000, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        EXPECT_EQ(tile_grid(c.w).columns, c.columns);
    }
    EXPECT_EQ(tile_grid(520), (Grid{2, 255, 265}));
    EXPECT_EQ(tile_grid(800).tile, 260);
    EXPECT_EQ(tile_row_height(true), 104);
    EXPECT_EQ(tile_row_height(false), 87);
}

// Tiles begin 8 under their shelf's title, and each row of tiles is followed by 10. The first row
// is 104 high, so the next begins at 129 + 104 + 10 = 243. With no shelves the bottom is the top
// that was passed in.
TEST(SettingsLayoutTiles, ShelvesOfTilesInRowsAsTallAsTheirTallest) {
    const Fit title = [](double) { return 21.0; };
    // w = 520: two columns of 255.
    const TilesOut out = place_tiles(100, 520, {{title, {false, true, false}}, {title, {false}}});
    ASSERT_EQ(out.shelves.size(), 2u);
    EXPECT_EQ(out.shelves[0].title, (Rect{20, 100, 520, 21}));
    // One tile that splits makes its whole row 104 high.
    EXPECT_EQ(out.shelves[0].tiles,
              (std::vector<Rect>{{20, 129, 255, 104}, {285, 129, 255, 104}, {20, 243, 255, 87}}));
    // The second shelf's title stands 8 lower, after the first shelf's 6.
    EXPECT_EQ(out.shelves[1].title, (Rect{20, 243 + 87 + 10 + 6 + 8, 520, 21}));
    EXPECT_EQ(out.shelves[1].tiles, (std::vector<Rect>{{20, 383, 255, 87}}));
    EXPECT_EQ(out.bottom, 383 + 87 + 10 + 6);
    EXPECT_EQ(place_tiles(40, 520, {}).bottom, 40);
}

// The flag drops the extra 8 above the first title. The second number is where the content begins,
// 8 under the title: 63 + 21 + 8 = 92.
TEST(SettingsLayoutTiles, CardTitlesStandRightUnderTheHeaderThenLower) {
    const Fit title = [](double) { return 21.0; };
    EXPECT_EQ(card_title(63, 400, true, title), (std::pair<Rect, double>{{20, 63, 400, 21}, 92}));
    EXPECT_EQ(card_title(63, 400, false, title), (std::pair<Rect, double>{{20, 71, 400, 21}, 100}));
}

// Plain rows are 36 high: 3 × 36 + 2 × 2 = 112. Gaps count only between rows, so an empty list is
// 0 high and not negative. A note makes a row 53 high and a portrait 52.
TEST(SettingsLayoutRows, OptionListsStackTheirRowsTwoApart) {
    const std::vector<Opt> plain{{.title = "a"}, {.title = "b"}, {.title = "c"}};
    EXPECT_EQ(option_list_height(plain), 112);
    EXPECT_EQ(option_list_height({}), 0);
    const std::vector<Opt> mixed{{.title = "a", .note = "n"}, {.title = "b", .portrait = "jelly"}};
    EXPECT_EQ(option_list_height(mixed), 53 + 2 + 52);
}

// Buttons stand 8 apart: 80 + 8 + 77 = 165, just inside 165.6. The decision is made once for the
// whole card, so that its rows look alike. With no buttons at all the answer is beside.
TEST(SettingsLayoutRows, ButtonsStandBesideTheirTextsOnlyWhenEveryRowFits) {
    const double b = 368;  // 45 % is 165.6
    const std::vector<Size> pair{{80, 28}, {77, 28}};
    EXPECT_EQ(buttons_total(pair), 165);
    EXPECT_EQ(buttons_total({}), 0);
    EXPECT_TRUE(buttons_beside({165, 60}, b));
    // One pair too wide sends the buttons of both rows under their texts.
    EXPECT_FALSE(buttons_beside({165, 170}, b));
    EXPECT_TRUE(buttons_beside({}, b));
}

// The 16 in H is the gap between the text and the first button. The paragraph has to be measured
// at the width left over, 368 - 124 = 244, because its height depends on it. The text and each
// button are then centred separately in the row's height of 56.
TEST(SettingsLayoutRows, AParagraphWithButtonsBesideIt) {
    // Two buttons, 60 and 40 wide: H = 60 + 8 + 40 + 16 = 124.
    double fitted_to = 0;
    const Fit paragraph = [&fitted_to](double width) {
        fitted_to = width;
        return 17.0;
    };
    const BesideOut out = beside(100, 368, paragraph, {{60, 28}, {40, 36}});
    EXPECT_EQ(fitted_to, 244);
    // a = max(36, 17) + 20 = 56.
    EXPECT_EQ(out.paragraph, (Rect{0, 100 + 20, 244, 17}));  // round(19.5)
    ASSERT_EQ(out.buttons.size(), 2u);
    EXPECT_EQ(out.buttons[0], (Rect{260, 114, 60, 28}));
    EXPECT_EQ(out.buttons[1], (Rect{328, 110, 40, 36}));
    EXPECT_EQ(out.bottom, 156);
    // The last button ends at the row's right edge.
    EXPECT_EQ(out.buttons[1].x + out.buttons[1].width, 368);

    // With no buttons the text has the full width. 34.5 + 20 = 54.5 becomes a whole 55, so what
    // follows starts on a whole point.
    const BesideOut lone = alone(10, 368, [](double) { return 34.5; });
    EXPECT_EQ(lone.paragraph.y, 20);
    EXPECT_EQ(lone.bottom, 10 + 55);
}

// A text of height 0 still gives a row of 28 + 20 = 48, because the button sets the height.
TEST(SettingsLayoutRows, AFoldButtonOfAnUntitledGroupHasAPlace) {
    // A row with no label and only its fold button: the button stands at the
    // row's right end like a paragraph's one button.
    const BesideOut out = beside(0, 368, [](double) { return 0.0; }, {{28, 28}});
    ASSERT_EQ(out.buttons.size(), 1u);
    EXPECT_EQ(out.buttons[0], (Rect{340, 10, 28, 28}));
    EXPECT_EQ(out.bottom, 48);
}

// The first line starts 2 above the given top. The row above ends with 10 of padding, so this
// leaves 8 between its content and the buttons. The first two take 90 + 8 + 90 = 188 of the 200;
// the third would end at 226. With no buttons the top comes back unchanged, without the 10 of
// padding.
TEST(SettingsLayoutRows, ButtonsFlowUnderARowAndWrap) {
    const FlowOut out = flow(50, 200, {{90, 28}, {90, 36}, {30, 28}, {250, 28}});
    ASSERT_EQ(out.buttons.size(), 4u);
    EXPECT_EQ(out.buttons[0], (Rect{0, 48, 90, 28}));
    EXPECT_EQ(out.buttons[1], (Rect{98, 48, 90, 36}));
    // The third would pass 200: a new line 8 under the tallest of the first.
    EXPECT_EQ(out.buttons[2], (Rect{0, 92, 30, 28}));
    // The fourth is wider than the row: it still wraps only after another.
    EXPECT_EQ(out.buttons[3], (Rect{0, 128, 250, 28}));
    EXPECT_EQ(out.bottom, 128 + 28 + 10);
    // Wider than the row but first on its line: it stays.
    EXPECT_EQ(flow(0, 100, {{250, 28}}).buttons[0], (Rect{0, -2, 250, 28}));
    EXPECT_EQ(flow(50, 200, {}).bottom, 50);
}

// A note of height 0 counts as one line of 17, so the rows below don't jump when a note appears.
// Only a taller note, here 34, pushes the bottom further down. The bubble's point lies half the
// given width in from the right edge, 368 - 20 = 348, and 14 under the row's middle, 30 + 14 = 44.
TEST(SettingsLayoutRows, TextBoxesKeepALineForTheirNote) {
    EXPECT_EQ(text_box_bottom(10, 36, 0), std::ceil(10 + 36 + 4 + 17 + 10));
    EXPECT_EQ(text_box_bottom(10, 36, 34), 94);
    EXPECT_EQ(bubble_point(368, 60, {40, 24}), (std::pair<double, double>{348, 44}));
}

// A text whose height is the same at any width. The height is captured by value, since the
// function outlives this call.
Fit height(double h) {
    return [h](double) { return h; };
}

// The bubble's frame is the row's own, while its starting point is relative to that frame: (348,
// 36) stays the same wherever the row stands. The buttons go under the row, 2 above its bottom at
// 144.
TEST(SettingsLayoutPlaceRow, ASwitchRowWithABubbleAndButtonsUnderIt) {
    RowIn in;
    in.head = Head::Row;
    in.fit = height(44);
    in.live = Live::Switch;
    in.bubble = Size{40, 24};
    in.buttons = {{90, 28}, {90, 28}};
    const RowOut out = place_row(100, 368, in);
    EXPECT_EQ(out.head, (Rect{0, 100, 368, 44}));
    EXPECT_FALSE(out.live);  // the switch stays inside its row
    EXPECT_EQ(out.bubble, (Rect{0, 100, 368, 44}));
    EXPECT_EQ(out.bubble_from, (std::pair<double, double>{348, 36}));
    ASSERT_EQ(out.buttons.size(), 2u);
    EXPECT_EQ(out.buttons[1], (Rect{98, 142, 90, 28}));
    EXPECT_EQ(out.bottom, 142 + 28 + 10);
}

// The list starts at 38, 2 above the label's bottom at 40, as buttons under a row do.
TEST(SettingsLayoutPlaceRow, AListUnderItsLabelAndATextBoxWithItsNote) {
    RowIn list;
    list.head = Head::Row;
    list.fit = height(40);
    list.live = Live::List;
    list.live_size = {368, 112};
    list.live_under = true;
    const RowOut listed = place_row(0, 368, list);
    EXPECT_EQ(listed.live, (Rect{0, 38, 368, 112}));
    EXPECT_EQ(listed.bottom, 38 + 112 + 10);

    // Copied from the list's row, so the box begins with the same label height and also goes under
    // it.
    RowIn box = list;
    box.live = Live::TextBox;
    box.live_size = text_box_size(368, 1);
    double note_width = 0;
    box.note = [&note_width](double width) {
        note_width = width;
        return 17.0;
    };
    // The note is set in by 12 and runs to the row's right edge, so it must be measured at 368 -
    // 12 = 356. Measured at the full width, it could wrap into more lines than its frame has room
    // for.
    const RowOut under = place_row(0, 368, box);
    EXPECT_EQ(under.live, (Rect{0, 38, 368, 36}));
    EXPECT_EQ(under.note, (Rect{12, 78, 356, 17}));
    EXPECT_EQ(note_width, 356);
    EXPECT_EQ(under.bottom, std::ceil(38 + 36 + 4 + 17 + 10));

    // Beside its label, 200 wide, inside the row: the note under the box.
    box.live_under = false;
    // The row starts at 10 and the box 4 lower, at 14. The box with its note line ends at 81,
    // below the label's own bottom at 50, so the box decides where the row ends.
    box.live_size = text_box_size(488, 1);
    box.box_top_in_row = 4;
    box.note = {};
    const RowOut beside_label = place_row(10, 488, box);
    EXPECT_FALSE(beside_label.live);
    EXPECT_FALSE(beside_label.note);
    // An empty note still keeps its line.
    EXPECT_EQ(beside_label.bottom, std::ceil(14 + 36 + 4 + 17 + 10));
}

// The fold button is placed as one more button after the others. With a button of 60 beside it,
// that one moves left to 340 - 8 - 60 = 272 and the fold keeps the right end.
TEST(SettingsLayoutPlaceRow, AnUntitledFoldsButtonStandsAtTheRowsEnd) {
    RowIn fold;
    fold.head = Head::Paragraph;
    fold.fit = height(0);
    fold.live = Live::Fold;
    fold.live_size = {28, 28};
    const RowOut out = place_row(50, 368, fold);
    EXPECT_EQ(out.live, (Rect{340, 60, 28, 28}));
    EXPECT_EQ(out.bottom, 98);
    // With the card's buttons beside their texts, it comes after them.
    fold.buttons = {{60, 28}};
    fold.buttons_beside = true;
    const RowOut both = place_row(0, 368, fold);
    EXPECT_EQ(both.buttons, (std::vector<Rect>{{272, 10, 60, 28}}));
    EXPECT_EQ(both.live, (Rect{340, 10, 28, 28}));
}

// No head is set for the text, so these rows also show that a paragraph is the default. Under the
// text, the button starts at 54 - 2 = 52. Beside it, the text loses 60 + 16 and becomes 292 wide,
// and the button is centred: (54 - 28) / 2 = 13. A scene is 133 high with 10 above and below.
TEST(SettingsLayoutPlaceRow, ParagraphsAndScenes) {
    RowIn text;
    text.fit = height(34);
    text.buttons = {{60, 28}};
    text.buttons_beside = false;
    const RowOut under = place_row(0, 368, text);
    EXPECT_EQ(under.head, (Rect{0, 10, 368, 34}));
    EXPECT_EQ(under.buttons, (std::vector<Rect>{{0, 52, 60, 28}}));
    EXPECT_EQ(under.bottom, 90);
    text.buttons_beside = true;
    const RowOut side = place_row(0, 368, text);
    EXPECT_EQ(side.head, (Rect{0, 10, 292, 34}));
    EXPECT_EQ(side.buttons, (std::vector<Rect>{{308, 13, 60, 28}}));
    EXPECT_EQ(side.bottom, 54);
    RowIn scene;
    scene.head = Head::Scene;
    EXPECT_EQ(place_row(20, 368, scene).head, (Rect{0, 30, 368, 133}));
    EXPECT_EQ(place_row(20, 368, scene).bottom, 173);
}

// A card adds 16 on each side of its content, so 120 becomes 152, and the next card starts 16
// lower: 100 + 152 + 16 = 268. The content's frame is relative to the card. The document ends 8
// after the last of these gaps.
TEST(SettingsLayoutCards, FramesAndTheDocumentsHeight) {
    const Widths w = widths_for(440);
    const CardOut out = card(100, w, 120);
    EXPECT_EQ(out.card, (Rect{20, 100, 400, 152}));
    EXPECT_EQ(out.content, (Rect{16, 16, 368, 120}));
    EXPECT_EQ(out.next, 268);
    // A card whose rows are all folded away is an empty card 32 pt high.
    EXPECT_EQ(card(0, w, 0).card.height, 32);
    EXPECT_EQ(document_height(268), 276);
}

// Rows outside any fold are shown without a look at the state, and a fold starts closed. The key
// is the card together with the number, so fold 1 of another card stays closed. Closing removes
// the entry again, so an empty state means that everything is closed.
TEST(SettingsLayoutCards, FoldsOpenAndCloseByCardAndNumber) {
    Folds folds;
    EXPECT_TRUE(shown(folds, 0, std::nullopt));
    EXPECT_FALSE(shown(folds, 0, 1));
    toggle_fold(folds, 0, 1);
    EXPECT_TRUE(shown(folds, 0, 1));
    EXPECT_FALSE(shown(folds, 1, 1));
    toggle_fold(folds, 0, 1);
    EXPECT_FALSE(shown(folds, 0, 1));
    EXPECT_TRUE(folds.empty());
}

// Each part that is present pushes down the ones after it. The back button ends at 48 and the
// title follows 8 lower, at 56. The chip, 30 high, is centred on the title's 27, which lifts it 2
// above the title.
TEST(SettingsLayoutHeader, PlacesTheHeaderTopDown) {
    HeaderIn in;
    in.back = Size{120, 28};
    in.title = [](double width) {
        EXPECT_EQ(width, 360);  // 40 pt left for the chip
        return 27.0;
    };
    in.chip = true;
    in.about = [](double) { return 17.0; };
    in.status = [](double width) {
        EXPECT_EQ(width, 384);
        return 17.0;
    };
    in.problems = [](double) { return 34.0; };
    const HeaderOut out = header(400, in);
    EXPECT_EQ(out.back, (Rect{20, 20, 120, 28}));
    EXPECT_EQ(out.title, (Rect{60, 56, 360, 27}));
    EXPECT_EQ(out.chip, (Rect{20, 54, 30, 30}));  // round(-1.5) is -2
    EXPECT_EQ(out.about, (Rect{20, 87, 400, 17}));
    EXPECT_EQ(out.status, (Rect{36, 108, 384, 17}));
    EXPECT_EQ(out.dot, (Rect{20, 113, 8, 8}));
    // The problems stand 16 under the status. Their bullet is centred on the first line and not on
    // the whole text: it sits 5 below the top, just as the dot does beside the single status line.
    EXPECT_EQ(out.problems, (Rect{36, 141, 384, 34}));
    EXPECT_EQ(out.bullet, (Rect{20, 146, 8, 8}));
    EXPECT_EQ(out.bottom, 191);

    // Parts left out take no space: the title moves up to 20 and gets the chip's 40 back.
    HeaderIn bare;
    bare.title = [](double width) {
        EXPECT_EQ(width, 400);
        return 27.0;
    };
    const HeaderOut plain = header(400, bare);
    EXPECT_FALSE(plain.back);
    EXPECT_FALSE(plain.chip);
    EXPECT_FALSE(plain.problems);
    EXPECT_EQ(plain.title, (Rect{20, 20, 400, 27}));
    EXPECT_EQ(plain.bottom, 20 + 27 + 16);
}

}  // namespace
}  // namespace quenlo::ui::settings_page::layout

namespace quenlo::ui::settings_page::sheet {
namespace {

using layout::Rect;

// A row 40 high in an area of 500 × 600. Tests vary the row's top, the number of options and the
// width, and change other fields afterwards.
PlaceIn sheet_in(double row_top, double rows = 3, double width = 300) {
    PlaceIn in;
    in.covered = {0, 0, 500, 600};
    in.left = 100;
    in.width = width;
    in.row_top = row_top;
    in.row_bottom = row_top + 40;
    in.title = [](double) { return 21.0; };
    for (int i = 0; i < rows; ++i)
        in.options.push_back({.title = "option"});
    return in;
}

// The body is at most 360 wide and loses 12 on each side: 336. The frames are nested: the list is
// relative to the content, 21 + 8 = 29 down, and the rows are relative to the list, so the third
// is at 2 × 38 = 76. A body of 20 would leave -4 for the content, which is held at 1.
TEST(SettingsSheetPlace, WidthsAndTheRowsInside) {
    const Placement wide = place(sheet_in(100, 3, 500));
    EXPECT_EQ(wide.body.width, 360);
    EXPECT_EQ(wide.content, (Rect{12, 12, 336, 21 + 8 + 112}));
    ASSERT_EQ(wide.rows.size(), 3u);
    EXPECT_EQ(wide.rows[2], (Rect{0, 76, 336, 36}));
    EXPECT_EQ(wide.list, (Rect{0, 29, 336, 112}));
    EXPECT_EQ(place(sheet_in(100, 3, 20)).content.width, 1);
}

// The tries have a fixed order, with a gap of 4 to the row. For the row at 500, a card below would
// end at 544 + 165 = 709, past 600, so it goes above.
TEST(SettingsSheetPlace, BelowTheRowElseAboveElsePinnedNearTheTop) {
    // The card is 21 + 8 + 112 + 24 = 165 high.
    EXPECT_EQ(place(sheet_in(100)).body.y, 144);            // under the row
    EXPECT_EQ(place(sheet_in(500)).body.y, 500 - 4 - 165);  // near the bottom: above it
    // Room neither below nor above: 16 pt from the top.
    PlaceIn crowded = sheet_in(200, 12);  // 21 + 8 + 12 × 36 + 11 × 2 + 24 = 507 high
    crowded.row_bottom = 300;
    EXPECT_EQ(place(crowded).body.y, 16);
    // Taller than the room under that: higher, never above the top.
    PlaceIn tall = sheet_in(200, 15);  // 621 high
    EXPECT_EQ(place(tall).body.y, 0);
    PlaceIn snug = sheet_in(200, 14);  // 583 high
    snug.covered.height = 590;
    // Pinned at 16, the card would end at 599, past 590. It moves up just enough to fit: 590 - 583
    // = 7.
    EXPECT_EQ(place(snug).body.y, 7);
}

// The right edge is corrected first and the left edge last, so the left one wins. A body of 360 in
// an area of 300 would otherwise start at -60 and hide the beginning of its texts.
TEST(SettingsSheetPlace, ShiftsLeftToStayInside) {
    PlaceIn in = sheet_in(100);
    in.left = 400;
    EXPECT_EQ(place(in).body.x, 200);
    in.left = -30;
    EXPECT_EQ(place(in).body.x, 0);
    in.width = 360;
    in.covered.width = 300;
    in.left = 10;
    EXPECT_EQ(place(in).body.x, 0);
}

// Times 60 the duration is 22.5, rounded up to 23 steps, and the frame at time 0 makes 24. The
// last frame is compared exactly, so it has to be the resting state itself and not a spring value
// close to it. The anchor is relative to the body: 180 - 100 = 80.
TEST(SettingsSheetGrow, TheSpringOpensFromTheRowAndEndsAtRest) {
    EXPECT_NEAR(grow_duration(), 0.375, 1e-9);
    const Rect below{100, 144, 300, 165};
    const auto frames = grow_frames(below, 180, 120);  // grows from above: opened below
    ASSERT_EQ(frames.size(), 24u);                     // ceil(0.375 × 60) = 23 frames
    EXPECT_DOUBLE_EQ(frames[0].scale, 0.9);
    EXPECT_DOUBLE_EQ(frames[0].shift_y, -6);
    EXPECT_DOUBLE_EQ(frames[0].opacity, 0);
    EXPECT_EQ(frames[0].anchor_x, 80);
    EXPECT_EQ(frames[0].anchor_y, 0);
    EXPECT_EQ(frames.back(), (Grown{1, 80, 0, 0, 1}));
    // The content is fully shown after 0.1 s.
    EXPECT_DOUBLE_EQ(grown(0.1, below, 180, 120).opacity, 1);
    EXPECT_DOUBLE_EQ(grown(0.05, below, 180, 120).opacity, 0.5);

    // The point at x 500 is 400 from the body's left edge and is held at its width of 300. Because
    // it lies below the body, the anchor is the bottom edge and the shift is positive.
    const Rect above{100, 100, 300, 165};
    const Grown up = grown(0, above, 500, 300);  // grows from below: opened above
    EXPECT_EQ(up.anchor_x, 300);                 // clamped into the body
    EXPECT_EQ(up.anchor_y, 165);
    EXPECT_DOUBLE_EQ(up.shift_y, 6);
}

}  // namespace
}  // namespace quenlo::ui::settings_page::sheet

namespace quenlo::ui::settings_page::sheet {
namespace {

// A chosen row that is disabled, or an index past the end such as 7, counts as no choice, and the
// first enabled row takes the focus. With no enabled row there is no focus at all.
TEST(SettingsSheetKeys, TheFocusStartsOnTheChosenOrFirstEnabledRow) {
    EXPECT_EQ(first_focus({true, true, true}, 2), 2u);
    EXPECT_EQ(first_focus({true, true, false}, 2), 0u);
    EXPECT_EQ(first_focus({false, true, true}, std::nullopt), 1u);
    EXPECT_EQ(first_focus({false, false}, 0), std::nullopt);
    EXPECT_EQ(first_focus({true}, 7), 0u);
}

// With no row to start from, the direction picks the end to begin at, and disabled rows are
// skipped from there too.
TEST(SettingsSheetKeys, StepsWrapAndSkipDisabledRows) {
    const std::vector<bool> rows{true, false, true, true};
    struct Case {
        const char* what;
        std::optional<std::size_t> from;
        int by;
        std::optional<std::size_t> to;
    };
    const Case cases[] = {
        {"down past a disabled row", 0, +1, 2},
        {"down from the last wraps to the first", 3, +1, 0},
        {"shift-tab from the first goes to the last", 0, -1, 3},
        {"up past a disabled row", 2, -1, 0},
        {"forward from no row: the first", std::nullopt, +1, 0},
        {"back from no row: the last", std::nullopt, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(step(rows, c.from, c.by), c.to);
    }
    // With nothing enabled the search has to stop after one round and give nullopt instead of
    // circling on. An empty list must end the same way, before any wrapping by its size of 0.
    EXPECT_EQ(step({false, false}, 0, +1), std::nullopt);
    EXPECT_EQ(step({}, std::nullopt, +1), std::nullopt);
    EXPECT_EQ(step({false, true}, std::nullopt, -1), 1u);
}

}  // namespace
}  // namespace quenlo::ui::settings_page::sheet
