#pragma once
// A block of a card's panel or of a big card's more part, as one view: the
// views of src/ui/pocket/blocks for most kinds, the panel's own for the text
// box, rows, facts, heading, figure, actions, text, hint, choice and switch
// row (kinds.hpp), and the note sheet.
//
//   panel::Context context{module_id, send, roll_cue};
//   panel::BlockView view = panel::make_block(column, block, context);
//   double h = panel::place_block(view, 16, y, width);     // top-down, gives the height
//   if (panel::shape(next) == panel::shape(block)) view.update(next, context);
//   else view = panel::make_block(column, next, context);  // the old one goes
//
// A block view owns its widget: dropping it retires the widget (hidden now,
// deleted once control returns to the event loop, so a view may be dropped
// from inside one of its own buttons' handlers).

#include <vector>

#include "module/ui/block.hpp"
#include "ui/pocket/blocks/block_view.hpp"
#include "ui/pocket/panel/actions.hpp"
#include "ui/pocket/panel/shape.hpp"

class QWidget;

namespace quenlo::ui::pocket::note_sheet {
class NoteView;
}

namespace quenlo::ui::pocket::panel {

class BlockView {
  public:
    BlockView(Kind kind, blocks::BlockView* view) : kind_(kind), view_(view) {}
    ~BlockView();
    BlockView(BlockView&& other) noexcept;
    BlockView& operator=(BlockView&& other) noexcept;
    BlockView(const BlockView&) = delete;
    BlockView& operator=(const BlockView&) = delete;

    [[nodiscard]] Kind kind() const { return kind_; }
    // Shows a block of the same kind and shape (the caller sees to it; a
    // block of another kind is ignored).
    void update(const module::ui::Block& block, const Context& context);
    // The top-level views the block adds to its container.
    [[nodiscard]] std::vector<QWidget*> views() const;
    // Where its lines end in the container, top to bottom.
    [[nodiscard]] std::vector<double> line_ends() const;
    // Whether the kind has lines of its own (rows, meters, shares, sentences,
    // busiest, checks) rather than one line ending at its bottom.
    [[nodiscard]] bool has_lines() const;

    [[nodiscard]] blocks::BlockView* view() const { return view_; }
    // The view as its own kind's class, or null.
    template <typename T>
    [[nodiscard]] T* as() const {
        return dynamic_cast<T*>(view_);
    }

  private:
    Kind kind_;
    blocks::BlockView* view_;
};

// The view for a block, a child of the container, updated once so that its
// actions are wired.
[[nodiscard]] BlockView make_block(QWidget* container, const module::ui::Block& block,
                                   const Context& context);
// Places the view in the column from x to x + width at y (top down) and
// gives its height; a text box also takes the extra height. The cup stands
// centred 132 points square; a note fills its container from the origin
// for the width at its current height (at least 1).
double place_block(BlockView& view, double x, double y, double width, double extra = 0);

}  // namespace quenlo::ui::pocket::panel
