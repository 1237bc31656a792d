// The creature menu's placement, sheets, glyphs and its handling of keys,
// the pointer and new items (driven through its own input, off screen).
#include "ui/creature/menu/menu.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/creature/menu/glyphs.hpp"
#include "ui/creature/menu/placement.hpp"
#include "ui/creature/menu/sheet.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::creature_menu {
namespace {

using displays::Rect;
namespace k = model::kind;
using model::Item;

// Positions on it count y up from the lower edge, so a sheet's y is its bottom and its top is y
// plus height.
const Rect SCREEN{0, 0, 1000, 800};

// An item that runs something when chosen and has no glyph; by default it runs an empty function,
// for tests that only need a row.
Item press(
    std::string title, std::function<void()> run = [] {}) {
    return {std::move(title), k::Action{std::move(run)}, {}};
}

// --- placement -----------------------------------------------------------

TEST(CreatureMenuPlacement, MainSheetStandsBesideTheBody) {
    struct Case {
        const char* name;
        Rect visible;
        Rect body;
        double pointer_y;
        placement::Placed expected;
    };
    // The sheet is 200 by 200 and keeps 8 from the body. On the right: x = 100 + 80 + 8 = 188, and
    // y = 300 + 30 - 200 = 130. In the second case the right side would end at 1138, past 1000, so
    // x = 850 - 8 - 200 = 642. In the third neither side fits, so x is held at 300 - 8 - 200 = 92.
    // In the last y would be -150 and is raised to 8.
    const Case cases[] = {
        {"right of the body, its top 30 above the pointer",
         SCREEN,
         {100, 100, 80, 100},
         300,
         {{188, 130, 200, 200}, false}},
        {"near the right edge: left of the body",
         SCREEN,
         {850, 100, 80, 100},
         300,
         {{642, 130, 200, 200}, true}},
        {"too narrow for either side: right, kept 8 inside",
         {0, 0, 300, 800},
         {50, 100, 200, 100},
         300,
         {{92, 130, 200, 200}, false}},
        {"near the bottom: lifted 8 above it",
         SCREEN,
         {100, 0, 80, 100},
         20,
         {{188, 8, 200, 200}, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placement::main_sheet(c.visible, c.body, c.pointer_y, 200, 200), c.expected)
            << c.name;
    }
}

TEST(CreatureMenuPlacement, InsideKeepsTheSizeAndRounds) {
    // x is pulled in to 8 and y down to 800 - 8 - 50 = 742; the width and height stay as given.
    EXPECT_EQ(placement::inside({-20.4, 900.6, 100, 50}, SCREEN), (Rect{8, 742, 100, 50}));
    // No room at all: the left and bottom edges.
    EXPECT_EQ(placement::inside({300, 300, 2000, 2000}, SCREEN), (Rect{8, 8, 2000, 2000}));
    // An empty visible area still gives a definite place: the left and bottom limits win over the
    // right and top ones.
    EXPECT_EQ(placement::inside({1, 1, 10, 10}, Rect{}), (Rect{8, 8, 10, 10}));
}

TEST(CreatureMenuPlacement, SubmenuLinesUpWithItsParentRow) {
    const placement::Placed right{{100, 300, 200, 300}, false};
    // The row's top (y + height in the sheet) is 276: the submenu's first row
    // below its 12-point margin stands level with it.
    const QRectF row(12, 240, 176, 36);
    // x is the parent's right edge plus a gap of 4: 100 + 200 + 4 = 304. y comes to 300 + 276 + 12
    // - 120 = 468.
    const auto sub = placement::submenu(SCREEN, right, row, 150, 120);
    EXPECT_EQ(sub, (placement::Placed{{304, 300 + 276 + 12 - 120, 150, 120}, false}));
    // No room on the right: it opens left.
    const placement::Placed at_edge{{700, 300, 200, 300}, false};
    // On the right it would reach 700 + 200 + 4 + 150 = 1054, beyond the screen's 1000.
    EXPECT_TRUE(placement::submenu(SCREEN, at_edge, row, 150, 120).left);
    // A main sheet left of the body opens its submenu left when it fits.
    const placement::Placed left{{400, 300, 200, 300}, true};
    // The right side has room too (600 + 4 + 150), so it is the parent's own side that decides
    // here, which keeps a chain of sheets going one way.
    const auto leftward = placement::submenu(SCREEN, left, row, 150, 120);
    EXPECT_TRUE(leftward.left);
    EXPECT_EQ(leftward.frame.x, 400 - 4 - 150);
}

TEST(CreatureMenuPlacement, APointerHeadingForTheSubmenuKeepsIt) {
    struct Case {
        bool over_parent;
        bool over_row;
        double dx;
        double dy;
        bool opens_left;
        bool kept;
    };
    // Steepness is dy against dx: 8 over 5 still counts as heading for the submenu, 11 over 5 does
    // not. It matters only over another row, since that row would otherwise take the highlight.
    // The sign of dx is judged by the side the submenu opens on.
    const Case cases[] = {
        {false, true, 5, 8, false, true},    // diagonal, not steep
        {false, true, 5, 11, false, false},  // steep over another row
        {false, false, 5, 40, false, true},  // steep but over no row
        {false, true, -5, 0, false, false},  // away from the submenu
        {false, true, -5, 2, true, true},    // toward a submenu on the left
        {true, true, 5, 0, false, false},    // over the parent row itself
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placement::heads_for_submenu(c.over_parent, c.over_row, c.dx, c.dy, c.opens_left),
                  c.kept)
            << c.dx << "," << c.dy;
    }
}

// --- sheets --------------------------------------------------------------

TEST(CreatureMenuSheet, PlanSizesRowsAndClampsTheWidth) {
    std::vector<Item> one{press("Go")};
    // The second argument holds the measured title widths, one for each item. A title of 20 falls
    // below the least width of 192, and the height is one row of 36 between two margins of 12.
    const sheet::Plan small = sheet::plan(one, {20});
    EXPECT_EQ(small.width, 192);
    EXPECT_EQ(small.height, 60);
    EXPECT_EQ(small.inset, 12) << "no glyphs: titles start 24 from the edge";
    EXPECT_EQ(small.rows[0].frame, QRectF(12, 12, 168, 36));

    // The widest a sheet gets, however long the title is.
    EXPECT_EQ(sheet::plan(one, {900}).width, 336);

    std::vector<Item> mixed{Item{"Caption", k::Note{}, {}}, press("A"), Item::separator(),
                            Item{"B", k::Action{}, model::Glyph{model::Glyph::quit, 0}}};
    // One glyph, on the last item alone, moves the inset of the whole sheet from 12 to 38, so that
    // all titles line up. The separator has a width entry too, 0, because widths are matched to
    // items by position.
    const sheet::Plan p = sheet::plan(mixed, {40, 10, 0, 10});
    EXPECT_EQ(p.inset, 38);
    // Caption 26, action 36, separator 16, action 36 and the two margins together 24: 138 in all.
    EXPECT_EQ(p.height, 26 + 36 + 16 + 36 + 24);
    // Y up: the first row's upper edge 12 below the sheet's top, the last
    // row's lower edge 12 above its bottom.
    EXPECT_EQ(p.rows[0].frame.y() + p.rows[0].frame.height(), p.height - 12);
    EXPECT_EQ(p.rows[3].frame.y(), 12);
    EXPECT_FALSE(p.rows[0].selectable);
    EXPECT_FALSE(p.rows[2].selectable);
    EXPECT_TRUE(p.rows[3].selectable);

    // Four swatches need 4 * 28 + 50 = 162 points: the sheet stays 192 wide.
    std::vector<Item> swatches{Item{"Colour", k::Swatches{{"a", "b", "c", "d"}, 0}, {}}};
    EXPECT_EQ(sheet::plan(swatches, {0}).width, 192);
}

TEST(CreatureMenuSheet, ASwitchKeepsTenPointsBesideItsTitle) {
    std::vector<Item> items{Item{"A long switch title", k::Switch{false, {}}, {}}};
    const sheet::Plan p = sheet::plan(items, {400});
    EXPECT_EQ(p.width, 336);
    const double room = sheet::title_room(items[0], p);
    // From the left: margin 12, inset 12, the title, a gap of 10 and the switch, ending 24 before
    // the right edge. At the full width of 336 the title and the switch share 278 points, so a
    // title of 400 has to be cut.
    EXPECT_EQ(12 + 12 + room + 10 + design::views::toggle::WIDTH, p.width - 24);
}

TEST(CreatureMenuSheet, LongTitlesAreCutAndTheHighlightFollowsTheHotRow) {
    // The host is declared before the sheet, so the sheet is destroyed first and its parent never
    // deletes an object that lives on the stack.
    QWidget host;
    std::vector<Item> items{press(std::string(200, 'w')), press("Two"), press("Three"),
                            press("Four")};
    sheet::Sheet s(&host, items, false);
    EXPECT_EQ(s.size_wanted().width(), 336);
    EXPECT_TRUE(s.shown_title(0).endsWith(QStringLiteral("…")));
    EXPECT_EQ(s.shown_title(1), QStringLiteral("Two"));

    EXPECT_TRUE(s.highlight().model().hidden);
    // The keyboard lights row 3 here; lighting row 1 below without it moves the highlight but
    // drops the focus ring.
    s.set_hot(3, true, false);
    EXPECT_FALSE(s.highlight().model().hidden);
    EXPECT_EQ(s.highlight().model().frame(), s.rows()[3].frame);
    EXPECT_EQ(s.flags().focused, 1) << "the keyboard shows the focus ring";
    s.set_hot(1, false, true);
    EXPECT_EQ(s.highlight().model().frame(), s.rows()[1].frame);
    EXPECT_EQ(s.flags().focused, 0);
    s.set_hot(std::nullopt, false, false);
    EXPECT_TRUE(s.highlight().model().hidden);
}

TEST(CreatureMenuSheet, FlipTurnsTheRowsSwitch) {
    QWidget host;
    std::vector<Item> items{press("A"), Item{"Sounds", k::Switch{true, {}}, {}}};
    sheet::Sheet s(&host, items, false);
    EXPECT_TRUE(s.switch_on(1));
    // Changes what the sheet shows. The item's own callback is empty here, so the change cannot
    // come from it.
    s.flip(1);
    EXPECT_FALSE(s.switch_on(1));
    s.flip(0);  // no switch: nothing
    s.flip(9);  // no such row: nothing
    EXPECT_FALSE(s.switch_on(1));
}

// --- glyphs --------------------------------------------------------------

TEST(CreatureMenuGlyphs, EveryPictureDrawsAndScales) {
    using G = model::Glyph;
    // A picture may be filled, stroked or both; what fails is a code in this range that has
    // neither.
    for (std::uint8_t code = 1; code <= 20; ++code) {
        const auto d = glyphs::drawing({code, 0});
        EXPECT_FALSE(d.fill.empty() && d.stroke.empty()) << int(code);
    }
    EXPECT_TRUE(glyphs::drawing({250, 0}).stroke.empty()) << "a code without a picture";
    EXPECT_EQ(glyphs::drawing({G::ball, 0}).stroke, glyphs::drawing({G::play, 0}).stroke);
    EXPECT_TRUE(glyphs::drawing({G::option, 0}).fill.empty()) << "off: the ring alone";
    EXPECT_FALSE(glyphs::drawing({G::option, 1}).fill.empty()) << "on: ring and dot";

    auto layer = glyphs::layer({G::play, 0}, design::Rgb{10, 20, 30}, 16);
    ASSERT_EQ(layer->sublayers().size(), 2u);
    // The stroke is the second sublayer. The cast gives null if it is another kind of layer, and
    // the check after it stops the test before the pointer is used.
    const auto* stroke = dynamic_cast<const layer::ShapeLayer*>(layer->sublayers()[1].get());
    ASSERT_NE(stroke, nullptr);
    // At 2/3 scale 1.6 stands for a line of 2.4 in the picture's own measure: the line is scaled
    // along with the shape.
    EXPECT_DOUBLE_EQ(stroke->model().line_width, 1.6);
    // The ring of radius 8.4 about (12, 12), at 2/3 scale.
    EXPECT_NEAR(stroke->model().path.boundingRect().width(), 16.8 * 2 / 3, 0.3);
}

TEST(CreatureMenuGlyphs, TheMoonIsOneClosedCrescent) {
    const auto moon = glyphs::moon();
    ASSERT_FALSE(moon.empty());
    EXPECT_EQ(moon.front().kind, design::icons::CmdKind::Move);
    EXPECT_EQ(moon.back().kind, design::icons::CmdKind::Close);
    int moves = 0;
    for (const auto& c : moon) {
        // A second Move would begin another outline, so exactly one means a single crescent and
        // not two overlapping circles.
        moves += c.kind == design::icons::CmdKind::Move ? 1 : 0;
    }
    EXPECT_EQ(moves, 1);
    // Built at 24, the picture is not scaled. The path counts y from the opposite edge to the
    // numbers used for the circles, hence the 24 - y in the points below.
    const QPainterPath path = design::icons::build(moon, 24);
    // Inside circle A, away from circle B: filled; inside both: not.
    EXPECT_TRUE(path.contains(QPointF(6, 24 - 16)));
    EXPECT_FALSE(path.contains(QPointF(15, 24 - 9)));
}

// --- the menu's handling -------------------------------------------------

class CreatureMenuHandling : public testing::Test {
  protected:
    Menu menu{[this] { ++focus_moved; },
              [] {
                  // One fixed display takes the place of a query to the desktop, so the menu's
                  // position does not depend on the machine the test runs on.
                  return std::vector<displays::Display>{{SCREEN, SCREEN, 60}};
              }};
    std::vector<std::string> ran;
    int focus_moved = 0;

