#pragma once
// What a pick in the card picker sends: the card put at the picker's "+"
// place (the grid growing at its edge for a place above or to the right of
// it), or, for the chat in a profile that has neither the chat card nor the
// ask field, the ask field turned on instead of a card.

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "module/pocket/card_id.hpp"
#include "module/pocket/edit.hpp"
#include "ui/pocket/edit/popover/wanted.hpp"
#include "ui/pocket_editing.hpp"

namespace quenlo::ui::pocket::edit::popover {

enum class Picked : std::uint8_t { Chat, Choice, Card };

// `card` counts only for a picked card.
[[nodiscard]] module::pocket::edit::PocketEdit pick_edit(const EditData& data, Target target,
                                                         Picked picked,
                                                         const module::pocket::CardId& card = {});

}  // namespace quenlo::ui::pocket::edit::popover
