/*
 * Builds the rows of a panel, each a pebble with a title, an optional detail under it and up to
 * two buttons on the right. The constructor makes one view per row, and `show` and `wire` then
 * pair views with rows by index, so they fit only a block of the same shape as the one built from.
 * Neither adds nor drops a view. `place` sizes the pebbles from the top down, and `line_ends`
 * reads the frames it left.
 */
#include <cmath>

#include "ui/design/views/button.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"
#include "ui/pocket/panel/kinds.hpp"

namespace quenlo::ui::pocket::panel {

namespace {

using design::palette::Token;
using design::views::button::ButtonKind;

// A button of this kind standing on a pebble (filled with Paper).
PebbleButton* on_pebble(QWidget* parent, ButtonKind kind, const module::ui::CardAction& action) {
    PebbleButton* b = button(parent, kind, action);
    // A plain field, so setting it redraws nothing by itself; the restyle has to come after it.
    b->on_surface = true;
    b->restyle();
    return b;
}

QString row_label(const module::ui::Row& row) {
    return QString::fromStdString(row.detail ? row.text + ", " + *row.detail : row.text);
}

}  // namespace

RowsBlock::RowsBlock(QWidget* container, const module::ui::block::Rows& block)
    : KindView(container) {
    for (std::size_t i = 0; i < block.rows.size(); ++i) {
        const module::ui::Row& row = block.rows[i];
        RowView view{
            Pebble::make(this, {0, 0, 1, 1}, 1, static_cast<int>(i % 3), Token::Surface, 0),
            std::make_unique<design::views::label::Label>(
                text_styles::line(), Token::Ink, design::views::label::Wrap::one_line, row.text),
            nullptr,
            {}};
        if (row.detail) {
            view.detail = std::make_unique<design::views::label::Label>(
                text_styles::small(), Token::InkSoft, design::views::label::Wrap::one_line,
                *row.detail);
        }
        layer::quietly([&] {
            view.pebble->content().add(view.title->layer());
            if (view.detail) {
                view.pebble->content().add(view.detail->layer());
            }
        });
        // At most two buttons are made, and `shape` caps its count at the same two: a row going
        // from 2 actions to 3 keeps its shape and its views. Change both limits together.
        for (std::size_t j = 0; j < std::min<std::size_t>(row.actions.size(), 2); ++j) {
            view.buttons.push_back(on_pebble(view.pebble, ButtonKind::Small, row.actions[j]));
        }
        view.pebble->set_label(row_label(row));
        // The labels live behind unique pointers, so moving the view leaves them at the addresses
        // their layers were added from.
        rows_.push_back(std::move(view));
    }
    restyle();
}

void RowsBlock::show(const module::ui::block::Rows& block) {
    for (std::size_t i = 0; i < std::min(rows_.size(), block.rows.size()); ++i) {
        RowView& view = rows_[i];
        const module::ui::Row& row = block.rows[i];
        view.title->set_text(row.text);
        // Only a label that exists can take the text. A detail that comes or goes alters the row's
        // shape, so it is not handled here.
        if (view.detail && row.detail) {
            view.detail->set_text(*row.detail);
        }
        for (std::size_t j = 0; j < std::min(view.buttons.size(), row.actions.size()); ++j) {
            dress(*view.buttons[j], row.actions[j]);
        }
        view.pebble->set_label(row_label(row));
    }
}

void RowsBlock::wire(const module::ui::block::Rows& block, const Context& context) {
    for (std::size_t i = 0; i < std::min(rows_.size(), block.rows.size()); ++i) {
        const auto& actions = block.rows[i].actions;
        for (std::size_t j = 0; j < std::min(rows_[i].buttons.size(), actions.size()); ++j) {
            // Qualified because the member `wire` hides the free function of that name.
            panel::wire(*rows_[i].buttons[j], actions[j], context);
        }
    }
}

double RowsBlock::place(double x, double y, double width) {
    double top = 0;
    double bottom = 0;
    for (RowView& view : rows_) {
        const std::vector<double> widths = place_row(view.buttons);
        double room = 0;
        for (double w : widths) {
            room += w;
        }
        if (!widths.empty()) {
            room += static_cast<double>(widths.size() - 1) * ROW_GAP + 16;
        }
        // The text gets what is left after 12 points at either side, the buttons with their gaps,
        // and 16 between text and buttons. At width 300 with one button of 60, room is 76 and t is
        // 200. It stops at 0 when the buttons need more.
        const double t = std::max(width - 24 - room, 0.0);
        const double th = view.title->fit(t).height();
        const double dh = view.detail ? view.detail->fit(t).height() : 0;
        // A row is at least 40 high. A title of 18 alone needs 36 and gets 40; with a detail of 15
        // it needs 51 and gets 51.
        const double h = th + 18 + dh <= 40 ? 40 : std::ceil(th + 18 + dh);
        place_child(view.pebble, {0, top, width, h});
        // Centres title and detail as one stack, measured from the bottom edge. With h 51, th 18
        // and dh 15 the margin is 9, so the title starts at 24 and the detail at 9.
        const double title_y = h - std::round((h - th - dh) / 2) - th;
        view.title->set_origin({12, title_y});
        if (view.detail) {
            view.detail->set_origin({12, title_y - dh});
        }
        double right = width - 12;
        // Runs from the last button to the first, since the right edge is the fixed one.
        for (std::size_t j = widths.size(); j-- > 0;) {
            right -= widths[j];
            place_child(view.buttons[j], {right, std::round((h - 28) / 2), widths[j], 28});
            right -= ROW_GAP;
        }
        // Leaves out the gap after the last row; with no rows the height stays 0.
        bottom = top + h;
        top = bottom + ROW_GAP;
    }
    return frame_at(x, y, width, bottom);
}

std::vector<double> RowsBlock::line_ends() const {
    std::vector<double> ends;
    const double y = frame().y();
    for (const RowView& view : rows_) {
        ends.push_back(y + view.pebble->frame().y() - child_origin().y() +
                       view.pebble->frame().height());
    }
    return ends;
}

void RowsBlock::paint(const design::palette::Palette& palette) {
    for (RowView& view : rows_) {
        view.title->restyle(palette);
        if (view.detail) {
            view.detail->restyle(palette);
        }
    }
}

}  // namespace quenlo::ui::pocket::panel