    // Rows 0 to 3 are Play, Sounds, Size and Quit, and the tests refer to them by these numbers.
    // Each call builds a fresh but equal list, so a test can hand the menu the same items again.
    std::vector<Item> items() {
        std::vector<Item> out;
        out.push_back(press("Play", [this] { ran.push_back("play"); }));
        out.push_back(Item{"Sounds", k::Switch{false, [this] { ran.push_back("sounds"); }}, {}});
        out.push_back(Item::submenu("Size", {press("Small", [this] { ran.push_back("small"); }),
                                             press("Large", [this] { ran.push_back("large"); })}));
        out.push_back(press("Quit", [this] { ran.push_back("quit"); }));
        return out;
    }
    // The items have to be set first, because a menu without any does not open.
    void open() {
        menu.set_items(items(), "v1");
        menu.open({100, 100, 80, 100}, 140, 300);
    }
    // The centre of a row of a sheet, in the window's points.
    QPointF centre(const sheet::Sheet& s, std::size_t row) const {
        const displays::Rect f = menu.frame();
        const QRectF at = s.frame();
        // The sheet's y counts up from the window's lower edge, while pointer positions count down
        // from the top. In a window 240 high, a sheet 180 high at y = 20 begins 240 - 20 - 180 =
        // 40 from the top.
        const QPointF sheet_origin(at.x(), f.height - at.y() - at.height());
        return sheet_origin + s.rows()[row].frame.center();
    }
};

TEST_F(CreatureMenuHandling, NoItemsNoMenu) {
    // A separator and a submenu without entries leave nothing to choose, so the list counts as
    // empty although it has two items.
    menu.set_items({Item::separator(), Item{"empty", k::Submenu{}, {}}}, "none");
    menu.open({100, 100, 80, 100}, 140, 300);
    EXPECT_FALSE(menu.is_open());
    EXPECT_FALSE(menu.window().isVisible());
}

TEST_F(CreatureMenuHandling, KeysMoveChooseAndClose) {
    open();
    ASSERT_TRUE(menu.is_open());
    ASSERT_NE(menu.main_sheet(), nullptr);
    // No row is lit when the menu opens, so the first Down goes to row 0 and not to row 1.
    menu.key(Key::Down, 1);
    EXPECT_EQ(menu.main_sheet()->hot(), 0u);
    menu.key(Key::Up, 1.1);
    EXPECT_EQ(menu.main_sheet()->hot(), 3u) << "wraps to the last";
    // Home lights row 0 and Down then row 1, the switch that Return flips.
    menu.key(Key::Home, 1.2);
    menu.key(Key::Down, 1.3);
    menu.key(Key::Return, 1.4);
    EXPECT_EQ(ran, std::vector<std::string>{"sounds"});
    EXPECT_TRUE(menu.is_open()) << "a switch keeps the menu open";
    EXPECT_TRUE(menu.main_sheet()->switch_on(1));

    menu.key(Key::Down, 2);
    menu.key(Key::Right, 2.1);
    ASSERT_NE(menu.submenu_sheet(), nullptr);
    EXPECT_EQ(menu.submenu_sheet()->hot(), 0u) << "Right enters with the first row lit";
    // Moves to the submenu's second row, then Left closes the submenu and gives the highlight back
    // to the row it came from.
    menu.key(Key::Down, 2.2);
    menu.key(Key::Left, 2.3);
    EXPECT_EQ(menu.submenu_sheet(), nullptr);
    EXPECT_EQ(menu.main_sheet()->hot(), 2u);
    // The submenu starts again at its first row, not at the one lit before, so a single Down
    // reaches "Large".
    menu.key(Key::Right, 2.4);
    menu.key(Key::Down, 2.5);
    menu.key(Key::Return, 2.6);
    EXPECT_EQ(ran.back(), "large");
    EXPECT_FALSE(menu.is_open()) << "an action closes the menu";
    // Closing by a choice is not reported as focus going elsewhere; only the item's own function
    // runs.
    EXPECT_EQ(focus_moved, 0);

    open();
    menu.key(Key::Escape, 3);
    EXPECT_FALSE(menu.is_open());
    EXPECT_FALSE(menu.window().isVisible());
}

TEST_F(CreatureMenuHandling, TypedLettersSearchWithinASecond) {
    open();
    menu.typed("q", 10);
    EXPECT_EQ(menu.main_sheet()->hot(), 3u);
    // 1.5 seconds after the "q", so the letters do not add up to "qs". Sounds and Size both begin
    // with "s", and the upper row wins.
    menu.typed("s", 11.5);  // a new search
    EXPECT_EQ(menu.main_sheet()->hot(), 1u);
    // Only 0.4 seconds later, so the search grows to "si", which Sounds no longer matches and Size
    // does.
    menu.typed("i", 11.9);  // "si"
    EXPECT_EQ(menu.main_sheet()->hot(), 2u);
    menu.typed("x", 12.0);  // no title begins "six": the highlight stays
    EXPECT_EQ(menu.main_sheet()->hot(), 2u);
    // Space soon after a letter is part of the search, later it chooses.
    menu.key(Key::Space, 12.5);
    EXPECT_TRUE(ran.empty());
    // The last key was at 12.5, so 1.5 seconds have passed and the search is over.
    menu.key(Key::Space, 14);
    EXPECT_NE(menu.submenu_sheet(), nullptr) << "Space on a submenu row enters it";
}

TEST_F(CreatureMenuHandling, APressChoosesOnlyWhenReleasedOnItsRow) {
    open();
    const sheet::Sheet& main = *menu.main_sheet();
    menu.pointer_down(centre(main, 0));
    EXPECT_EQ(menu.main_sheet()->flags().pressed, 1);
    // The pointer moves to another row with the button still down. Neither the row pressed nor the
    // row under the release may run.
    menu.pointer_drag(centre(main, 3));
    EXPECT_EQ(menu.main_sheet()->flags().pressed, 0) << "dragged off: not pressed";
    menu.pointer_up(centre(main, 3));
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(menu.is_open());

    // Down and up on the same row, the one way in which a press chooses.
    menu.pointer_down(centre(*menu.main_sheet(), 0));
    menu.pointer_up(centre(*menu.main_sheet(), 0));
    EXPECT_EQ(ran, std::vector<std::string>{"play"});
    EXPECT_FALSE(menu.is_open());
}

TEST_F(CreatureMenuHandling, HoverOpensSubmenusAndAPressOutsideCloses) {
    open();
    // The submenu is there right after the move, with no wait in between.
    menu.pointer_move(centre(*menu.main_sheet(), 2));
    ASSERT_NE(menu.submenu_sheet(), nullptr);
    EXPECT_EQ(menu.submenu_sheet()->hot(), std::nullopt) << "the pointer lights nothing inside";
    menu.pointer_move(centre(*menu.submenu_sheet(), 1));
    EXPECT_EQ(menu.submenu_sheet()->hot(), 1u);
    // The parent row stays lit while the pointer is inside its submenu, showing where the submenu
    // belongs.
    EXPECT_EQ(menu.main_sheet()->hot(), 2u);
    // Neither move goes toward the submenu, which opened on the right: the first goes back left to
    // row 0, the second only half a point straight along y. So the rule that keeps a submenu for
    // an approaching pointer does not apply.
    menu.pointer_move(centre(*menu.main_sheet(), 0) + QPointF(0, 0.5));
    menu.pointer_move(centre(*menu.main_sheet(), 0));
    EXPECT_EQ(menu.submenu_sheet(), nullptr) << "another row removes the submenu";

    menu.pointer_down({1, 1});  // the window's margin, outside both sheets
    EXPECT_FALSE(menu.is_open());
    EXPECT_TRUE(ran.empty());
}

TEST_F(CreatureMenuHandling, NewItemsRebuildInPlaceKeepingTheHighlight) {
    open();
    menu.key(Key::Down, 1);
    menu.key(Key::Down, 1.1);
    menu.key(Key::Return, 1.2);  // flips Sounds
    ASSERT_NE(menu.main_sheet(), nullptr);
    EXPECT_TRUE(menu.main_sheet()->switch_on(1)) << "shown flipped at once";
    // Kept to compare with the frame after the rebuild, which must not move the menu under the
    // user's hand.
    const displays::Rect frame = menu.frame();
    // The items came back as they were (the flip was refused before they
    // came again): the row shows what they say, not the flip.
    menu.set_items(items(), "v1");
    ASSERT_NE(menu.main_sheet(), nullptr);
    // The signature is the same as before, yet the row was reset. A flip shown since the last
    // items makes the menu take them again, or a refused flip would stay on show.
    EXPECT_FALSE(menu.main_sheet()->switch_on(1));
    EXPECT_EQ(menu.main_sheet()->hot(), 1u);
    // Used only for comparing which sheet object is in place, never read through, since a rebuild
    // replaces the sheet.
    const sheet::Sheet* before = menu.main_sheet();
    menu.set_items(items(), "v1");
    EXPECT_EQ(menu.main_sheet(), before) << "an unchanged signature changes nothing";

    auto changed = items();
    std::get<k::Switch>(changed[1].kind).on = true;
    menu.set_items(std::move(changed), "v2");
    ASSERT_NE(menu.main_sheet(), nullptr);
    // A new signature brings a new sheet object; the highlight on row 1 and the frame are carried
    // over to it.
    EXPECT_NE(menu.main_sheet(), before);
    EXPECT_EQ(menu.main_sheet()->hot(), 1u);
    EXPECT_TRUE(menu.main_sheet()->switch_on(1));
    EXPECT_EQ(menu.frame(), frame);
    EXPECT_EQ(menu.main_sheet()->content().animation_keys().size(), 0u) << "nothing slides";

    menu.set_items({}, "v3");
    EXPECT_FALSE(menu.is_open()) << "no items left: the menu closes";
}

TEST_F(CreatureMenuHandling, TheWindowGoingAwayTellsTheCore) {
    open();
    menu.window().hide();  // what Qt does on a click elsewhere
    EXPECT_FALSE(menu.is_open());
    // Told exactly once, unlike closing by Escape or by a choice, which reports nothing.
    EXPECT_EQ(focus_moved, 1);
    EXPECT_EQ(menu.main_sheet(), nullptr);
}

}  // namespace
}  // namespace quenlo::ui::creature_menu

