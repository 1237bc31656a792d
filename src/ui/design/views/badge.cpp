/*
 * Builds a count badge from a root layer holding a capsule and a line of figures. `paint` sets
 * both the colours and the text, so it has to run before `width` and `place`, which measure that
 * text. The count is fixed for the object's life.
 */
#include "ui/design/views/badge.hpp"

#include <cmath>

#include "ui/design/views/styles.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::badge {

BadgeLayers::BadgeLayers(std::uint32_t count)
    : root_(layer::Layer::make()),
      pill_(layer::ShapeLayer::make()),
      text_(styles::figures(habitat::role::BADGE)),
      count_(count) {
    skin::quietly([&] {
        root_->set_anchor({0, 0});
        root_->add(pill_);
        root_->add(text_.layer());
    });
}

BadgeLayers::~BadgeLayers() {
    // The owner's layer tree may still hold the root, so it is taken out here.
    skin::quietly([&] { root_->remove_from_parent(); });
}

std::string BadgeLayers::text_of(std::uint32_t count) {
    return count <= 99 ? std::to_string(count) : std::string("99+");
}

void BadgeLayers::paint(const palette::Palette& palette) {
    skin::quietly([&] { pill_->set_fill(palette.color(palette::Token::Highlight)); });
    text_.set_rgb(text_of(count_), palette.rgb(palette::Token::OnHighlight));
}

double BadgeLayers::width() const {
    const double w = text_.size().width() + 12;
    // std::max would hand a NaN width straight back, hence the test. Figures 4 wide give 16,
    // raised to 17.
    return std::isnan(w) ? HEIGHT : std::max(w, HEIGHT);
}

void BadgeLayers::place(double x, double y) {
    const double w = width();
    skin::quietly([&] {
        root_->set_frame({std::round(x), std::round(y - HEIGHT / 2), w, HEIGHT});
        pill_->set_frame({0, 0, w, HEIGHT});
        pill_->set_path(pebble::path({0, 0, w, HEIGHT}, pebble::uniform(HEIGHT / 2)));
    });
    text_.place((w - text_.size().width()) / 2, HEIGHT / 2);
}

}  // namespace quenlo::ui::design::views::badge
