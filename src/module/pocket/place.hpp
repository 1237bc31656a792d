#pragma once
// Where a profile's slots lie on its grid: the cell tests and searches, and
// the rules that move, resize, put, fold, fit, compact and trim cards, with
// the chat card's collapse and the room made for extra cards
// (`collapse_chat`, `take_room`). Plain functions on values; none keeps state.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "module/pocket/profile.hpp"
#include "module/pocket/slot.hpp"
#include "module/pocket/values.hpp"

namespace quenlo::module::pocket::place {

// Where a put may grow the grid.
enum class Grow : std::uint8_t { None, Top, Right };

// Trimmed text: exactly "top" or "right"; anything else gives no growth.
Grow grow_from_code(std::string_view text);
// "top", "right" or the empty text.
std::string_view code(Grow grow);

// How much a put grew a grid, still open to be taken back.
struct Grown {
    std::uint8_t top = 0;     // rows added above row 0
    std::uint8_t bottom = 0;  // rows added below the last row
    std::uint8_t right = 0;   // columns added at the right

    // Three numbers 0..255 split at white space; further parts ignored.
    static std::optional<Grown> from_code(std::string_view text);
    // "top bottom right".
    std::string code() const;

    friend bool operator==(const Grown&, const Grown&) = default;
};

// What `put` gives.
struct PutResult {
    std::vector<Slot> slots;  // the profile's whole slot list after the put
    std::uint8_t columns = 0;
    std::uint8_t rows = 0;
    bool moved = false;    // the card was there already and was moved
    std::uint8_t top = 0;  // rows added above row 0

    friend bool operator==(const PutResult&, const PutResult&) = default;
};

// A rectangle on the grid.
struct Span {
    std::uint8_t column = 0;
    std::uint8_t row = 0;
    std::uint8_t width = 0;
    std::uint8_t height = 0;

    friend bool operator==(const Span&, const Span&) = default;
};

// What `resize` gives: the slot list and the grid after it.
struct Resized {
    std::vector<Slot> slots;
    Grid grid;

    friend bool operator==(const Resized&, const Resized&) = default;
};

// The growth limits of a room: at most 5 columns and 4 rows.
Grid limits(Grid room);

// Whether the rectangle at `cell` of `size` lies inside `grid` and overlaps
// no placed slot (`ignore` not counted).
bool free_at(std::span<const Slot> slots, At cell, Size size, Grid grid,
             std::optional<std::size_t> ignore = std::nullopt);
// The first cell in reading order where `free_at` holds.
std::optional<At> first_free(std::span<const Slot> slots, Size size, Grid grid);
// The free cell nearest `start`; a step up or down costs 5 % more than a step
// sideways, and among equal scores the earlier cell in reading order wins.
std::optional<At> nearest_free(std::span<const Slot> slots, At start, Size size, Grid grid);
// Every cell of the grid, in reading order, that no placed slot covers.
std::vector<At> free_cells(std::span<const Slot> slots, Grid grid);

// The sizes a slot of that kind may take within `columns` x `rows`.
std::vector<Size> allowed(Tile kind, std::uint8_t columns, std::uint8_t rows);
// The allowed size nearest `wanted`; `wanted` itself when none is allowed.
Size snap(Tile kind, std::uint8_t columns, std::uint8_t rows, Size wanted);

// Slot `index` at `cell` and `size`, the slots it then overlaps pushed to the
// nearest free cells (largest first), shrinking to their minimum when they
// must; none when it sticks out of the grid or a pushed slot finds no room.
std::optional<std::vector<Slot>> push_place(std::span<const Slot> slots, std::size_t index, At cell,
                                            Size size, Grid grid);

// Slot `index` resized, drawn back inside the grid, or the free grid grown
// within the room's limits.
std::optional<Resized> resize(const Profile& profile, std::size_t index, Size size, Grid room);

// A card, the chat card or a choice tile put at the cell the user pointed
// at, growing a free grid when it must.
std::optional<PutResult> put(const Profile& profile, const CardId& card, At cell, Grow grow,
                             Grid room);

// Takes back the empty lines a put added; gives what could not be taken back.
Grown fold(Profile& profile, Grown grown);

// The cell a slot searches from when it must move.
using Rule = std::function<At(const Slot&)>;
// Each slot searching from its own cell.
At own_cell(const Slot& slot);

// Every slot given a place in the grid, or none: placed slots first (the
// earlier keeps its cell where two overlap), then the slots without a cell.
std::vector<std::optional<Slot>> fit_places(std::span<const Slot> slots, std::uint8_t columns,
                                            std::uint8_t rows, const Rule& rule);
// `fit_places` split into the slots with a place and those without.
std::pair<std::vector<Slot>, std::vector<Slot>> fit_with(std::span<const Slot> slots,
                                                         std::uint8_t columns, std::uint8_t rows,
                                                         const Rule& rule);
// One slot per slot: those without a place lose their cell only.
std::vector<Slot> fit_keeping(std::span<const Slot> slots, std::uint8_t columns, std::uint8_t rows,
                              const Rule& rule);
// `fit_with` with each slot searching from its own cell.
std::pair<std::vector<Slot>, std::vector<Slot>> fit_into(std::span<const Slot> slots,
                                                         std::uint8_t columns, std::uint8_t rows);

// Holes closed in reading order, then `trim_all`.
void compact(Profile& profile);
// Empty edge rows and columns of a free grid removed.
void trim_all(Profile& profile);
// Every free cell gets a new 1 x 1 choice tile.
void fill_with_choices(Profile& profile);

// What `collapse_chat` gives.
struct Collapsed {
    std::vector<Slot> slots;
    std::uint8_t columns = 0;
    std::uint8_t rows = 0;
};

// The slots without the chat card, moved into the grid without the lines
// that only the chat card used.
Collapsed collapse_chat(std::span<const Slot> slots, std::uint8_t columns, std::uint8_t rows,
                        GridMode mode);

// What `take_room` gives.
struct Taken {
    std::vector<Slot> slots;
    std::vector<Slot> left;
    std::uint8_t columns = 0;
    std::uint8_t rows = 0;
};

// The extra slots placed among `slots` where they fit, growing the grid
// (first towards `fitted_columns`, then rows, then columns) within the limits.
Taken take_room(std::span<const Slot> slots, std::uint8_t columns, std::uint8_t rows,
                std::uint8_t fitted_columns, std::uint8_t fitted_rows, std::uint8_t limit_columns,
                std::uint8_t limit_rows, std::span<const Slot> extra);

}  // namespace quenlo::module::pocket::place
