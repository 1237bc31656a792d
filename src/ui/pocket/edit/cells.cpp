/*
 * Works out the size and the extra cells of the grid for a picker's target; a plain cell or no
 * target returns the size unchanged with nothing added.
 */
#include "ui/pocket/edit/cells.hpp"

namespace quenlo::ui::pocket::edit::cells {

Previewed previewed(std::uint8_t columns, std::uint8_t rows, std::optional<Kind> target) {
    Previewed out{columns, rows, false, {}};
    if (target == Kind::Top) {
        out.rows = static_cast<std::uint8_t>(rows + 1);
        // The new row takes row 0, so the old ones must be drawn one lower: 4 by 2 becomes 4 by 3,
        // with columns 0 to 3 of row 0 added.
        out.shifted = true;
        for (std::uint8_t c = 0; c < columns; ++c) {
            out.added.push_back({c, 0});
        }
    } else if (target == Kind::Right) {
        // Nothing shifts here, as the new column's index is the old count: 4 by 2 adds column 4 in
        // rows 0 and 1.
        out.columns = static_cast<std::uint8_t>(columns + 1);
        for (std::uint8_t r = 0; r < rows; ++r) {
            out.added.push_back({columns, r});
        }
    }
    return out;
}

}  // namespace quenlo::ui::pocket::edit::cells
