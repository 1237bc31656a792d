/*
 * Stacks a figure line, a label and a trace, with the trace at the bottom of the block and the
 * texts above it. The constructor builds the layers, show turns the samples into fractions of the
 * top value for the trace, and place derives the block's height from the measured texts. Positions
 * here count upwards from the bottom edge.
 */
#include "ui/pocket/blocks/pulse.hpp"

#include <cmath>

#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/curves.hpp"
#include "ui/pocket/blocks/figure.hpp"
#include "ui/pocket/blocks/graph.hpp"
#include "ui/pocket/blocks/shared.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {
constexpr double TRACE = 72;
}

PulseBlock::PulseBlock(QWidget* container, const module::ui::block::Pulse& pulse)
    : KindView(container),
      figure_(styles::big_figure(), Token::Ink, design::views::label::Wrap::one_line, pulse.value),
      caption_(styles::line(3), Token::InkSoft, design::views::label::Wrap::one_line,
               pulse.caption),
      label_(styles::tag(), Token::InkSoft, design::views::label::Wrap::one_line, pulse.title),
      guide_(layer::ShapeLayer::make()),
      trace_(content()) {
    layer::quietly([&] {
        content().add(figure_.layer());
        content().add(caption_.layer());
        content().add(label_.layer());
        guide_->set_anchor({0, 0});
        guide_->set_fill(Qt::transparent);
        guide_->set_line_width(1);
        guide_->set_dashes({2, 4});
        // The guide lies under the trace.
        content().insert(guide_, 0);
    });
    set_accessible(QAccessible::Grouping, QString());
    restyle();
}

void PulseBlock::show(const module::ui::block::Pulse& pulse) {
    figure_.set_text(pulse.value);
    caption_.set_text(pulse.caption);
    label_.set_text(pulse.title);
    setAccessibleName(QString::fromStdString(pulse.spoken));
    const std::vector<float> fractions = fractions_of(pulse.samples, pulse.top);
    trace_.show({fractions, {}, CHART_GLIDE, pulse.tint});
}

double PulseBlock::place(double x, double y, double width) {
    // The first call, without a place, only yields the height of the texts; the second one below
    // positions them, as it needs the total height.
    const double texts = figure_line(figure_, caption_, std::nullopt, width);
    const QSizeF label = label_.fit(width);
    const double height = texts + 2 + label.height() + 12 + TRACE;
    figure_line(figure_, caption_, FigurePlace{height, 0}, width);
    // With texts 40 high and a label of 14, the height is 140 and the label's origin is 84, which
    // is the trace's 72 plus the gap of 12.
    label_.set_origin({0, std::round(height - (texts + 2) - label.height())});
    layer::quietly([&] {
        guide_->set_bounds({0, 0, width, TRACE});
        guide_->set_position({0, 0});
        // The half puts a stroke 1 wide exactly between 36 and 37, so it doesn't straddle two
        // pixel rows at whole scale.
        guide_->set_path(curves::segment(0, 36.5, width, 36.5));
    });
    // The trace is drawn again only when set_frame reports true.
    if (trace_.set_frame({0, 0, width, TRACE})) {
        trace_.draw(false, 0);
    }
    return frame_at(x, y, width, height);
}

void PulseBlock::paint(const design::palette::Palette& p) {
    figure_.restyle(p);
    caption_.restyle(p);
    label_.restyle(p);
    guide_->set_stroke(p.color(Token::InkSoft, 0.45));
    trace_.restyle(p);
}

}  // namespace quenlo::ui::pocket::blocks
