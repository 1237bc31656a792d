#pragma once
// The read-only more part of a big card: the blocks of the card's panel that
// need no controls, laid out in up to a given number of columns inside a
// frame, whole lines only, the last block of a full column cut at a line
// end. The views are the panel's block views, read-only (their presses go
// nowhere). New values in blocks of the same shapes are shown in place; a
// new frame or other blocks lay the part out again; the same frame and
// blocks change nothing.
//
//   more::MoreView more(pebble);
//   more.set_blocks(blocks);
//   more.place(frame, columns);           // the pebble's widget coordinates
//   double h = more::wanted(blocks, 1, width);  // what fitting asks

#include <QRectF>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/pocket/more/fit.hpp"
#include "ui/pocket/panel/block_view.hpp"

class QWidget;

namespace quenlo::ui::pocket::more {

// The last layout: the read-only list it was made from, where each block
// went, the views shown (index into `blocks`, view) and its key.
struct Laid {
    std::vector<module::ui::Block> blocks;
    std::vector<Fitted> fitted;
    std::vector<std::pair<std::size_t, panel::BlockView>> placed;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::size_t columns = 1;
};

// The columns a width holds, each at least COLUMN wide, GAP apart.
[[nodiscard]] std::size_t columns_in(double width);

// The height the blocks want in that many columns of that width, without a
// height limit; 0 when nothing would show.
[[nodiscard]] double wanted(const std::vector<module::ui::Block>& blocks, std::size_t columns,
                            double width);

// Its owner drops it before the parent widget: the block views live in the
// part's own container.
class MoreView {
  public:
    explicit MoreView(QWidget* parent);
    ~MoreView();
    MoreView(const MoreView&) = delete;
    MoreView& operator=(const MoreView&) = delete;

    // Keeps the blocks for the next `place`.
    void set_blocks(std::vector<module::ui::Block> blocks);
    // Frames the part (the parent's widget coordinates) and lays the blocks
    // out in at most `columns` columns.
    void place(const QRectF& frame, std::size_t columns);

    [[nodiscard]] design::views::top_down::TopDownView* view() const { return view_; }
    [[nodiscard]] const std::vector<module::ui::Block>& blocks() const { return blocks_; }
    [[nodiscard]] const std::optional<Laid>& laid() const { return laid_; }

  private:
    // Shows the list's new values in the laid views; false when the shapes
    // or line counts differ.
    bool update_in_place(const std::vector<module::ui::Block>& list, double column_width);

    design::views::top_down::TopDownView* view_;
    std::vector<module::ui::Block> blocks_;
    std::optional<Laid> laid_;
};

}  // namespace quenlo::ui::pocket::more
