#pragma once
// One card of a profile: which card, where and how big, and how it looks.

#include <optional>

#include "module/pocket/card_id.hpp"
#include "module/pocket/values.hpp"

namespace quenlo::module::pocket {

struct Slot {
    CardId card;
    std::optional<At> at;  // none: not placed; the solver finds it a place
    Size size;
    Lead lead = Lead::Figure;
    bool icon = true;
    Tint tint = Tint::Plain;
    bool gauge = true;
    bool urgent = false;       // this choice tile is the profile's urgent tile
    bool only_urgent = false;  // the urgent tile shows only what presses

    // A new slot for `card` with the looks every new slot takes.
    static Slot of(CardId card, Size size = {}, std::optional<At> at = std::nullopt);

    Tile tile() const { return card.tile(); }
    // 2 x 2 for the chat card, 1 x 1 for any other slot.
    Size minimum() const;

    friend bool operator==(const Slot&, const Slot&) = default;
};

// The smallest size a slot of that kind may take.
Size minimum_size(Tile tile);

}  // namespace quenlo::module::pocket
