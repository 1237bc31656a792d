// Every icon at the sizes the views use, with its spoken name.

#include "ui/design/icons.hpp"

#include "gallery.hpp"
#include "sheet.hpp"

namespace quenlo::gallery {
namespace {

namespace icons = ui::design::icons;
using ui::design::palette::Token;

// The wrap in grid, the count in rows() and the registered widths all use this, so changing it
// moves the icons and resizes the stages together.
constexpr int COLUMNS = 8;

void grid(QWidget* stage, double size, bool named) {
    auto* sheet = new Sheet(stage);
    const auto p = ui::design::palette::for_view(sheet);
    // A named cell has a fixed width, to leave room for the spoken name; an unnamed one grows with
    // the icon. The registration repeats these sums as plain numbers.
    const double cell_w = named ? 112 : size + 20;
    const double cell_h = named ? size + 30 : size + 16;
    int i = 0;
    for (icons::Icon icon : icons::all()) {
        const double x = 12 + (i % COLUMNS) * cell_w;
        const int row = i / COLUMNS;
        const double top = 12 + row * cell_h;
        // Centres the icon over its name: at size 24 in a 112 cell it starts 44 in.
        const double left = named ? x + (cell_w - size) / 2 : x;
        sheet->add(icons::layer(icon, p.rgb(Token::Ink), size), {left, top, size, size});
        if (named) {
            const auto spoken = icons::spoken_name(icon);
            sheet->label(QString::fromUtf8(spoken.data(), static_cast<qsizetype>(spoken.size())),
                         x + cell_w / 2, top + size + 12, Token::InkSoft, 9, false,
                         Sheet::Align::centre);
        }
        ++i;
    }
}

int rows() {
    // Rounds up so that a part-filled last row counts: 8 icons give 15 / 8 = 1 row, 9 give 16 / 8
    // = 2.
    return (static_cast<int>(icons::ICON_COUNT) + COLUMNS - 1) / COLUMNS;
}

// Each stage is the cells plus 12 on either side. The steps must match grid: size 16 gives 36 by
// 32, size 24 with names gives 112 by 54.
const Registration registration{
    "icons",
    {{"16",
      {12 + COLUMNS * 36 + 12, 12 + rows() * 32 + 12},
      [](QWidget* s) { grid(s, 16, false); }},
     {"18",
      {12 + COLUMNS * 38 + 12, 12 + rows() * 34 + 12},
      [](QWidget* s) { grid(s, 18, false); }},
     {"24",
      {12 + COLUMNS * 112 + 12, 12 + rows() * 54 + 12},
      [](QWidget* s) { grid(s, 24, true); }},
     {"48", {12 + COLUMNS * 68 + 12, 12 + rows() * 64 + 12}, [](QWidget* s) {
          grid(s, 48, false);
      }}}};

}  // namespace
}  // namespace quenlo::gallery
