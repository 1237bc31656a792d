/*
 * Stacks a figure, a caption, a bar crossed by marks, and two foot captions, working out the
 * height from the fitted labels. `show` stores texts and samples, and `place` gives the marks
 * layer its width; either one calls `draw_marks` when its part has changed. Samples that arrive
 * before the first placement wait in `marks_`, because the layer starts 1 point wide and drawing
 * stops at that size.
 */
#include "ui/pocket/blocks/capacity.hpp"

#include <algorithm>
#include <cmath>

#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/curves.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

CapacityBlock::CapacityBlock(QWidget* container, const module::ui::block::Capacity& capacity)
    : KindView(container),
      figure_(styles::big_figure(false), Token::Ink, design::views::label::Wrap::one_line,
              capacity.title),
      caption_(styles::line(3), Token::InkSoft, design::views::label::Wrap::one_line,
               capacity.caption),
      bar_(content()),
      marks_view_(layer::Layer::make()),
      left_(styles::tag(), Token::InkSoft, design::views::label::Wrap::one_line, capacity.left),
      right_(styles::tag(), Token::InkSoft, design::views::label::Wrap::one_line, capacity.right) {
    bar_.delay = 0.12;
    layer::quietly([&] {
        content().add(figure_.layer());
        content().add(caption_.layer());
        marks_view_->set_anchor({0, 0});
        marks_view_->set_bounds({0, 0, 1, 1});
        for (auto& mark : mark_layers_) {
            mark = layer::ShapeLayer::make();
            mark->set_anchor({0, 0});
            mark->set_fill(Qt::transparent);
            mark->set_line_width(2);
            mark->set_hidden(true);
            marks_view_->add(mark);
        }
        content().add(marks_view_);
        content().add(left_.layer());
        content().add(right_.layer());
    });
    set_accessible(QAccessible::Grouping, QString());
    restyle();
}

void CapacityBlock::show(const module::ui::block::Capacity& capacity) {
    figure_.set_text(capacity.title);
    caption_.set_text(capacity.caption);
    left_.set_text(capacity.left);
    right_.set_text(capacity.right);
    setAccessibleName(QString::fromStdString(capacity.spoken));
    bar_.set(0, capacity.state, capacity.used);
    // Compared before `marks_` is overwritten, so a change of text or level alone leaves the marks
    // as they are.
    const bool same_marks = std::ranges::equal(marks_, capacity.samples);
    marks_ = capacity.samples;
    if (!same_marks) {
        draw_marks();
    }
}

void CapacityBlock::draw_marks() {
    const QSizeF size = marks_view_->model().bounds.size();
    const double w = size.width();
    if (w <= 1) {
        return;
    }
    layer::quietly([&] {
        for (std::size_t i = 0; i < mark_layers_.size(); ++i) {
            auto& mark = *mark_layers_[i];
            if (i < marks_.size()) {
                // Marks stay 11 points clear of both ends: at width 222, samples 0, 0.5 and 1 land
                // at 11, 111 and 211.
                const double at = std::round(std::max(w - 22, 0.0) * unit(marks_[i]) + 11);
                mark.set_bounds({0, 0, w, size.height()});
                mark.set_path(curves::segment(at, 0, at, size.height()));
                mark.set_hidden(false);
            } else {
                mark.set_hidden(true);
            }
        }
    });
    // The fade plays once, on the first draw with a real width, and is used up even under reduced
    // motion. The second mark starts 0.06 after the first.
    if (!eased_) {
        eased_ = true;
        if (!reduced()) {
            for (std::size_t i = 0; i < mark_layers_.size(); ++i) {
                ease_in(*mark_layers_[i], "opacity", 0, std::nullopt, 0.3,
                        static_cast<double>(i) * 0.06 + 0.45);
            }
        }
    }
    restyle();
}

double CapacityBlock::place(double x, double y, double width) {
    const QSizeF figure = figure_.fit(width);
    const QSizeF caption = caption_.fit(width);
    const double foot = std::max(left_.fit(width / 2).height(), right_.fit(width / 2).height());
    // `t` is the distance from the block's top to the bar. With a figure of 40, a caption of 16
    // and a foot of 12, `t` is 75 and the height 122, which puts the bar at 25 to 47 from the
    // bottom.
    const double t = figure.height() + 2 + caption.height() + 12 + 5;
    const double height = t + 22 + 5 + 8 + foot;
    figure_.set_origin({0, std::round(height - figure.height())});
    caption_.set_origin({0, std::round(height - (figure.height() + 2) - caption.height())});
    if (bar_.set_frame({0, std::round(height - t - 22), width, 22})) {
        bar_.draw();
    }
    const QSizeF before = marks_view_->model().bounds.size();
    layer::quietly([&] {
        // At 32 high, the marks layer reaches 5 points past the 22-point bar above and below.
        marks_view_->set_bounds({0, 0, width, 32});
        marks_view_->set_position({0, std::round(height - (t - 5) - 32)});
    });
    // Has to follow the new bounds, which `draw_marks` reads back from the layer.
    if (before != QSizeF(width, 32)) {
        draw_marks();
    }
    left_.set_origin({0, std::round(foot - left_.size().height())});
    right_.set_origin(
        {std::round(width - right_.size().width()), std::round(foot - right_.size().height())});
    return frame_at(x, y, width, height);
}

void CapacityBlock::paint(const design::palette::Palette& p) {
    figure_.restyle(p);
    caption_.restyle(p);
    left_.restyle(p);
    right_.restyle(p);
    bar_.restyle(p);
    // Colour goes by position, not by value: first sample gold, second alert.
    mark_layers_[0]->set_stroke(token_ink(Token::Gold, p).qcolor());
    mark_layers_[1]->set_stroke(token_ink(Token::Alert, p).qcolor());
}

}  // namespace quenlo::ui::pocket::blocks
