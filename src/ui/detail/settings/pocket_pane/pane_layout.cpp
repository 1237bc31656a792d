/*
 * Turns counts, sizes and a width into rectangles, keeping nothing between calls. The pockets part
 * chains two flows, the bottom of the list giving the top of the buttons, and then adds the
 * optional boxes to a running height. A card is worked out separately, by stacking its pieces and
 * asking each shown row for its height at the width it is given.
 */
#include "ui/detail/settings/pocket_pane/pane_layout.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::ui::pocket_editor::layout {

namespace {

constexpr double VIGNETTE_PITCH = 112;
constexpr double VIGNETTE_ROW = 103;
constexpr double BUTTON_GAP = 8;
constexpr double INSET = 16;

}  // namespace

Flow vignettes(std::size_t count, double width) {
    Flow out;
    double x = 0;
    double y = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // At a width of 320 the third vignette would end at 224 + 104 = 328, so it goes to (0,
        // 103). The first of a row stays even if it is wider than the room.
        if (x > 0 && x + VIGNETTE_W > width) {
            x = 0;
            y += VIGNETTE_ROW;
        }
        out.frames.push_back({x, y, VIGNETTE_W, VIGNETTE_H});
        x += VIGNETTE_PITCH;
    }
    out.height = count == 0 ? 0 : y + VIGNETTE_H;
    return out;
}

Flow buttons(const std::vector<Size>& sizes, double top, double width) {
    Flow out;
    double x = 0;
    double y = top;
    double tallest = 0;
    for (const Size& size : sizes) {
        if (x > 0 && x + size.width > width) {
            x = 0;
            y += tallest + BUTTON_GAP;
            tallest = 0;
        }
        out.frames.push_back({x, y, size.width, size.height});
        x += size.width + BUTTON_GAP;
        tallest = std::max(tallest, size.height);
    }
    out.height = y + tallest;
    return out;
}

PocketsOut pockets(std::size_t count, const std::vector<Size>& sizes, double width, bool renaming,
                   double name_box_height, double note_height) {
    PocketsOut out;
    const Flow list = vignettes(count, width);
    out.vignettes = list.frames;
    out.list = {0, 0, width, list.height};
    const Flow row = buttons(sizes, list.height + 16, width);
    out.buttons = row.frames;
    out.height = row.height;
    if (renaming) {
        out.name_box = Rect{0, out.height + 12, std::min(width, NAME_BOX_W), name_box_height};
        out.height += 12 + name_box_height;
    }
    if (note_height > 0) {
        out.note = Rect{0, out.height + 8, width, note_height};
        out.height += 8 + note_height;
    }
    return out;
}

BlockOut block(const std::vector<PieceIn>& pieces, double width) {
    BlockOut out;
    // At least 1, so that a card narrower than its insets still gives its rows a positive width.
    const double c = std::max(width - 2 * INSET, 1.0);
    double y = 0;
    for (const PieceIn& piece : pieces) {
        PieceOut placed;
        if (!piece.shown) {
            // A hidden piece keeps an empty entry, so the output matches the input index for
            // index.
            out.pieces.push_back(placed);
            continue;
        }
        if (!piece.button) {
            const double h = piece.fit ? piece.fit(c) : 0;
            placed.row = {0, y, c, h};
            placed.height = h;
        } else {
            const Size b = *piece.button;
            // For c = 300 the limit is 198. A button of 100 by 28 leaves the row 184; with a row
            // 30 high the piece is 44 high and the button sits at x 200, 8 down.
            if (b.width <= 0.66 * c) {
                const double rw = c - b.width - 16;
                const double rh = piece.fit ? piece.fit(rw) : 0;
                const double h = std::max(rh, b.height + 16);
                placed.row = {0, y, rw, rh};
                placed.button =
                    Rect{c - b.width, y + std::round((h - b.height) / 2), b.width, b.height};
                placed.height = h;
            } else {
                const double rh = piece.fit ? piece.fit(c) : 0;
                placed.row = {0, y, c, rh};
                placed.button = Rect{0, y + rh - 4, b.width, b.height};
                // A row 40 high and a button 28 high take 40 - 4 + 28 + 8 = 72.
                placed.height = rh - 4 + b.height + 8;
            }
        }
        y += placed.height;
        out.pieces.push_back(placed);
    }
    out.card = {0, 0, width, y + 2 * INSET};
    out.content = {INSET, INSET, c, y};
    out.height = y + 2 * INSET;
    return out;
}

}  // namespace quenlo::ui::pocket_editor::layout
