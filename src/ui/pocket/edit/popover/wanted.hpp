#pragma once
// Which popover the editor wants open (at most one): the card picker for a
// "+" place, a card's settings bubble, the grid popover or the key help; and
// when a wish changes nothing, and when the open view may stay as it is.
// Plain data: the edit frame keeps a `std::optional<Wanted>` (none: nothing
// open) and asks these functions.

#include <cstddef>
#include <cstdint>
#include <optional>

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "module/pocket/pocket.hpp"
#include "module/pocket/values.hpp"

namespace quenlo::ui::pocket::edit::popover {

// A "+" place: a free cell, a column above the grid (a row added on top) or
// a row to its right (a column added at the right).
struct Target {
    enum class Kind : std::uint8_t { Cell = 0, Top = 1, Right = 2 };
    Kind kind = Kind::Cell;
    std::uint8_t first = 0;   // Cell: column; Top: column; Right: row
    std::uint8_t second = 0;  // Cell: row; unused otherwise
    // Cells compare both bytes, the edges only the first.
    [[nodiscard]] bool same(const Target& other) const;
    // The cell the picker adds at: a Cell's own, column c of row 0 for Top c,
    // the grid's column count and row r for Right r.
    [[nodiscard]] module::pocket::At cell(std::uint8_t grid_columns) const;
};

enum class PopKind : std::uint8_t { Picker = 0, Bubble = 1, Grid = 2, Keys = 3 };

// The slot index that stands for the ask field's bubble.
inline constexpr std::size_t ASK_FIELD_SLOT = static_cast<std::size_t>(-1);

struct Wanted {
    PopKind kind = PopKind::Grid;
    Target target;         // the picker's
    std::size_t slot = 0;  // the bubble's
    static Wanted picker(Target t) { return {PopKind::Picker, t, 0}; }
    static Wanted bubble(std::size_t slot) { return {PopKind::Bubble, {}, slot}; }
    static Wanted grid() { return {PopKind::Grid, {}, 0}; }
    static Wanted keys() { return {PopKind::Keys, {}, 0}; }
};

// The same popover: the same kind, and for the picker the same target, for
// the bubble the same slot.
[[nodiscard]] bool same(const Wanted& a, const Wanted& b);
// Whether wanting `next` while `now` is wanted changes nothing (both none, or
// the same popover).
[[nodiscard]] bool changes_nothing(const std::optional<Wanted>& now,
                                   const std::optional<Wanted>& next);
// What the toggling tools ask for: none when `kind` is wanted now, else it.
[[nodiscard]] std::optional<Wanted> toggled(const std::optional<Wanted>& now, Wanted kind);

// What the open view was built from.
struct BuiltFor {
    Wanted wanted;
    std::uint8_t page = 0;  // the bubble's page
    module::pocket::Pocket pocket;
};

enum class Keep : std::uint8_t {
    Rebuild,  // close the open view and build it anew
    Stay,     // the open view shows the same thing
    Update,   // the picker stays and takes the new data in place
};
// Keep or rebuild at a layout pass: the same popover and page keep the
// picker (updated in place), and keep the others while the pocket is the one
// they were built from.
[[nodiscard]] Keep keep_or_rebuild(const std::optional<BuiltFor>& built, const Wanted& wanted,
                                   std::uint8_t page, const module::pocket::Pocket& pocket);

}  // namespace quenlo::ui::pocket::edit::popover
