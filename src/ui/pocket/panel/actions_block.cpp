/*
 * Shows a card's actions as rows of small buttons, each row centred in the width given. The
 * constructor makes the buttons, show() dresses them again, wire() gives them their actions, and
 * place() measures and positions them. Buttons and actions are matched by index, so the order and
 * length of the list have to stay as they were at construction.
 */
#include <cmath>

#include "ui/design/views/button.hpp"
#include "ui/pocket/geometry.hpp"
#include "ui/pocket/panel/kinds.hpp"

namespace quenlo::ui::pocket::panel {

namespace {
using design::views::button::ButtonKind;
constexpr double BUTTON_HEIGHT = 28;
}  // namespace

ActionsBlock::ActionsBlock(QWidget* container, const module::ui::block::Actions& block)
    : KindView(container) {
    for (std::size_t n = 0; n < block.actions.size(); ++n) {
        PebbleButton* b = button(this, ButtonKind::Small, block.actions[n]);
        // Neighbours get differently shaped, mirrored pebbles.
        b->shape = static_cast<int>(n % 3);
        b->tilt = n % 2 == 1 ? -1 : 1;
        b->layout_skin();
        buttons_.push_back(b);
    }
    restyle();
}

void ActionsBlock::show(const module::ui::block::Actions& block) {
    // Stops at the shorter of the two lists: no button is added or hidden here.
    for (std::size_t i = 0; i < std::min(buttons_.size(), block.actions.size()); ++i) {
        dress(*buttons_[i], block.actions[i]);
    }
}

void ActionsBlock::wire(const module::ui::block::Actions& block, const Context& context) {
    for (std::size_t i = 0; i < std::min(buttons_.size(), block.actions.size()); ++i) {
        panel::wire(*buttons_[i], block.actions[i], context);
    }
}

double ActionsBlock::place(double x, double y, double width) {
    const std::vector<double> widths = place_row(buttons_);
    const auto rows = flow(widths, width);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // flow() leaves no row empty, so size() - 1 cannot wrap around. The gaps count as part of
        // the row, which is centred as one group.
        double used = static_cast<double>(rows[r].size() - 1) * ROW_GAP;
        for (std::size_t i : rows[r]) {
            used += widths[i];
        }
        double left = std::round((width - used) / 2);
        for (std::size_t i : rows[r]) {
            place_child(buttons_[i], {left, (BUTTON_HEIGHT + ROW_GAP) * static_cast<double>(r),
                                      widths[i], BUTTON_HEIGHT});
            left += widths[i] + ROW_GAP;
        }
    }
    const auto n = static_cast<double>(rows.size());
    const double h = rows.empty() ? 0 : n * BUTTON_HEIGHT + (n - 1) * ROW_GAP;
    return frame_at(x, y, width, h);
}

}  // namespace quenlo::ui::pocket::panel
