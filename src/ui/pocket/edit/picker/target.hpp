#pragma once
// A "+" place of the editor: a free cell, a column above the grid or a row
// to its right, and where a card put there goes.

#include <cstdint>

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "module/pocket/place.hpp"
#include "module/pocket/values.hpp"

namespace quenlo::ui::pocket::edit::picker {

struct Target {
    enum class Kind : std::uint8_t { Cell = 0, Top = 1, Right = 2, None = 255 };
    Kind kind = Kind::None;
    // Cell: both; Top: the column; Right: the row.
    std::uint8_t column = 0;
    std::uint8_t row = 0;

    static Target cell(std::uint8_t column, std::uint8_t row) { return {Kind::Cell, column, row}; }
    static Target top(std::uint8_t column) { return {Kind::Top, column, 0}; }
    static Target right(std::uint8_t row) { return {Kind::Right, 0, row}; }
    friend bool operator==(const Target&, const Target&) = default;
};

// The cell a put at the target starts from and the edge it may grow: the
// cell itself; (column, 0) growing on top; (grid columns, row) growing right.
struct PutAt {
    module::pocket::At at;
    module::pocket::place::Grow grow = module::pocket::place::Grow::None;
    friend bool operator==(const PutAt&, const PutAt&) = default;
};
[[nodiscard]] PutAt put_at(const Target& target, std::uint8_t grid_columns);

}  // namespace quenlo::ui::pocket::edit::picker
