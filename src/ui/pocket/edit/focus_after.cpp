/*
 * Finds the keyboard's next place by comparing slots of two profiles. `match` pairs cards that may
 * share an id, and `restored` uses it in three passes, from a card that came back to one that
 * left. The order of the passes matters, since the second relies on what the first has ruled out.
 */
#include "ui/pocket/edit/focus_after.hpp"

#include <algorithm>

namespace quenlo::ui::pocket::edit::focus_after {

namespace {

using gesture::Focus;

// The slot of `slots` that stands for slots[index] of `from`: the same id,
// met as many times before it.
std::optional<std::size_t> match(const std::vector<mp::Slot>& from, std::size_t index,
                                 const std::vector<mp::Slot>& slots) {
    const mp::CardId& id = from[index].card;
    // Counts the equal ids before `index`: in a, b, a the last slot has nth 1, so it pairs with
    // the second a of `slots`.
    const auto nth = std::count_if(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(index),
                                   [&](const mp::Slot& s) { return s.card == id; });
    std::ptrdiff_t seen = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // `seen` grows only on an equal id, because the right side of && is skipped otherwise.
        if (slots[i].card == id && seen++ == nth) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Focus> taken_out(const mp::Profile& shown, std::size_t slot) {
    if (slot >= shown.slots.size() || !shown.slots[slot].at) {
        return std::nullopt;
    }
    const mp::At at = *shown.slots[slot].at;
    return Focus::spot(cells::Target::cell(at.column, at.row));
}

std::optional<Focus> restored(const mp::Profile& before, const mp::Profile& after) {
    for (std::size_t i = 0; i < after.slots.size(); ++i) {
        // Of equal cards the later one counts as new: going from one a to two gives index 1 of
        // `after`.
        if (!match(after.slots, i, before.slots)) {
            return Focus::card(i);
        }
    }
    for (std::size_t i = 0; i < after.slots.size(); ++i) {
        const auto was = match(after.slots, i, before.slots);
        // `was` always holds a value here, as the first pass returned for any slot without a
        // partner.
        if (before.slots[*was].at != after.slots[i].at ||
            before.slots[*was].size != after.slots[i].size) {
            return Focus::card(i);
        }
    }
    for (std::size_t i = 0; i < before.slots.size(); ++i) {
        if (!match(before.slots, i, after.slots)) {
            // The card is gone from `after`, so its cell is read from `before`; a card that had no
            // cell gives no focus.
            return taken_out(before, i);
        }
    }
    return std::nullopt;
}

}  // namespace quenlo::ui::pocket::edit::focus_after
