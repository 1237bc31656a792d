// The creature menu's sheets: the main sheet at rest, with a row lit by the
// pointer and by the keyboard, pressed, beside an open submenu of options,
// swatches and notes; and the menu's own pictures.

#include "gallery.hpp"
#include "sheet.hpp"
#include "ui/creature/menu/glyphs.hpp"
#include "ui/creature/menu/sheet.hpp"
#include "ui/design/palette.hpp"

namespace quenlo::gallery {
namespace {

namespace menu = ui::creature_menu;
namespace k = menu::model::kind;
using menu::model::Glyph;
using menu::model::Item;

// Makes a row whose action does nothing, since the pages only draw it. Without a glyph the row
// carries std::nullopt rather than an empty picture.
Item press(std::string title, std::optional<Glyph> glyph = std::nullopt) {
    return {std::move(title), k::Action{[] {}}, glyph};
}

// The order matters to the pages below, which light rows by their place in this list. Separators
// count too: 2 is "Keep awake", 5 is "Looks", 6 is "Settings…" and 8 is "Quit Quenlo". A row added
// or moved here shifts those numbers.
std::vector<Item> main_items() {
    std::vector<Item> items;
    items.push_back(Item::submenu("Play", {press("x")}, Glyph{Glyph::play, 0}));
    items.push_back(press("Show the shelf's files"));
    items.push_back({"Keep awake", k::Switch{true, [] {}}, Glyph{Glyph::icon, 23}});
    items.push_back(Item::separator());
    items.push_back(Item::submenu("Hide", {press("x")}, Glyph{Glyph::hiding, 0}));
    items.push_back(Item::submenu("Looks", {press("x")}, Glyph{Glyph::icon, 40}));
    items.push_back(press("Settings…", Glyph{Glyph::icon, 6}));
    items.push_back(Item::separator());
    items.push_back(press("Quit Quenlo", Glyph{Glyph::quit, 0}));
    return items;
}

std::vector<Item> looks_items() {
    std::vector<Item> items;
    items.push_back({"Jelly", k::Option{true, true, [] {}}, Glyph{Glyph::icon, 40}});
    items.push_back({"Zerov", k::Option{false, true, [] {}}, Glyph{Glyph::icon, 43}});
    items.push_back({"Colour", k::Note{}, {}});
    items.push_back(
        {"Colour", k::Swatches{{"Lilac", "Moss", "Amber", "Night"}, 1, true, {}, "jelly"}, {}});
    items.push_back({"Size", k::Note{}, {}});
    // The glyph's second number is matched by hand to the option's first flag: 0 goes with false
    // here, 1 with true on the next row.
    items.push_back({"Small", k::Option{false, true, [] {}}, Glyph{Glyph::option, 0}});
    items.push_back({"Standard", k::Option{true, true, [] {}}, Glyph{Glyph::option, 1}});
    return items;
}

// The caller picks only the corner. Width and height come from the sheet's own size_wanted(), so
// the sheet must exist, with its items, before it can be framed.
menu::sheet::Sheet* sheet_at(QWidget* stage, std::vector<Item> items, bool sub, double x,
                             double y) {
    auto* s = new menu::sheet::Sheet(stage, std::move(items), sub);
    s->set_frame({x, y, s->size_wanted().width(), s->size_wanted().height()});
    return s;
}

// Draws four copies of the main sheet 250 apart, at x 20, 270, 520 and 770. The first gets no call
// after sheet_at and so stays at rest.
void states(QWidget* stage) {
    auto* labels = new Sheet(stage);
    const char* names[] = {"rest", "pointer on a row", "keyboard on a row", "pressed"};
    for (int i = 0; i < 4; ++i) {
        const double x = 20 + i * 250;
        auto* s = sheet_at(stage, main_items(), false, x, 20);
        if (i == 1) {
            s->set_hot(2, false, false);
        } else if (i == 2) {
            s->set_hot(6, true, false);
        } else if (i == 3) {
            s->set_hot(8, false, false);
            // press() takes no row number, so the call before it must already have lit the row to
            // be pressed.
            s->press(true);
        }
        labels->label(QString::fromUtf8(names[i]), x, 20 + s->size_wanted().height() + 24);
    }
}

// Opens the looks sheet beside the "Looks" row of the main sheet, 4 to the right of its edge.
void submenu(QWidget* stage) {
    auto* main = sheet_at(stage, main_items(), false, 20, 20);
    main->set_hot(5, false, false);
    // Row frames count y upwards from the sheet's bottom, while the stage counts down from its
    // top, hence the turn-over below. With a sheet 300 high and a row at y 100 and 30 high, the
    // row's top edge is 170 down the sheet and 190 down the stage; the submenu starts 12 above
    // that, at 178.
    const QRectF row = main->rows()[5].frame;
    // The submenu's first row level with its parent row.
    const double top = main->size_wanted().height() - (row.y() + row.height()) + 20 - 12;
    auto* sub = sheet_at(stage, looks_items(), true, 20 + main->size_wanted().width() + 4, top);
    sub->set_hot(3, true, false);
}

void pictures(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    const auto ink = ui::design::palette::current().rgb(ui::design::palette::Token::Ink);
    const std::pair<Glyph, const char*> all[] = {
        {{Glyph::play, 0}, "play"}, {{2, 0}, "bubbleberry"},     {{3, 0}, "marble"},
        {{4, 0}, "suds"},           {{5, 0}, "crystals"},        {{6, 0}, "pebble"},
        {{7, 0}, "yarn"},           {{8, 0}, "feather"},         {{9, 0}, "juice"},
        {{10, 0}, "beach ball"},    {{11, 0}, "watering can"},   {{12, 0}, "dandelion"},
        {{Glyph::moon, 0}, "moon"}, {{Glyph::quit, 0}, "power"}, {{Glyph::hiding, 0}, "peek"},
        {{Glyph::eye, 0}, "eye"},   {{Glyph::option, 0}, "off"}, {{Glyph::option, 1}, "on"},
        {{Glyph::more, 0}, "more"}, {{Glyph::dot, 0}, "dot"},
    };
    // Ten pictures go to a line. Entry 13, for example, lands in column 3 of the second line, at x
    // 230 and top 100. A twenty-first entry would start a third line at 180, the full height the
    // page is registered with.
    for (std::size_t i = 0; i < std::size(all); ++i) {
        const double x = 20 + static_cast<double>(i % 10) * 70;
        const int row = i / 10;
        const double top = 20 + static_cast<double>(row) * 80;
        // The picture is 24 wide from x + 11, so its middle is x + 23, the point its label is
        // centred on.
        sheet->add(menu::glyphs::layer(all[i].first, ink, 24), QRectF(x + 11, top, 24, 24));
        sheet->label(QString::fromUtf8(all[i].second), x + 23, top + 40,
                     ui::design::palette::Token::InkSoft, 10, false, Sheet::Align::centre);
    }
}

const Registration registration{"creature_menu",
                                {{"states", {1020, 480}, states},
                                 {"submenu", {520, 480}, submenu},
                                 {"pictures", {740, 180}, pictures}}};

}  // namespace
}  // namespace quenlo::gallery
