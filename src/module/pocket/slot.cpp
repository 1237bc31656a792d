/*
 * Makes slots with the default looks and gives the least size for each kind of tile, the lower
 * bound that tidying applies.
 */
#include "module/pocket/slot.hpp"

namespace quenlo::module::pocket {

Slot Slot::of(CardId card, Size size, std::optional<At> at) {
    Slot slot;
    slot.card = std::move(card);
    slot.size = size;
    slot.at = at;
    return slot;
}

Size minimum_size(Tile tile) {
    return tile == Tile::Chat ? Size{2, 2} : Size{1, 1};
}

Size Slot::minimum() const {
    return minimum_size(tile());
}

}  // namespace quenlo::module::pocket
