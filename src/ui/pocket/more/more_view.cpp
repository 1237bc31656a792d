#include "ui/pocket/more/more_view.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <variant>

#include "ui/pocket/blocks/block_view.hpp"
#include "ui/pocket/more/host.hpp"
#include "ui/pocket/more/read_only.hpp"
#include "ui/top_down/top_down_view.hpp"

namespace quenlo::ui::pocket::more {

namespace {

namespace block = module::ui::block;
using module::ui::Block;

bool is_heading(const Block& b) {
    return std::holds_alternative<block::Heading>(b);
}

// The read-only list with only the blocks a view can be made for.
std::vector<Block> shown_list(const std::vector<Block>& blocks, double width, std::size_t columns) {
    std::vector<Block> list = read_only(blocks, width, width<NARROW, columns> 1);
    std::erase_if(list, [](const Block& b) { return !has_view(b); });
    return list;
}

// Where the lines of a view placed at the top of its container end.
std::vector<double> ends_of(const blocks::BlockView& view, const Block& b, double height) {
    std::vector<double> ends;
    if (std::holds_alternative<block::Rows>(b) || std::holds_alternative<block::Facts>(b) ||
        std::holds_alternative<block::Meters>(b) || std::holds_alternative<block::Shares>(b)) {
        ends = view.line_ends();
    } else {
        const std::size_t n = line_count(b);
        for (std::size_t k = 1; k <= n; ++k) {
            ends.push_back(height * static_cast<double>(k) / static_cast<double>(n));
        }
    }
    if (ends.empty()) {
        ends.push_back(height);
    }
    return ends;
}

// Each block measured in a column of the width, in the container.
std::vector<Measured> measure(QWidget* container, const std::vector<Block>& list, double width) {
    std::vector<Measured> measured;
    for (const Block& b : list) {
        std::unique_ptr<blocks::BlockView> view(make_view(container, b));
        const double h = view ? view->place(0, 0, width) : 0;
        measured.push_back({view ? ends_of(*view, b, h) : std::vector<double>{0}, is_heading(b)});
    }
    return measured;
}

// Stacks the views down their columns.
void lay(const std::vector<std::pair<std::size_t, blocks::BlockView*>>& placed,
         const std::vector<Block>& list, const std::vector<Fitted>& fitted, double width) {
    std::vector<double> bottoms;
    std::vector<bool> after_heading;
    for (const auto& [index, view] : placed) {
        const std::size_t c = fitted[index].column;
        if (c >= bottoms.size()) {
            bottoms.resize(c + 1, 0);
            after_heading.resize(c + 1, false);
        }
        const double y = bottoms[c] > 0 ? bottoms[c] + (after_heading[c] ? UNDER_HEADING : GAP) : 0;
        bottoms[c] = y + view->place((width + GAP) * static_cast<double>(c), y, width);
        after_heading[c] = is_heading(list[index]);
    }
}

double column_width(double width, std::size_t columns) {
    return std::floor((width - GAP * static_cast<double>(columns - 1)) /
                      static_cast<double>(columns));
}

}  // namespace

std::size_t columns_in(double width) {
    return static_cast<std::size_t>(std::max(std::floor((width + GAP) / (COLUMN + GAP)), 0.0));
}

double wanted(const std::vector<Block>& blocks, std::size_t columns, double width) {
    const std::vector<Block> list = shown_list(blocks, width, columns);
    if (list.empty()) {
        return 0;
    }
    std::unique_ptr<top_down::TopDownView> container(
        top_down::TopDownView::make(nullptr, {0, 0, width, 1}));
    const std::vector<Measured> measured = measure(container.get(), list, width);
    const std::size_t c = std::max<std::size_t>(std::min(columns, list.size()), 1);
    const auto fitted = fit(measured, c, std::numeric_limits<double>::max() / 4, GAP);
    return tallest(measured, fitted, c, GAP);
}

MoreView::MoreView(QWidget* parent) : view_(top_down::TopDownView::make(parent, {0, 0, 1, 1})) {}

MoreView::~MoreView() {
    // The block views go with their container, unless its parent took it already.
    laid_.reset();
    delete view_.data();
}

void MoreView::set_blocks(std::vector<Block> blocks) {
    blocks_ = std::move(blocks);
}

void MoreView::clear() {
    if (laid_) {
        for (auto& [index, view] : laid_->placed) {
            delete view;
        }
    }
    laid_.reset();
}

void MoreView::place(const QRectF& frame, std::size_t most) {
    view_->setGeometry(frame.toRect());
    const double w_all = std::max(frame.width(), 0.0);
    const double h_all = std::max(frame.height(), 0.0);
    const std::size_t n = columns_in(w_all);
    std::size_t c = n <= 1 ? 1 : std::min(std::max<std::size_t>(most, 1), n);
    double w = column_width(w_all, c);
    std::vector<Block> list = shown_list(blocks_, w, c);
    // Fewer blocks than columns: wider columns, and the list made for them.
    while (c >= 2 && list.size() < c) {
        c = std::max<std::size_t>(list.size(), 1);
        w = column_width(w_all, c);
        list = shown_list(blocks_, w, c);
    }
    const auto width = static_cast<std::int64_t>(std::lround(w_all));
    const auto height = static_cast<std::int64_t>(std::lround(h_all));
    if (laid_ && laid_->width == width && laid_->height == height && laid_->columns == c &&
        laid_->blocks == list) {
        return;
    }
    clear();
    const std::vector<Measured> measured = measure(view_, list, w);
    Laid laid{list, fit(measured, c, h_all, GAP), {}, width, height, c};
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (laid.fitted[i].lines == 0) {
            continue;
        }
        blocks::BlockView* view = make_view(view_, cut(list[i], laid.fitted[i].lines));
        if (view != nullptr) {
            view->show();
            laid.placed.emplace_back(i, view);
        }
    }
    lay(laid.placed, list, laid.fitted, w);
    laid_ = std::move(laid);
}

}  // namespace quenlo::ui::pocket::more
