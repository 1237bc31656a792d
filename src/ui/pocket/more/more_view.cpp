/*
 * Turns a card's blocks into stacked read-only views. A list is made for the column width, each
 * block is measured in a temporary view, the fit picks columns and line counts, and views of the
 * cut blocks are then made and stacked. The last layout is kept with its rounded size and column
 * count, so that a later placement can leave it alone, refresh its values or build it anew. The
 * height query runs the same steps without keeping any views.
 */
#include "ui/pocket/more/more_view.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <variant>

#include "ui/design/views/label.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/more/read_only.hpp"
#include "ui/pocket/panel/kinds.hpp"

namespace quenlo::ui::pocket::more {

namespace {

namespace block = module::ui::block;
using module::ui::Block;

// Nothing is sent from the more part: a context without a send callback.
panel::BlockView make_view(QWidget* container, const Block& b) {
    return panel::make_block(container, b, panel::Context{});
}

bool is_heading(const Block& b) {
    return std::holds_alternative<block::Heading>(b);
}

std::vector<Block> list_for(const std::vector<Block>& blocks, double width, std::size_t columns) {
    // The last two arguments are comparisons: the width is under NARROW, and there is more than
    // one column.
    return read_only(blocks, width, width<NARROW, columns> 1);
}

// Where a facts block's facts end: 9 points under each pair, the last at
// the block's bottom.
std::vector<double> fact_ends(const panel::FactsBlock& facts) {
    std::vector<double> ends;
    const auto& pairs = facts.pairs();
    const double h = facts.pebble().size().height();
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
        const double lowest = std::min(pairs[i].label->frame().y(), pairs[i].value->frame().y());
        // Frames are y up, so the height less the lower edge is the depth from the top: 60 high
        // with the lowest edge at 38 gives 60 - 38 + 9 = 31.
        ends.push_back(std::ceil(h - lowest + 9));
    }
    if (!pairs.empty()) {
        ends.push_back(h);
    }
    return ends;
}

// Where the lines of a view placed at the top of its container end.
std::vector<double> ends_of(const panel::BlockView& view, const Block& b, double height) {
    std::vector<double> ends;
    if (const auto* facts = view.as<panel::FactsBlock>()) {
        ends = fact_ends(*facts);
    } else if (std::holds_alternative<block::Rows>(b) || std::holds_alternative<block::Meters>(b) ||
               std::holds_alternative<block::Shares>(b)) {
        ends = view.line_ends();
    } else {
        const std::size_t n = line_count(b);
        for (std::size_t k = 1; k <= n; ++k) {
            // Lines share the height evenly: 3 lines in 60 points end at 20, 40 and 60.
            ends.push_back(height * static_cast<double>(k) / static_cast<double>(n));
        }
    }
    // Keeps the rule that the ends are never empty; the fit reads the last one unchecked.
    if (ends.empty()) {
        ends.push_back(height);
    }
    return ends;
}

// Each block measured in a column of the width, in the container, and
// taken away again.
std::vector<Measured> measure(QWidget* container, const std::vector<Block>& list, double width) {
    std::vector<Measured> measured;
    for (const Block& b : list) {
        panel::BlockView view = make_view(container, b);
        // Must come before the ends are read, since those of facts are taken from the placed
        // frames.
        const double h = panel::place_block(view, 0, 0, width);
        measured.push_back({ends_of(view, b, h), is_heading(b)});
    }
    return measured;
}

// Stacks the views down their columns.
void lay(std::vector<std::pair<std::size_t, panel::BlockView>>& placed,
         const std::vector<Block>& list, const std::vector<Fitted>& fitted, double width) {
    std::vector<double> bottoms;
    std::vector<bool> after_heading;
    for (auto& [index, view] : placed) {
        const std::size_t c = fitted[index].column;
        if (c >= bottoms.size()) {
            bottoms.resize(c + 1, 0);
            after_heading.resize(c + 1, false);
        }
        // The first view in a column starts at 0. The spacing has to match what the fit and the
        // wanted height assume.
        const double y = bottoms[c] > 0 ? bottoms[c] + (after_heading[c] ? UNDER_HEADING : GAP) : 0;
        bottoms[c] = y + panel::place_block(view, (width + GAP) * static_cast<double>(c), y, width);
        after_heading[c] = is_heading(list[index]);
    }
}

double column_width(double width, std::size_t columns) {
    // Columns must be at least 1: the subtraction is unsigned and would wrap at 0.
    return std::floor((width - GAP * static_cast<double>(columns - 1)) /
                      static_cast<double>(columns));
}

}  // namespace

