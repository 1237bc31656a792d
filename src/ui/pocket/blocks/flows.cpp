/*
 * Shows two series as areas on opposite sides of a shared base line, under two heads of arrow,
 * figure and caption. `show` stores the new series and calls `draw` if they differ; `place` sizes
 * the sketch and calls `draw` when that size changes. `draw` works from the stored series and the
 * sketch's current bounds, so it can be called from either side. The first drawing with two or
 * more samples eases in, and later ones glide if the series moved on.
 */
#include "ui/pocket/blocks/flows.hpp"

#include <algorithm>
#include <cmath>

#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/curves.hpp"
#include "ui/pocket/blocks/graph.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {

constexpr double SKETCH = 120;

// Starts at 0, so an empty series has no height, and a sample that isn't a number loses the
// comparison and is passed over.
double largest(const std::vector<float>& values) {
    double most = 0;
    for (const float v : values) {
        most = std::max(most, static_cast<double>(v));
    }
    return unit(most);
}

}  // namespace

FlowHead::FlowHead(layer::Layer& parent, std::string_view arrow_text, palette::Token token)
    : arrow(text_style(Face::display, 18, 23, weight(2), 24), token,
            design::views::label::Wrap::one_line, arrow_text),
      figure(styles::big_figure(), Token::Ink, design::views::label::Wrap::one_line),
      caption(styles::mono_figures(), Token::InkSoft, design::views::label::Wrap::one_line) {
    layer::quietly([&] {
        parent.add(arrow.layer());
        parent.add(figure.layer());
        parent.add(caption.layer());
    });
}

void FlowHead::place(double top, double x, double band, double room) {
    // Arrow and caption are measured first because the figure gets what they leave: in a room of
    // 150, an arrow of 14 and a caption of 30 leave 150 − 14 − 12 − 4 − 30 = 90.
    const QSizeF a = arrow.fit(40);
    const QSizeF c = caption.fit(80);
    // A figure too long for its half is cut rather than run into the other head.
    const QSizeF f =
        figure.fit(std::min(400.0, std::max(room - a.width() - 12 - 4 - c.width(), 0.0)));
    // The arrow is centred in the band and the figure hangs from its top, y running upwards.
    arrow.set_origin({std::round(x), std::round(top - (band - a.height()) / 2 - a.height())});
    figure.set_origin({std::round(x + a.width() + 12), std::round(top - f.height())});
    // The caption's foot stays 3 points above the band's, unless it is too tall for that, when it
    // hangs from the top.
    caption.set_origin({std::round(x + a.width() + 12 + f.width() + 4),
                        std::round(top - std::max(band - c.height() - 3, 0.0) - c.height())});
}

void FlowHead::restyle(const palette::Palette& p) {
    arrow.restyle(p);
    figure.restyle(p);
    caption.restyle(p);
}

FlowsBlock::FlowsBlock(QWidget* container, const module::ui::block::Flows& flows)
    : KindView(container),
      down_(content(), "\u2193", Token::Accent),
      up_(content(), "\u2191", Token::Gold),
      sketch_(layer::Layer::make()),
      plot_(layer::Layer::make()),
      down_area_(layer::ShapeLayer::make()),
      up_area_(layer::ShapeLayer::make()),
      base_(layer::ShapeLayer::make()),
      left_(styles::tag(), Token::InkSoft, design::views::label::Wrap::one_line, flows.left),
      right_(styles::tag(), Token::InkSoft, design::views::label::Wrap::one_line, flows.right) {
    layer::quietly([&] {
        sketch_->set_anchor({0, 0});
        // Cuts off the part of the plot that lies outside the sketch while it glides.
        sketch_->set_masks_to_bounds(true);
        plot_->set_anchor({0, 0});
        for (const auto& s : {down_area_, up_area_, base_}) {
            s->set_fill(Qt::transparent);
        }
        base_->set_anchor({0, 0});
        plot_->add(down_area_);
        plot_->add(up_area_);
        sketch_->add(plot_);
        // The base line belongs to the sketch, not to the plot, so it stands still while the areas
        // glide over it.
        sketch_->add(base_);
        content().add(sketch_);
        content().add(left_.layer());
        content().add(right_.layer());
    });
    set_accessible(QAccessible::Grouping, QString());
    restyle();
}

void FlowsBlock::show(const module::ui::block::Flows& flows) {
    down_.figure.set_text(flows.down.value);
    down_.caption.set_text(flows.down.label);
    up_.figure.set_text(flows.up.value);
    up_.caption.set_text(flows.up.label);
    left_.set_text(flows.left);
    right_.set_text(flows.right);
    setAccessibleName(QString::fromStdString(flows.spoken));
    // Both series are divided by the same top, which keeps the two areas comparable in height.
    std::vector<float> down = fractions_of(flows.down.samples, flows.top);
    std::vector<float> up = fractions_of(flows.up.samples, flows.top);
    // Must come before the stored series are replaced. The received series alone decides the
    // glide, for both areas.
    const Moved moved = moved_on(down_series_, down);
    const bool changed = down != down_series_ || up != up_series_;
    down_series_ = std::move(down);
    up_series_ = std::move(up);
    // Unchanged series aren't redrawn, so a repeated `show` leaves the sketch and its glide as
    // they are.
    if (changed) {
        draw(moved.moved, moved.steps);
    }
}

