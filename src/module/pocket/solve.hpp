#pragma once
// The grid solver: what the pocket shows for a profile, the room beside the
// creature and the cards the modules show now. It never changes the profile.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "module/pocket/card_id.hpp"
#include "module/pocket/place.hpp"
#include "module/pocket/profile.hpp"
#include "module/pocket/values.hpp"

namespace quenlo::module::pocket::solve {

// One card a module shows now, in the app core's order.
struct Offered {
    CardId card;
    std::uint8_t urgency = 0;  // how pressing it is now; 0 asks for no attention

    friend bool operator==(const Offered&, const Offered&) = default;
};

// One card placed by the solver.
struct Placed {
    bool picked = false;   // it comes from a choice tile
    std::size_t slot = 0;  // the profile's slot it comes from
    CardId card;           // the card to show (a tile's pick, or in `absent` the tile itself)
    Size size;
    At at;

    friend bool operator==(const Placed&, const Placed&) = default;
};

// Why a card of the profile is not shown.
enum class LeftOut : std::uint8_t {
    Absent = 0,  // its module shows no card under that id now
    NoRoom = 1,  // it found no place in the room
};

struct Missing {
    std::size_t slot = 0;
    CardId card;
    LeftOut why = LeftOut::Absent;

    friend bool operator==(const Missing&, const Missing&) = default;
};

struct Solved {
    std::vector<Placed> placed;     // sorted by cell: row, then column
    std::vector<At> open;           // cells nothing shown covers, in reading order
    std::vector<At> free;           // cells no slot of the fitted arrangement covers
    std::vector<Placed> absent;     // cards with a place but nothing to show (and, while
                                    // editing, the choice tiles that picked nothing)
    std::vector<Missing> left_out;  // NoRoom in slot order, then Absent in cell order
    std::uint8_t columns = 0;
    std::uint8_t rows = 0;
    std::optional<place::Span> chat;  // the chat card's rectangle when it stays
    bool editing = false;

    // The rectangle of each entry of `placed`; a lone last card of a
    // two-column grid fills its row when a slot that shows nothing is beside it.
    std::vector<place::Span> spots() const;

    friend bool operator==(const Solved&, const Solved&) = default;
};

// The grid a profile is solved in for a room: never wider or taller than the
// room, with more rows when fewer columns fit.
Grid solved_grid(const Profile& profile, Grid room);

// The rule that keeps cards in reading order when the grid gets narrower.
place::Rule reflowed(Grid old_grid, Grid new_grid);

// `talk`: the chat card has a conversation to show; `editing`: the pocket is
// being edited in place.
Solved solve(const Profile& profile, std::uint8_t room_columns, std::uint8_t room_rows,
             std::span<const Offered> offered, bool talk, bool editing);

// The profile rearranged for the room, or none when its grid already has the
// solved size.
std::optional<Profile> fit_to(const Profile& profile, std::uint8_t room_columns,
                              std::uint8_t room_rows);

// Directions for `step_spans`.
enum class Direction : std::uint8_t { Left = 0, Right = 1, Up = 2, Down = 3 };

// The span the keyboard focus moves to from `from` in `direction`.
std::optional<std::size_t> step_spans(std::span<const place::Span> spans, std::size_t from,
                                      Direction direction);

}  // namespace quenlo::module::pocket::solve
