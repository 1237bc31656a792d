#pragma once
// Which lines of the more part's blocks go to which column: whole lines
// only, as many as the height holds, the columns balanced, a heading kept
// with the block under it, the last block of a full column cut at a line end.

#include <cstddef>
#include <vector>

namespace quenlo::ui::pocket::more {

// A block as measured in a column: where its lines end, from its top,
// ascending and never empty.
struct Measured {
    std::vector<double> ends;
    bool heading = false;
    friend bool operator==(const Measured&, const Measured&) = default;
};

// Where a block goes: its column and how many of its lines show (0: none).
struct Fitted {
    std::size_t column = 0;
    std::size_t lines = 0;
    friend bool operator==(const Fitted&, const Fitted&) = default;
};

// The blocks over `columns` columns (at least one) no taller than `limit`,
// `gap` apart.
[[nodiscard]] std::vector<Fitted> fit(const std::vector<Measured>& measured, std::size_t columns,
                                      double limit, double gap);

// The height of the tallest column of a fit: a heading and its block 4
// points apart, other blocks `gap` apart.
[[nodiscard]] double tallest(const std::vector<Measured>& measured,
                             const std::vector<Fitted>& fitted, std::size_t columns, double gap);

}  // namespace quenlo::ui::pocket::more
