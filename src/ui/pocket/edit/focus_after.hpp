#pragma once
// Where the keyboard rests after an act that changes the grid under it:
// the cell a card left, or the card an undo put back, so the ring and the
// next key stay where the action happened.

#include <cstddef>
#include <optional>

#include "module/pocket/profile.hpp"
#include "ui/pocket/edit/gesture.hpp"

namespace quenlo::ui::pocket::edit::focus_after {

namespace mp = module::pocket;

// The cell a card of `shown` leaves when it is taken out: its top-left
// cell, none for a card without a place (or no such slot).
[[nodiscard]] std::optional<gesture::Focus> taken_out(const mp::Profile& shown, std::size_t slot);

// After a restore from `before` to `after`: the card that came back, else
// the first card that moved or changed size, else the cell a card left (an
// addition undone); none when the grid is as it was. Cards are matched by
// id and, for ids met more than once, by their order.
[[nodiscard]] std::optional<gesture::Focus> restored(const mp::Profile& before,
                                                     const mp::Profile& after);

}  // namespace quenlo::ui::pocket::edit::focus_after
