/*
 * Turns a "+" place into the cell a put starts from and the edge the grid may grow at, keeping no
 * state.
 */
#include "ui/pocket/edit/picker/target.hpp"

namespace quenlo::ui::pocket::edit::picker {

PutAt put_at(const Target& target, std::uint8_t grid_columns) {
    using module::pocket::place::Grow;
    switch (target.kind) {
        case Target::Kind::Top:
            return {{target.column, 0}, Grow::Top};
        case Target::Kind::Right:
            // One past the last column: row 1 of a 3-column grid gives (3, 1).
            return {{grid_columns, target.row}, Grow::Right};
        case Target::Kind::Cell:
        case Target::Kind::None:
            break;
    }
    return {{target.column, target.row}, Grow::None};
}

}  // namespace quenlo::ui::pocket::edit::picker