namespace quenlo::ui::creature_menu {
namespace {

TEST_F(CreatureMenuHandling, RowsAreMenuItemsForAssistiveTechnologies) {
    // Six items give five elements: Play 0, Sounds 1, Size 2, Colour 3 and Caption 4. After the
    // separator an element's number is one less than its item's.
    menu.set_items(
        {press("Play", [this] { ran.push_back("play"); }), Item::separator(),
         Item{"Sounds", k::Switch{true, {}}, {}}, Item::submenu("Size", {press("Small")}),
         Item{"Colour", k::Swatches{{"Lilac", "Moss"}, 1, false, {}, "jelly"}, {}},
         Item{"Caption", k::Note{}, {}}},
        "a11y");
    menu.open({100, 100, 80, 100}, 140, 300);
    ASSERT_NE(menu.main_sheet(), nullptr);
    // Qt owns the interface it returns, so the test does not delete it.
    QAccessibleInterface* sheet = QAccessible::queryAccessibleInterface(menu.main_sheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->role(), QAccessible::PopupMenu);
    ASSERT_EQ(sheet->childCount(), 5) << "the separator has no element";
    const auto name = [&](int i) { return sheet->child(i)->text(QAccessible::Name); };
    EXPECT_EQ(sheet->child(0)->role(), QAccessible::MenuItem);
    EXPECT_EQ(name(0), QStringLiteral("Play"));
    EXPECT_EQ(sheet->child(1)->text(QAccessible::Value), QStringLiteral("on"));
    EXPECT_EQ(sheet->child(2)->text(QAccessible::Help), QStringLiteral("Opens a submenu"));
    // The name carries the swatch now chosen, entry 1 of the list; the help text names them all.
    EXPECT_EQ(name(3), QStringLiteral("Colour: Moss"));
    EXPECT_EQ(sheet->child(3)->text(QAccessible::Help), QStringLiteral("Lilac, Moss"));
    EXPECT_TRUE(sheet->child(4)->state().disabled) << "a note cannot be pressed";
    EXPECT_TRUE(sheet->child(4)->actionInterface()->actionNames().isEmpty());
    // The way back from an element to its number has to skip the separator as well.
    EXPECT_EQ(sheet->indexOfChild(sheet->child(2)), 2);

    menu.key(Key::Down, 1);
    // Asking again after the key press shows the highlight as it now is, so the element is not a
    // copy made when the menu opened.
    EXPECT_TRUE(sheet->child(0)->state().selected);
    // Pressing through the accessibility interface has the same effect as a click: the item runs
    // and the menu closes. The sheet's interface is not used after this, since closing may take
    // the sheet with it.
    sheet->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(ran, std::vector<std::string>{"play"});
    EXPECT_FALSE(menu.is_open());
}

}  // namespace
}  // namespace quenlo::ui::creature_menu