void FlowsBlock::draw(bool moved, std::size_t steps) {
    const QSizeF size = sketch_->model().bounds.size();
    const double w = size.width();
    const double h = size.height();
    // Without a usable size nothing is drawn; the series are already stored, and `place` calls
    // again once it has set the bounds.
    if (w <= 1 || h <= 1) {
        return;
    }
    const double md = largest(down_series_);
    const double mu = largest(up_series_);
    const double room = std::max(h - 4, 0.0);
    const double m = md + mu;
    // The peaks share the height left after 2 points at each edge. For h = 120 and peaks of 0.5
    // and 0.25, the scale is 116 and the base round(29 + 14.5 + 2) = 46, which keeps 58 points for
    // received and 29 for sent. The divisor is at least 1, so low series stay low instead of being
    // stretched to fill the sketch.
    const double scale = room / std::max(m, 1.0);
    const double base = std::round(mu * scale + (room - m * scale) / 2 + 2);
    layer::quietly([&] {
        plot_->set_bounds({0, 0, w, h});
        plot_->set_position({0, 0});
        for (const auto& s : {down_area_, up_area_}) {
            s->set_bounds({0, 0, w, h});
            // Anchored on the base line, so the vertical scaling of the entrance grows each area
            // out of that line; the position names the same point, which keeps the layer in place.
            s->set_anchor({0.5, base / h});
            s->set_position({w / 2, base});
        }
        down_area_->set_path(
            curves::area_to(curves::half_points(down_series_, w, base, scale, 1), base));
        up_area_->set_path(
            curves::area_to(curves::half_points(up_series_, w, base, scale, -1), base));
        base_->set_bounds({0, 0, w, h});
        // The half point makes the 1-point stroke cover base to base + 1 exactly, not half of two
        // rows.
        base_->set_path(curves::segment(0, base + 0.5, w, base + 0.5));
        base_->set_line_width(1);
    });
    const std::size_t n = down_series_.size();
    if (n >= 2) {
        // Marked as eased even under reduced motion, so the entrance can't play late. With fewer
        // than two samples it is left for a later drawing.
        if (!eased_) {
            eased_ = true;
            if (!reduced()) {
                const std::pair<layer::ShapeLayer*, double> areas[] = {{down_area_.get(), 0.05},
                                                                       {up_area_.get(), 0.12}};
                for (const auto& [area, delay] : areas) {
                    ease_in(*area, "transform.scale.y", 0.05, std::nullopt, 0.6, delay);
                    ease_in(*area, "opacity", 0, std::nullopt, 0.36, delay);
                }
            }
        } else if (moved && !reduced()) {
            // The distance between samples: 61 across 300 points lie 5 apart, so two steps glide
            // 10 points.
            const double s = w / static_cast<double>(n - 1);
            if (s > 0) {
                glide(*plot_, s * static_cast<double>(steps), FLOWS_GLIDE);
            }
        }
    }
    restyle();
}

double FlowsBlock::place(double x, double y, double width) {
    // One band for both heads, as tall as their tallest part, so the two line up.
    const double band = std::max({down_.figure.fit(400).height(), down_.arrow.fit(40).height(),
                                  up_.figure.fit(400).height(), up_.arrow.fit(40).height()});
    const double foot = std::max(left_.fit(width / 2).height(), right_.fit(width / 2).height());
    const double height = band + 12 + SKETCH + 8 + foot;
    // The received head stops 8 points short of the middle, where the other begins: a width of 301
    // gives them 143 and 150.
    down_.place(height, 0, band, std::round(width / 2) - 8);
    up_.place(height, std::round(width / 2), band, width - std::round(width / 2));
    const QSizeF before = sketch_->model().bounds.size();
    layer::quietly([&] {
        sketch_->set_bounds({0, 0, width, SKETCH});
        // What remains below the sketch is the 8-point gap and the foot.
        sketch_->set_position({0, std::round(height - (band + 12) - SKETCH)});
    });
    // A placing at the same size skips the redraw. The first sizing still eases in, as that
    // depends on `eased_` and not on the arguments.
    if (before != QSizeF(width, SKETCH)) {
        draw(false, 0);
    }
    // Uses the sizes left by the `fit` calls above, so those must come first.
    left_.set_origin({0, std::round(foot - left_.size().height())});
    right_.set_origin(
        {std::round(width - right_.size().width()), std::round(foot - right_.size().height())});
    return frame_at(x, y, width, height);
}

void FlowsBlock::paint(const palette::Palette& p) {
    down_.restyle(p);
    up_.restyle(p);
    left_.restyle(p);
    right_.restyle(p);
    down_area_->set_fill(tint_fill(1, p).qcolor_alpha(0.5));
    up_area_->set_fill(token_ink(Token::Gold, p).qcolor_alpha(0.5));
    base_->set_stroke(p.color(Token::InkSoft, 0.35));
}

}  // namespace quenlo::ui::pocket::blocks
