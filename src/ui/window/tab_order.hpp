#pragma once
// Tab in a window's reading order. Qt takes the widgets in the order they
// were made, so a view rebuilt later (a card, a sidebar's entries) would
// come after everything made before it; a window puts its stops in the
// order the eye reads them instead.

#include <span>
#include <vector>

class QWidget;

namespace quenlo::ui::tab_order {

// The widgets under `view` that Tab stops at (enabled, shown, taking the
// Tab key), top down and left to right along a line, each followed by the
// stops inside it (a tile's button after the tile).
[[nodiscard]] std::vector<QWidget*> reading(const QWidget& view);

// Makes Tab go from each stop to the next, in this order.
void chain(std::span<QWidget* const> stops);

}  // namespace quenlo::ui::tab_order
