/*
 * Draws the slot as a single shape layer: the constructor fixes line width and dashes, a change of
 * frame rebuilds the path, and paint sets the stroke colour.
 */
#include "ui/pocket/blocks/dash_view.hpp"

#include <algorithm>

#include "ui/layer/shape_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/curves.hpp"

namespace quenlo::ui::pocket::blocks {

DashView::DashView(QWidget* parent) : Painted(parent), outline_(layer::ShapeLayer::make()) {
    layer::quietly([&] {
        outline_->set_anchor({0, 0});
        outline_->set_fill(Qt::transparent);
        outline_->set_line_width(1.5);
        outline_->set_dashes({5, 4});
        content().add(outline_);
    });
}

DashView* DashView::make(QWidget* parent) {
    auto* view = new DashView(parent);
    view->set_frame({0, 0, 1, 1});
    view->restyle();
    return view;
}

void DashView::frame_changed() {
    const QSizeF s = size();
    layer::quietly([&] {
        outline_->set_bounds({{0, 0}, s});
        // The path lies 0.75 inside the bounds, half the line width, so the stroke stays within
        // the view. The 1 by 1 starting frame would give sides of -0.5, which become 0.
        outline_->set_path(curves::rounded(
            {0.75, 0.75, std::max(s.width() - 1.5, 0.0), std::max(s.height() - 1.5, 0.0)}, 14));
    });
}

void DashView::paint(const design::palette::Palette& palette) {
    outline_->set_stroke(palette.color(design::palette::Token::AccentFixed, 0.7));
}

}  // namespace quenlo::ui::pocket::blocks
