/*
 * Draws a battery whose level is one thick horizontal stroke, so a charge is shown by moving
 * `strokeEnd` rather than rebuilding a shape. `show` records the fraction and, for a change of
 * level alone, springs the stroke; a new tint or charging state redraws instead. `place` sizes the
 * cell and calls `draw`, which builds the paths in cell coordinates. `drawn_` separates the first
 * draw, with its entrance and sheen, from later ones that set the level directly.
 */
#include "ui/pocket/blocks/charge.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/spring.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/curves.hpp"
#include "ui/pocket/blocks/figure.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {

constexpr double CELL = 62;
constexpr double WIDEST = 248;

// The sheen crosses the level once every 7 s, taking 1.1 s.
void sweep(layer::Layer& sheen, double distance) {
    auto a =
        layer::KeyframeAnimation::make("transform.translation.x", {0.0, distance, distance}, 7);
    // The move ends at 1.1 s, and the repeated last value parks the sheen past the far end for the
    // other 5.9 s.
    a->key_times = {0, 1.1 / 7, 1};
    a->timing_functions = {layer::TimingFunction::ease_in_ease_out(),
                           layer::TimingFunction::linear()};
    a->repeat_count = layer::FOREVER;
    a->begin_time = layer::now() + 1.4;
    sheen.add_animation(std::move(a), "sheen");
}

}  // namespace

ChargeBlock::ChargeBlock(QWidget* container, const module::ui::block::Charge& charge)
    : KindView(container),
      cell_(layer::Layer::make()),
      outline_(layer::ShapeLayer::make()),
      nub_(layer::ShapeLayer::make()),
      clip_(layer::Layer::make()),
      level_(layer::ShapeLayer::make()),
      mask_(layer::ShapeLayer::make()),
      sheen_(layer::ShapeLayer::make()),
      bolt_(layer::ShapeLayer::make()),
      figure_(styles::big_figure(), Token::Ink, design::views::label::Wrap::one_line, charge.title),
      caption_(styles::line(3), Token::InkSoft, design::views::label::Wrap::one_line,
               charge.caption),
      tint_(charge.tint) {
    layer::quietly([&] {
        for (const auto& s : {outline_, nub_, level_, mask_, sheen_, bolt_}) {
            s->set_fill(Qt::transparent);
            s->set_anchor({0, 0});
        }
        for (const auto& l : {cell_, clip_}) {
            l->set_anchor({0, 0});
        }
        // Butt caps add nothing beyond the stroke's end, so the level stops exactly at its
        // fraction.
        level_->set_line_style(layer::LineCap::butt, layer::LineJoin::round);
        cell_->add(outline_);
        cell_->add(nub_);
        clip_->set_mask(mask_);
        clip_->add(level_);
        clip_->add(sheen_);
        cell_->add(clip_);
        // Added after the clip, so the bolt lies over the level and outside the mask.
        cell_->add(bolt_);
        content().add(cell_);
        content().add(figure_.layer());
        content().add(caption_.layer());
    });
    set_accessible(QAccessible::Grouping, QString());
    restyle();
}

void ChargeBlock::show(const module::ui::block::Charge& charge) {
    figure_.set_text(charge.title);
    caption_.set_text(charge.caption);
    setAccessibleName(QString::fromStdString(charge.spoken));
    const double fraction = unit(charge.level);
    const double old = fraction_;
    fraction_ = fraction;
    if (charge.tint == tint_ && charge.charging == charging_) {
        // Before the first draw there is nothing to spring; the stored fraction is picked up
        // there.
        if (drawn_ && std::abs(old - fraction) > 1e-6) {
            design::spring::animate(*level_, "strokeEnd", fraction, 0.55, 0.8);
        }
        return;
    }
    tint_ = charge.tint;
    charging_ = charge.charging;
    restyle();
    draw();
}

