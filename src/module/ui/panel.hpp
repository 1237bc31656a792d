#pragma once
// Panels: what a pocket card opens into.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/prefs.hpp"
#include "module/input.hpp"
#include "module/ui/block.hpp"
#include "module/ui/card.hpp"

namespace quenlo::module::ui {

struct Panel {
    struct Sub;

    std::optional<double> width;   // points, capped by the room the pocket has
    std::optional<double> height;  // a fixed height; else the blocks decide
    std::string title;
    std::vector<Block> blocks;
    // Per-card sub-panels, looked up by `for_card`.
    std::vector<Sub> cards;
    // How the saves of the module's settings section stand, as the core
    // knows it (the module leaves it alone): a text box's "Saved" waits for
    // the save that carries its text.
    prefs::Standing saves{};

    // A copy of the first sub-panel kept under `key` (id and item equal), or
    // of this whole panel (with its sub-panels) when there is none.
    Panel for_card(const ControlKey& key) const;

    friend bool operator==(const Panel&, const Panel&);
};

// A sub-panel and the card it belongs to. (A record of its own rather than a
// pair: a pair holding the panel it lies in cannot be checked by clang's
// standard library traits while the panel is still incomplete.)
struct Panel::Sub {
    ControlKey key;
    Panel panel;
    friend bool operator==(const Sub&, const Sub&) = default;
};

}  // namespace quenlo::module::ui

namespace quenlo::module {

// What a large card shows below its face when its module builds it from its
// panel: the panel's blocks without the rows that a card's value already
// begins with; a `Rows` block left empty is dropped. No panel gives nothing.
std::vector<ui::Block> more_from_panel(std::optional<ui::Panel> panel,
                                       std::span<const ui::Card> cards);

}  // namespace quenlo::module
