#pragma once
// The grid as the editor's marks see it: the "+" places a card can be added
// at, the cells' rectangles the last layout laid, and the grid a picker open
// on an edge shows (one row more on top, or one column more at the right).

#include <cstdint>
#include <optional>
#include <vector>

#include "module/pocket/values.hpp"
#include "ui/pocket/layout.hpp"

namespace quenlo::ui::pocket::edit::cells {

enum class Kind : std::uint8_t { Cell = 0, Top = 1, Right = 2 };

// A "+" place: a free cell (column, row), a column on the edge above the
// grid, or a row on the edge right of it.
struct Target {
    Kind kind = Kind::Cell;
    std::uint8_t first = 0;
    std::uint8_t second = 0;

    static Target cell(std::uint8_t column, std::uint8_t row) { return {Kind::Cell, column, row}; }
    static Target top(std::uint8_t column) { return {Kind::Top, column, 0}; }
    static Target right(std::uint8_t row) { return {Kind::Right, row, 0}; }
    // The same place: same kind and first coordinate, and for a cell the same row.
    [[nodiscard]] bool same_place(const Target& other) const {
        return kind == other.kind && first == other.first &&
               (kind != Kind::Cell || second == other.second);
    }
    // kind | first << 8 | second << 16.
    [[nodiscard]] std::uint32_t packed() const {
        return static_cast<std::uint32_t>(kind) | (std::uint32_t{first} << 8) |
               (std::uint32_t{second} << 16);
    }
    friend bool operator==(const Target&, const Target&) = default;
};

// The cells of the shown grid as the last layout laid them (y up), row by row.
struct Cells {
    std::vector<layout::Rect> rects;  // index = row * columns + column
    double gap = 0;
    std::uint8_t columns = 0;
    std::uint8_t rows = 0;
    [[nodiscard]] const layout::Rect* at(std::size_t column, std::size_t row) const {
        const std::size_t i = row * columns + column;
        return column < columns && row < rows && i < rects.size() ? &rects[i] : nullptr;
    }
    friend bool operator==(const Cells&, const Cells&) = default;
};

// The grid shown while a picker is open on an edge place.
struct Previewed {
    std::uint8_t columns = 0;
    std::uint8_t rows = 0;
    bool shifted = false;  // every existing row moved down by one
    std::vector<module::pocket::At> added;
    friend bool operator==(const Previewed&, const Previewed&) = default;
};
[[nodiscard]] Previewed previewed(std::uint8_t columns, std::uint8_t rows,
                                  std::optional<Kind> target);

}  // namespace quenlo::ui::pocket::edit::cells