void ChargeBlock::draw() {
    const QSizeF size = cell_->model().bounds.size();
    const double w = size.width();
    const double h = size.height();
    if (w <= 1) {
        return;
    }
    // For a 248 by 62 cell the 2.5-point outline spans 0 to 237, the nub 241 to 248, and the inner
    // area 7.5 to 229.5, 5 points inside the outline.
    const QRectF body(1.25, 1.25, w - 13.5, h - 2.5);
    const QRectF inner(7.5, 7.5, w - 26, h - 15);
    const double mid = h / 2;
    layer::quietly([&] {
        for (const auto& s : {outline_, nub_, level_, mask_, sheen_, bolt_}) {
            s->set_bounds({0, 0, w, h});
        }
        clip_->set_bounds({0, 0, w, h});
        outline_->set_path(curves::rounded(body, 12));
        outline_->set_line_width(2.5);
        nub_->set_path(curves::rounded({w - 7, (h - 20) / 2, 7, 20}, 2.5));
        mask_->set_path(curves::rounded(inner, 7));
        // The stroke is as thick as the inner area is high. At 0.5 it runs from 7.5 to 118.5 in
        // that cell.
        level_->set_path(curves::segment(inner.x(), mid, inner.x() + inner.width(), mid));
        level_->set_line_width(inner.height());
        // A slanted band 26 wide whose rightmost corner touches the inner area's left edge, so it
        // starts wholly outside the mask.
        const double e = inner.x() - 26 - inner.height() / 2;
        QPainterPath band;
        band.moveTo(e + inner.height() / 2, inner.y() + inner.height());
        band.lineTo(e + inner.height() / 2 + 26, inner.y() + inner.height());
        band.lineTo(e + 26, inner.y());
        band.lineTo(e, inner.y());
        band.closeSubpath();
        sheen_->set_path(band);
        bolt_->set_path(curves::bolt_path(inner));
        bolt_->set_hidden(!charging_);
    });
    if (drawn_) {
        design::spring::set(*level_, "strokeEnd", fraction_);
    } else {
        drawn_ = true;
        if (reduced()) {
            design::spring::set(*level_, "strokeEnd", fraction_);
        } else {
            design::spring::set(*level_, "strokeEnd", 0);
            auto spring = design::spring::Spring::animation("strokeEnd", 0.55, 0.8, 0, fraction_);
            // Holds the starting 0 through the 0.12 s delay; without it the level would show its
            // final value first.
            spring->fill_mode = layer::FillMode::backwards;
            spring->begin_time = layer::now() + 0.12;
            // The model takes the final value so that the level stays there once the spring ends.
            design::spring::set(*level_, "strokeEnd", fraction_);
            level_->add_animation(std::move(spring), "strokeEnd");
            // Far enough to clear the mask: 222 + 2 * 73 = 368 carries the band's left corner from
            // -42 to 326.
            sweep(*sheen_, inner.width() + 2 * (inner.height() + 26));
        }
    }
    restyle();
}

double ChargeBlock::place(double x, double y, double width) {
    // Measuring pass only, since the height has to be known before anything can be positioned. The
    // 74 is the 62-point cell plus a 12-point gap.
    const double texts = figure_line(figure_, caption_, std::nullopt, width);
    const double height = texts + 74;
    const QSizeF before = cell_->model().bounds.size();
    const QSizeF size(std::min(width, WIDEST), CELL);
    layer::quietly([&] {
        cell_->set_bounds({{0, 0}, size});
        cell_->set_position({0, std::round(height - CELL)});
    });
    if (before != size || !drawn_) {
        draw();
    }
    figure_line(figure_, caption_, FigurePlace{height, 74}, width);
    return frame_at(x, y, width, height);
}

void ChargeBlock::paint(const design::palette::Palette& p) {
    figure_.restyle(p);
    caption_.restyle(p);
    outline_->set_stroke(p.color(Token::InkSoft, 0.7));
    nub_->set_fill(p.color(Token::InkSoft, 0.7));
    level_->set_stroke(tint_fill(tint_, p).qcolor());
    mask_->set_fill(p.color(Token::Ink));
    sheen_->set_fill(p.color(Token::Paper, 0.22));
    bolt_->set_fill(p.color(Token::Paper));
}

}  // namespace quenlo::ui::pocket::blocks
