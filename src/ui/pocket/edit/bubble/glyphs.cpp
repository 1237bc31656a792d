/*
 * Works out the bubble's small pictures as plain marks in a 30 x 20 box, with sizes as one block
 * among free cells.
 */
#include "ui/pocket/edit/bubble/glyphs.hpp"

#include <algorithm>

namespace quenlo::ui::pocket::edit::bubble {

namespace {
constexpr std::uint8_t BLOCK = 0;
constexpr std::uint8_t CELL = 2;
constexpr std::uint8_t SWATCH = 5;
constexpr double GAP = 2;
}  // namespace

// The raised minimums prevent a division by zero and a wrap in `c - 1`. Cells keep a positive size
// up to 15 columns and 10 rows.
Marks size_in(std::uint8_t width, std::uint8_t height, std::uint8_t columns, std::uint8_t rows) {
    const unsigned c = std::max<unsigned>(columns, 1);
    const unsigned r = std::max<unsigned>(rows, 1);
    const unsigned w = std::min<unsigned>(std::max<unsigned>(width, 1), c);
    const unsigned h = std::min<unsigned>(std::max<unsigned>(height, 1), r);
    const double cw = (30 - GAP * (c - 1)) / c;
    const double ch = (20 - GAP * (r - 1)) / r;
    Marks out;
    // The block also covers the gaps between its cells: 2 x 1 in a 3 x 2 grid has cells 8.67 wide,
    // so it is 19.33 wide and 9 high.
    out.push_back({.kind = BLOCK,
                   .x = 0,
                   .y = 0,
                   .width = cw + (cw + GAP) * (w - 1),
                   .height = ch + (ch + GAP) * (h - 1)});
    for (unsigned j = 0; j < r; ++j) {
        for (unsigned i = 0; i < c; ++i) {
            if (i < w && j < h) {
                continue;
            }
            out.push_back({.kind = CELL,
                           .x = (cw + GAP) * i,
                           .y = (ch + GAP) * j,
                           .width = cw,
                           .height = ch});
        }
    }
    return out;
}

// A 1 x 1 card shows three free cells, a 2 x 2 card none.
Marks size_glyph(std::uint8_t width, std::uint8_t height) {
    return size_in(width, height, std::max<std::uint8_t>(width, 2),
                   std::max<std::uint8_t>(height, 2));
}

Marks line_glyph() {
    // The bar starts at 15, which is the cards' 13 plus a gap of 2, and ends at 20.
    return {{.kind = BLOCK, .x = 0, .y = 15, .width = 30, .height = 5},
            {.kind = CELL, .x = 0, .y = 0, .width = 14, .height = 13},
            {.kind = CELL, .x = 16, .y = 0, .width = 14, .height = 13}};
}

Marks tint_glyph(std::uint8_t tint) {
    return {{.kind = SWATCH, .variant = tint, .x = 7, .y = 2, .width = 16, .height = 16}};
}

}  // namespace quenlo::ui::pocket::edit::bubble
