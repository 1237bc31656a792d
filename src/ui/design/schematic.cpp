/*
 * Turns a glyph into the rectangles that picture it, laid out in a box 30 points wide and 20 high.
 * `marks` picks the layout by the variant's type: grids, sized cards and scales are computed by
 * helpers, while the line, density, position and tint pictures are fixed coordinates. The
 * functions keep no state, and the order of the returned list is the drawing order. Zero counts
 * and sizes are raised to one, so the divisions never meet a zero.
 */
#include "ui/design/schematic.hpp"

#include <algorithm>

namespace quenlo::ui::design::schematic {

namespace {

// Points.
constexpr double W = 30;
constexpr double H = 20;
// Free space between neighbouring cells. Sixteen columns or eleven rows would use up the whole box
// in gaps, so cells have a positive size only below those counts.
constexpr double GAP = 2;

double at_least_one(std::uint8_t n) {
    return n == 0 ? 1.0 : static_cast<double>(n);
}

std::vector<Mark> grid_marks(const Grid& g) {
    const double c = at_least_one(g.columns);
    const double r = at_least_one(g.rows);
    // The smaller of the two fits keeps the cells square, and the slack on the other axis is split
    // evenly. With 4 columns and 2 rows the fits are 6 and 9, so s is 6, x0 is 0 and y0 is 3.
    const double s = std::min((W - GAP * (c - 1)) / c, (H - GAP * (r - 1)) / r);
    const double x0 = (W - (GAP * (c - 1) + s * c)) / 2;
    const double y0 = (H - (GAP * (r - 1) + s * r)) / 2;
    const double pitch = s + GAP;
    std::vector<Mark> out;
    // Cells under the span are left out, because the card pushed last takes their place. The sums
    // are done in int, so a start plus a length does not wrap at 255.
    const auto inside = [&g](int i, int j) {
        return g.has_span && j >= g.span_row && j < g.span_row + g.span_height &&
               i >= g.span_column && i < g.span_column + g.span_width;
    };
    for (int j = 0; j < static_cast<int>(r); ++j)
        for (int i = 0; i < static_cast<int>(c); ++i)
            if (!inside(i, j))
                out.push_back(mark(MarkKind::Block, x0 + pitch * i, y0 + pitch * j, s, s));
    if (g.has_span) {
        const double w = g.span_width;
        const double h = g.span_height;
        // The span also covers the gaps between its cells: with s = 6, a span 2 cells wide
        // measures 2 + 12 = 14 points.
        out.push_back(mark(MarkKind::Card, x0 + pitch * g.span_column, y0 + pitch * g.span_row,
                           GAP * (w - 1) + s * w, GAP * (h - 1) + s * h));
    }
    return out;
}

// The side runs from 8 points at the first step to 20 at the last, centred and standing on the
// bottom edge. Step 2 of 5 gives e = 1.5 and a side of 14. A step past the end counts as the last,
// and fewer than two steps give the full size, which also avoids dividing by zero.
std::vector<Mark> scale_marks(const Scale& scale) {
    const double e = scale.steps < 2 ? 3.0
                                     : 3.0 * std::min<int>(scale.step, scale.steps - 1) /
                                           static_cast<double>(scale.steps - 1);
    const double side = (e / 5 + 0.4) * 20;
    return {mark(MarkKind::Creature, (W - side) / 2, H - side, side, side)};
}

}  // namespace

std::vector<Mark> size_in(std::uint8_t width, std::uint8_t height, std::uint8_t columns,
                          std::uint8_t rows) {
    const int c = columns == 0 ? 1 : columns;
    const int r = rows == 0 ? 1 : rows;
    // The card is cut to the grid, so its block cannot reach outside the box.
    const int w = std::min(width == 0 ? 1 : static_cast<int>(width), c);
    const int h = std::min(height == 0 ? 1 : static_cast<int>(height), r);
    const double cw = (W - GAP * (c - 1)) / c;
    const double ch = (H - GAP * (r - 1)) / r;
    std::vector<Mark> out{
        mark(MarkKind::Block, 0, 0, cw + (cw + GAP) * (w - 1), ch + (ch + GAP) * (h - 1))};
    // Free cells are those right of the card or below it. A 2 x 1 card in a 3 x 2 grid gives one
    // block and four cells.
    for (int j = 0; j < r; ++j)
        for (int i = 0; i < c; ++i)
            if (i >= w || j >= h)
                out.push_back(mark(MarkKind::Cell, (cw + GAP) * i, (ch + GAP) * j, cw, ch));
    return out;
}

std::vector<Mark> marks(const Glyph& glyph) {
    return std::visit(
        [](const auto& g) -> std::vector<Mark> {
            using T = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<T, Grid>) {
                return grid_marks(g);
            } else if constexpr (std::is_same_v<T, Size>) {
                // At least two cells each way, so a 1 x 1 card shows three free cells beside it; a
                // 2 x 2 card fills its grid and shows none.
                return size_in(g.width, g.height, std::max<std::uint8_t>(g.width, 2),
                               std::max<std::uint8_t>(g.height, 2));
            } else if constexpr (std::is_same_v<T, SizeIn>) {
                return size_in(g.width, g.height, g.columns, g.rows);
            } else if constexpr (std::is_same_v<T, Line>) {
                return {mark(MarkKind::Block, 0, 15, 30, 5), mark(MarkKind::Cell, 0, 0, 14, 13),
                        mark(MarkKind::Cell, 16, 0, 14, 13)};
            } else if constexpr (std::is_same_v<T, Density>) {
                std::vector<Mark> out;
                if (g.density == 0) {
                    // Three columns 26/3 wide with gaps of 2 fill the 30 points; the two rows
                    // leave 3 points free above and below.
                    for (const double y : {3.0, 11.0})
                        for (const double x : {0.0, 32.0 / 3, 64.0 / 3})
                            out.push_back(mark(MarkKind::Block, x, y, 26.0 / 3, 6));
                } else {
                    for (const double y : {0.0, 11.0})
                        for (const double x : {0.0, 16.0})
                            out.push_back(mark(MarkKind::Block, x, y, 14, 9));
                }
                return out;
            } else if constexpr (std::is_same_v<T, Position>) {
                switch (g.position) {
                    case 0:
                        return {mark(MarkKind::Block, 8, 0, 14, 10),
                                mark(MarkKind::Dot, 12, 14, 6, 6)};
                    case 1:
                        return {mark(MarkKind::Block, 0, 5, 14, 10),
                                mark(MarkKind::Dot, 20, 7, 6, 6)};
                    case 2:
                        return {mark(MarkKind::Dot, 4, 7, 6, 6),
                                mark(MarkKind::Block, 16, 5, 14, 10)};
                    // Position 3 and any higher value end here.
                    default:
                        return {
                            mark(MarkKind::Cell, 8, 0, 14, 9), mark(MarkKind::Cell, 0, 11, 8, 9),
                            mark(MarkKind::Cell, 22, 11, 8, 9), mark(MarkKind::Dot, 12, 12, 6, 6)};
                }
            } else if constexpr (std::is_same_v<T, Tint>) {
                return {mark(MarkKind::Swatch, 7, 2, 16, 16, g.tint)};
            } else {
                return scale_marks(g);
            }
        },
        glyph);
}

}  // namespace quenlo::ui::design::schematic