std::size_t columns_in(double width) {
    // n columns have n - 1 gaps, so one gap is added before dividing: 2 * COLUMN + GAP gives
    // exactly 2. The result can be 0, and the clamp keeps a negative number out of the unsigned
    // cast.
    return static_cast<std::size_t>(std::max(std::floor((width + GAP) / (COLUMN + GAP)), 0.0));
}

double wanted(const std::vector<Block>& blocks, std::size_t columns, double width) {
    const std::vector<Block> list = list_for(blocks, width, columns);
    if (list.empty()) {
        return 0;
    }
    std::unique_ptr<design::views::top_down::TopDownView> container(
        design::views::top_down::TopDownView::make(nullptr, {0, 0, width, 1}));
    const std::vector<Measured> measured = measure(container.get(), list, width);
    const std::size_t c = std::max<std::size_t>(std::min(columns, list.size()), 1);
    // The limit stands for no limit but stays finite; with several columns the blocks are still
    // balanced.
    const auto fitted = fit(measured, c, std::numeric_limits<double>::max() / 4, GAP);
    return tallest(measured, fitted, c, GAP);
}

MoreView::MoreView(QWidget* parent)
    : view_(design::views::top_down::TopDownView::make(parent, {0, 0, 1, 1})) {}

MoreView::~MoreView() {
    // The block views live inside the container, so they go first; left to the member's own
    // destruction, they would outlive it.
    laid_.reset();
    delete view_;
}

void MoreView::set_blocks(std::vector<Block> blocks) {
    blocks_ = std::move(blocks);
}

// Needs an existing layout. All checks come before the first change, so false leaves the views
// untouched. On success the old columns and line counts stay, and nothing is measured again.
bool MoreView::update_in_place(const std::vector<Block>& list, double column_width) {
    Laid& laid = *laid_;
    if (list.size() != laid.blocks.size()) {
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (panel::shape(list[i]) != panel::shape(laid.blocks[i]) ||
            line_count(list[i]) != line_count(laid.blocks[i])) {
            return false;
        }
    }
    for (auto& [index, view] : laid.placed) {
        view.update(cut(list[index], laid.fitted[index].lines), panel::Context{});
    }
    lay(laid.placed, list, laid.fitted, column_width);
    // The next placement compares against what is now shown.
    laid.blocks = list;
    return true;
}

void MoreView::place(const QRectF& frame, std::size_t most) {
    // Done before any early return, so a frame that only moved takes its views along without a new
    // layout.
    view_->setGeometry(frame.toRect());
    const double w_all = std::max(frame.width(), 0.0);
    const double h_all = std::max(frame.height(), 0.0);
    const std::size_t n = columns_in(w_all);
    std::size_t c = n <= 1 ? 1 : std::min(std::max<std::size_t>(most, 1), n);
    double w = column_width(w_all, c);
    std::vector<Block> list = list_for(blocks_, w, c);
    // Fewer blocks than columns: wider columns, and the list made for them.
    while (c >= 2 && list.size() < c) {
        c = std::max<std::size_t>(list.size(), 1);
        w = column_width(w_all, c);
        list = list_for(blocks_, w, c);
    }
    const auto width = static_cast<std::int64_t>(std::lround(w_all));
    const auto height = static_cast<std::int64_t>(std::lround(h_all));
    // Sizes are compared in whole points, so a change that rounds away keeps the layout.
    if (laid_ && laid_->width == width && laid_->height == height && laid_->columns == c) {
        if (laid_->blocks == list || update_in_place(list, w)) {
            return;
        }
    }
    laid_.reset();
    const std::vector<Measured> measured = measure(view_, list, w);
    Laid laid{list, fit(measured, c, h_all, GAP), {}, width, height, c};
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (laid.fitted[i].lines == 0) {
            continue;
        }
        // The view is made from the cut block, so it holds whole lines only rather than being
        // clipped.
        panel::BlockView view = make_view(view_, cut(list[i], laid.fitted[i].lines));
        for (QWidget* w_view : view.views()) {
            // A child widget added to a visible parent stays hidden until shown.
            w_view->show();
        }
        laid.placed.emplace_back(i, std::move(view));
    }
    lay(laid.placed, list, laid.fitted, w);
    laid_ = std::move(laid);
}

}  // namespace quenlo::ui::pocket::more
