#pragma once
// How the more part makes, places and drops the views of its blocks: the
// panel's block views, read-only (their presses go nowhere).

#include <QWidget>

#include "module/ui/block.hpp"

namespace quenlo::ui::pocket::blocks {
class BlockView;
}

namespace quenlo::ui::pocket::more {

// Whether a view can be made for the block here.
[[nodiscard]] bool has_view(const module::ui::Block& block);
// The block's view, a child of the container (hidden until shown); null when
// `has_view` is false.
[[nodiscard]] blocks::BlockView* make_view(QWidget* container, const module::ui::Block& block);
// Shows a block of the same kind in the view.
void update_view(blocks::BlockView& view, const module::ui::Block& block);

}  // namespace quenlo::ui::pocket::more
