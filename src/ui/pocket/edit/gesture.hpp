#pragma once
// The editor's grid decisions as plain functions: where keyboard focus goes
// and what a key does to the focused or held card, where a dragged card may
// land, and what size a resize grip asks for under the pointer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "module/pocket/place.hpp"
#include "module/pocket/profile.hpp"
#include "ui/pocket/edit/cells.hpp"
#include "ui/pocket/edit/key_table.hpp"

namespace quenlo::ui::pocket::edit::gesture {

namespace mp = module::pocket;
using keys::Dir;

// Where keyboard focus rests: a card's mark (or its ghost) by slot, or a "+" place.
struct Focus {
    std::variant<std::size_t, cells::Target> at;

    static Focus card(std::size_t slot) { return {slot}; }
    static Focus spot(cells::Target target) { return {target}; }
    [[nodiscard]] const std::size_t* slot() const { return std::get_if<std::size_t>(&at); }
    [[nodiscard]] const cells::Target* target() const { return std::get_if<cells::Target>(&at); }
    // The same card, or the same "+" place.
    [[nodiscard]] bool matches(const Focus& other) const;
    friend bool operator==(const Focus&, const Focus&) = default;
};

enum class Intent : std::uint8_t { Step, Grow, Lift, TakeOut };

// What a key asks of the grid.
namespace acts {
struct FocusOn {
    Focus focus;
    friend bool operator==(const FocusOn&, const FocusOn&) = default;
};
struct Lift {
    std::size_t slot;
    friend bool operator==(const Lift&, const Lift&) = default;
};
struct Move {
    std::size_t slot;
    mp::At at;
    friend bool operator==(const Move&, const Move&) = default;
};
struct PutDown {
    std::size_t slot;
    friend bool operator==(const PutDown&, const PutDown&) = default;
};
struct Resize {
    std::size_t slot;
    mp::Size size;
    friend bool operator==(const Resize&, const Resize&) = default;
};
struct TakeOut {
    std::size_t slot;
    friend bool operator==(const TakeOut&, const TakeOut&) = default;
};
struct Blocked {
    friend bool operator==(const Blocked&, const Blocked&) = default;
};
struct Nothing {
    friend bool operator==(const Nothing&, const Nothing&) = default;
};
}  // namespace acts
using Act = std::variant<acts::FocusOn, acts::Lift, acts::Move, acts::PutDown, acts::Resize,
                         acts::TakeOut, acts::Blocked, acts::Nothing>;

// A place focus can rest on, with its rectangle in cells.
struct Place {
    Focus focus;
    mp::place::Span rect;
    friend bool operator==(const Place&, const Place&) = default;
};
// The placed cards in slot order, then the "+" places; every row moves down
// by one when a place lies on the edge above the grid.
[[nodiscard]] std::vector<Place> places(const mp::Profile& profile, mp::Grid grid,
                                        std::span<const cells::Target> plus);

// What a key does: `held` is the card lifted with the keyboard.
[[nodiscard]] Act act(Intent intent, Dir dir, const std::optional<Focus>& focus,
                      std::optional<std::size_t> held, const mp::Profile& profile, mp::Grid grid,
                      std::span<const cells::Target> plus);

// The next cell a held card can go to that way, jumping over cells where it
// cannot; none at the grid's edge.
[[nodiscard]] std::optional<mp::At> step_tile(const mp::Profile& profile, std::size_t slot, Dir dir,
                                              mp::Grid grid);
// One size bigger or smaller that way; a free grid small enough grows a line.
[[nodiscard]] Act grow_tile(const mp::Profile& profile, std::size_t slot, Dir dir, mp::Grid grid);
// The allowed size nearest the card's own that way.
[[nodiscard]] std::optional<mp::Size> next_size(mp::Tile kind, mp::Grid grid, mp::Size size,
                                                Dir dir);

// The cells where a slot of that span can go, in reading order.
[[nodiscard]] std::vector<mp::At> landings(const mp::Profile& profile, std::size_t slot,
                                           mp::Size span, mp::Grid grid);
// The size a grip at (x, y) asks for a card at (column, row); on a free grid
// it may reach one line past the grid, within the room.
[[nodiscard]] mp::Size wanted_span(const cells::Cells& cells, std::uint8_t column, std::uint8_t row,
                                   bool free, mp::Grid room, double x, double y);

// The tile kind of a card id, up to any '#'.
[[nodiscard]] mp::Tile kind_of(const mp::CardId& card);

}  // namespace quenlo::ui::pocket::edit::gesture
