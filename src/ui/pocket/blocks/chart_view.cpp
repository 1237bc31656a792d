/*
 * Plots up to two series as lines, with a filled area and an end dot for the first, and animates
 * new samples by sliding the whole plot. `show` stores changed values and calls `draw`, which
 * rebuilds the paths from the stored values and the root's size. `set_frame` only moves and
 * resizes the root and reports a size change, so redrawing after it is up to the caller. Until the
 * root is larger than 1 point, values are kept but not drawn.
 */
#include "ui/pocket/blocks/chart_view.hpp"

#include <algorithm>

#include "ui/layer/shape_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/curves.hpp"
#include "ui/pocket/blocks/shared.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {

struct Plotted {
    curves::ChartPaths paths;
    std::vector<QPointF> points;
};

Plotted plot_of(std::span<const float> series, double p, double q) {
    const std::size_t n = series.size();
    // A single value has no spacing, and the test also keeps n - 1 from wrapping when the series
    // is empty. With 5 values across 100 points the step is 25.
    const double step = n > 1 ? p / static_cast<double>(n - 1) : 0;
    Plotted out;
    // Kept apart from the `lead_in` result, so the dot sits on the last sample itself.
    out.points = curves::chart_points(series, step, 4, q);
    out.paths = curves::chart_paths(curves::lead_in(out.points));
    return out;
}

}  // namespace

ChartView::ChartView(layer::Layer& parent)
    : root_(layer::Layer::make()),
      plot_(layer::Layer::make()),
      area_(layer::ShapeLayer::make()),
      line_(layer::ShapeLayer::make()),
      second_(layer::ShapeLayer::make()),
      dot_(layer::ShapeLayer::make()),
      base_(layer::ShapeLayer::make()) {
    layer::quietly([&] {
        for (const auto& s : {area_, line_, second_, dot_, base_}) {
            s->set_fill(Qt::transparent);
            s->set_anchor({0, 0});
        }
        // The dot springs about its centre.
        dot_->set_anchor({0.5, 0.5});
        for (const auto& s : {line_, second_}) {
            s->set_line_style(layer::LineCap::round, layer::LineJoin::round);
        }
        root_->set_anchor({0, 0});
        root_->set_bounds({0, 0, 1, 1});
        root_->set_masks_to_bounds(true);
        plot_->set_anchor({0, 0});
        // The base line stays outside `plot_`, so a glide doesn't carry it along.
        root_->add(base_);
        root_->add(plot_);
        for (const auto& s : {area_, line_, second_, dot_}) {
            plot_->add(s);
        }
        dot_->set_hidden(true);
        second_->set_hidden(true);
        parent.add(root_);
    });
}

ChartView::~ChartView() {
    // Detached explicitly because the parent was given the root too and may outlive this view.
    layer::quietly([&] { root_->remove_from_parent(); });
}

void ChartView::show(const ChartSeries& series) {
    const double glide = glide_seconds(series.glide);
    const bool same = std::ranges::equal(first_values_, series.first) &&
                      std::ranges::equal(second_values_, series.second) && glide == glide_ &&
                      series.tone == tone_;
    if (same) {
        return;
    }
    // Must run before the assignments below, which overwrite the old values it compares with.
    const Moved moved = moved_on(first_values_, series.first);
    first_values_.assign(series.first.begin(), series.first.end());
    second_values_.assign(series.second.begin(), series.second.end());
    tone_ = series.tone;
    glide_ = glide;
    draw(moved.moved, moved.steps);
}

bool ChartView::set_frame(const QRectF& frame) {
    const bool resized = root_->model().bounds.size() != frame.size();
    layer::quietly([&] {
        root_->set_bounds({0, 0, frame.width(), frame.height()});
        root_->set_position(frame.topLeft());
    });
    return resized;
}

void ChartView::draw(bool glide, std::size_t steps) {
    const QSizeF size = root_->model().bounds.size();
    const double w = size.width();
    const double h = size.height();
    if (w <= 1 || h <= 1) {
        return;
    }
    const double p = w - 4;
    const double q = std::max(h - 8, 0.0);
    const Plotted first = plot_of(first_values_, p, q);
    const Plotted second = plot_of(second_values_, p, q);
    layer::quietly([&] {
        plot_->set_bounds({0, 0, w, h});
        plot_->set_position({0, 0});
        for (const auto& s : {area_, line_, second_, base_}) {
            s->set_bounds({0, 0, w, h});
        }
        area_->set_path(first.paths.area);
        line_->set_path(first.paths.line);
        line_->set_line_width(2);
        second_->set_path(second.paths.line);
        second_->set_line_width(1.6);
        second_->set_hidden(second.points.size() < 2);
        base_->set_path(curves::segment(0, 0.5, w, 0.5));
        base_->set_line_width(1);
        if (first.points.empty()) {
            dot_->set_hidden(true);
        } else {
            const QPointF last = first.points.back();
            dot_->set_hidden(false);
            dot_->set_line_width(2);
            // With its centre anchor, the 6-point box is positioned by the sample point itself.
            dot_->set_bounds({0, 0, 6, 6});
            dot_->set_position(last);
            QPainterPath circle;
            circle.addEllipse(QRectF(0, 0, 6, 6));
            dot_->set_path(circle);
        }
    });
    const bool still = reduced();
    const std::size_t n = first_values_.size();
    // The entrance plays once and waits for two values, as one gives no line. The starts are
    // staggered: second line at 0.08, area at 0.21, dot at 0.595, near the end of the line's 0.7.
    if (!entered_ && n >= 2) {
        entered_ = true;
        if (!still) {
            ease_in(*line_, "strokeEnd", 0, 1.0, 0.7, 0);
            ease_in(*second_, "strokeEnd", 0, 1.0, 0.7, 0.08);
            ease_in(*area_, "opacity", 0, 1.0, 0.56, 0.21);
            spring_in(*dot_, "transform.scale", 0, 1, 0.42, 0.45, 0.595);
        }
    } else if (glide && !still && n >= 2 && p / static_cast<double>(n - 1) > 0) {
        // The paths already hold the new positions, so the plot slides by the distance the samples
        // moved: 2 steps with p = 100 and 5 values is 50 points. The `blocks::` prefix is needed
        // because the `glide` parameter hides the function.
        blocks::glide(*plot_, static_cast<double>(steps) * p / static_cast<double>(n - 1), glide_);
        spring_in(*dot_, "transform.scale", 1.7, 1, 0.42, 0.45, 0, dot_pace(6, 1.7, 0.42));
    }
    // Applies a changed tone too, since `show` relies on `draw` for that.
    restyle(design::palette::current());
}

void ChartView::restyle(const design::palette::Palette& palette) {
    const Rgb ink = ink_of(tone_, palette);
    layer::quietly([&] {
        area_->set_fill(ink.qcolor_alpha(0.22));
        line_->set_stroke(ink.qcolor());
        second_->set_stroke(palette.color(Token::InkSoft));
        dot_->set_fill(ink.qcolor());
        dot_->set_stroke(palette.color(Token::Surface));
        base_->set_stroke(track_colour(palette).qcolor());
    });
}

}  // namespace quenlo::ui::pocket::blocks
