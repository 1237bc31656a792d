/*
 * Decides whether a card has room for a more part and works out its height and frame. height_with
 * chains the steps for a card without a view: the plain height, the shape, the face's width, then
 * the growth. The blocks' wanted height is measured at the width the shape leaves them.
 */
#include "ui/pocket/card/more_part.hpp"

#include <algorithm>
#include <cmath>

#include "ui/pocket/card/rows.hpp"
#include "ui/pocket/more/more_view.hpp"
#include "ui/pocket/more/read_only.hpp"
#include "ui/pocket_shown.hpp"

namespace quenlo::ui::pocket::card {

namespace {

double button_area(int rows) {
    // Two rows take 52 + 12 + 4 = 68 points; without rows not even the 12 are kept.
    return rows > 0 ? 26.0 * rows + 12 + 4.0 * (rows - 1) : 0;
}

// The columns beside the face and their width.
std::pair<std::size_t, double> beside_columns(const CardLook& look, double room) {
    // At least one column results, so the division is defined. A look of 4 columns with room for 2
    // gives min(3, 2) = 2; rounding the width down keeps columns and gaps within the room.
    const std::size_t c = more::columns_in(room);
    const std::size_t n =
        c <= 1 ? 1 : std::min<std::size_t>(std::max<std::size_t>(look.columns, 2) - 1, c);
    const double w =
        std::floor((room - more::GAP * static_cast<double>(n - 1)) / static_cast<double>(n));
    return {n, w};
}

}  // namespace

MoreShape more_shape(const CardLook& look) {
    if (look.columns >= 2 && look.rows >= 2) {
        return MoreShape::below;
    }
    if (look.columns >= 3 && look.rows <= 1) {
        return MoreShape::beside;
    }
    return MoreShape::none;
}

double grown_for_more(MoreShape shape, const std::vector<module::ui::Block>& blocks,
                      const CardLook& look, bool compact, double width, double face, double plain) {
    const double p = pad(compact);
    if (blocks.empty()) {
        return plain;
    }
    switch (shape) {
        case MoreShape::below: {
            const double e = more::wanted(blocks, 1, std::max(width - 2 * p, 0.0));
            return e > 0 ? plain + more::GAP + std::min(e, MOST) : plain;
        }
        // Beside the face, the card grows only if the blocks are taller than it: with a pad of 12
        // and a plain height of 120, a wanted 200 gives 224, but a wanted 80 stays at 120.
        case MoreShape::beside: {
            const auto [n, w] = beside_columns(look, std::max(width - face - p, 0.0));
            const double e = more::wanted(blocks, n, w);
            return e > 0 ? std::max(plain, 2 * p + std::min(e, MOST)) : plain;
        }
        case MoreShape::none:
            break;
    }
    return plain;
}

MoreFrame more_frame(MoreShape shape, const CardLook& look, bool compact, double w, double h,
                     double face, double content, int button_rows) {
    const double p = pad(compact);
    if (shape == MoreShape::beside) {
        return {{face, p, std::max(w - p - face, 0.0), std::max(h - 2 * p, 0.0)},
                std::max<std::size_t>(look.columns, 2) - 1};
    }
    const double buttons = button_area(button_rows);
    // The part fills what the face, gap and buttons leave, and is placed up from the bottom edge.
    // A card too low for it gets height 0.
    const double height = std::max(h - content - more::GAP - buttons, 0.0);
    return {{p, h - (p + buttons) - height, std::max(w - 2 * p, 0.0), height}, 1};
}

double height_with(const module::ui::Card& card, const CardLook& look, bool compact,
                   const std::vector<module::ui::Block>& blocks, double width) {
    const double plain = height_of(card, look, compact, width);
    const MoreShape shape = more_shape(look);
    const double cell = compact ? 164.0 : 196.0;
    // Beside, the face keeps one cell's width, or the whole card's if that is narrower.
    const double face = shape == MoreShape::beside ? std::min(width, cell) : width;
    return grown_for_more(shape, blocks, look, compact, width, face, plain);
}

}  // namespace quenlo::ui::pocket::card
