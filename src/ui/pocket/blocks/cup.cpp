/*
 * Draws a ring that fills by a fraction around a mug with two wisps of steam, a caption and a
 * value, all under one switch that covers the block. show() compares the new state with the last
 * one and restyles and restarts the steam only when it turned or on the first call, while the ring
 * moves whenever its fraction differs. wire() fixes what the next press will send. Text changes
 * alter the stack's height, so both show() and place() end up in lay_out().
 */
#include "ui/pocket/blocks/cup.hpp"

#include <cmath>

#include "ui/design/keyframes.hpp"
#include "ui/design/spring.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/curves.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {

// Drawn with y pointing up: the outline is open at its rim at 19, and the handle is a second
// stroke on the right side.
QPainterPath mug_path() {
    QPainterPath p;
    p.moveTo(4, 19);
    p.lineTo(4, 9);
    p.cubicTo(4, 3, 8, 1.5, 15, 1.5);
    p.cubicTo(22, 1.5, 26, 3, 26, 9);
    p.lineTo(26, 19);
    p.moveTo(26, 16);
    p.cubicTo(32, 16, 32, 8, 26, 8);
    return p;
}

// Starts at 22, 3 above the mug's rim, and ends at 30, swaying 2 to either side.
QPainterPath wisp_path(double x) {
    QPainterPath p;
    p.moveTo(x, 22);
    p.cubicTo(x - 2, 25, x + 2, 27, x, 30);
    return p;
}

// The switch's state; a button that carries none goes by the cup's own
// state, so that a cup keeping awake is never asked to turn on again.
bool switch_on(const module::ui::block::Cup& cup) {
    const auto* s = std::get_if<module::ui::menu::Switch>(&cup.button.kind);
    return s != nullptr ? s->on : cup.state != 0;
}

}  // namespace

CupBlock::CupBlock(QWidget* container, const module::ui::block::Cup& cup)
    : KindView(container),
      group_(layer::Layer::make()),
      track_(layer::ShapeLayer::make()),
      ring_(layer::ShapeLayer::make()),
      mug_(layer::ShapeLayer::make()),
      wisps_{layer::ShapeLayer::make(), layer::ShapeLayer::make()},
      caption_(styles::tag(), Token::InkSoft, design::views::label::Wrap::one_line, cup.title),
      value_(text_style(Face::display, 18, 23, weight(2), 24), Token::Ink,
             design::views::label::Wrap::one_line, cup.caption),
      switch_(design::views::card_switch::CardSwitch::make(
          this, design::views::card_switch::Role::toggle)) {
    layer::quietly([&] {
        for (const auto& s : {track_, ring_, mug_, wisps_[0], wisps_[1]}) {
            s->set_fill(Qt::transparent);
            s->set_line_style(layer::LineCap::round, layer::LineJoin::round);
            s->set_anchor({0, 0});
        }
        // A radius of 61 plus half the line width of 10 reaches 66, so the stroke spans 0 to 132
        // and leaves 112 clear inside.
        const QPainterPath ring = curves::clockwise_circle({66, 66}, 61);
        for (const auto& s : {track_, ring_}) {
            s->set_line_width(10);
            s->set_path(ring);
            s->set_bounds({0, 0, CUP, CUP});
        }
        // The ring stays empty until show() gives it a fraction.
        ring_->set_stroke_range(0, 0);
        mug_->set_line_width(2.5);
        mug_->set_path(mug_path());
        for (std::size_t k = 0; k < wisps_.size(); ++k) {
            wisps_[k]->set_line_width(2.5);
            wisps_[k]->set_path(wisp_path(k == 0 ? 11 : 18));
            wisps_[k]->set_opacity(0);
            // The wisps rise from their own place.
            wisps_[k]->set_bounds({0, 0, 34, 30});
        }
        group_->set_anchor({0, 0});
        group_->set_bounds({0, 0, 34, 30});
        // At 49 the group, 34 wide, is centred on 66; lay_out() replaces the height.
        group_->set_position({49, 51});
        group_->add(mug_);
        group_->add(wisps_[0]);
        group_->add(wisps_[1]);
        content().add(track_);
        content().add(ring_);
        content().add(group_);
        content().add(caption_.layer());
        content().add(value_.layer());
    });
    place_child(switch_, {0, 0, CUP, CUP});
    restyle();
}

void CupBlock::wire(const module::ui::block::Cup& cup, const panel::Context& context) {
    const module::ControlKey key = cup.button.key;
    // The state to send is settled here and not at the press, so a cup that has turned needs
    // wiring again before the switch sends the opposite.
    const bool next = !switch_on(cup);
    switch_->set_handlers({}, [context, key, next] {
        context.send_input({key, module::Toggle{next}});
    });
}

void CupBlock::show(const module::ui::block::Cup& cup) {
    const bool on = cup.state != 0;
    // A cup that is off empties the ring whatever its fill says.
    const double c = on ? unit(cup.fill) : 0;
    const bool first = !drawn_;
    const bool turned = on != on_;
    // Stored before restyle(), because paint() picks the mug's colour from on_.
    on_ = on;
    drawn_ = true;
    if (first || reduced()) {
        design::spring::set(*ring_, "strokeEnd", c);
    } else {
        const auto shown = design::spring::number_at(*ring_, "strokeEnd");
        // Showing the same fraction again does not start the spring anew.
        if (!shown || std::abs(*shown - c) > 1e-6) {
            design::spring::animate(*ring_, "strokeEnd", c, 0.5, 0.85);
        }
    }
    if (turned || first) {
        restyle();
        steam(on && !reduced());
    }
    caption_.set_text(cup.title);
    caption_.set_hidden(cup.title.empty());
    value_.set_text(cup.caption);
    switch_->set_spoken(cup.spoken, on);
    lay_out();
}

void CupBlock::steam(bool on) {
    for (std::size_t k = 0; k < wisps_.size(); ++k) {
        layer::Layer& wisp = *wisps_[k];
        // Both animations go first, so turning off leaves none running and turning on starts both
        // wisps together.
        wisp.remove_animation("opacity");
        wisp.remove_animation("transform.translation.y");
        if (!on) {
            layer::quietly([&] { wisp.set_opacity(0); });
            continue;
        }
        layer::quietly([&] { wisp.set_opacity(1); });
        // The second wisp runs 0.9 s behind in a cycle of 2.6 s, about 0.35 of it.
        const double lag = 0.9 * static_cast<double>(k) / 2.6;
        const auto phase = [lag](double t) {
            // Subtracting the floor wraps the phase into 0 to 1: at t = 0 the second wisp is at
            // about 0.65.
            const double p = t - lag - std::floor(t - lag);
            return p;
        };
        std::vector<layer::Value> opacity;
        std::vector<layer::Value> rise;
        // 156 steps over 2.6 s make 60 a second, and the last sample repeats the first so the
        // cycle closes without a jump.
        for (int i = 0; i <= 156; ++i) {
            const double p = phase(i / 156.0);
            // Opacity climbs to 0.9 at phase 0.4 and falls back to 0 at 1, so the drop from 6 to
            // -4 in the rise below happens while the wisp cannot be seen.
            opacity.emplace_back(p < 0.4 ? 0.9 * (p / 0.4) : 0.9 * (1 - (p - 0.4) / 0.6));
            rise.emplace_back(10 * p - 4);
        }
        design::keyframes::play(wisp, "opacity", std::move(opacity), true, 2.6);
        design::keyframes::play(wisp, "transform.translation.y", std::move(rise), true, 2.6);
    }
}

void CupBlock::lay_out() {
    const QSizeF value = value_.fit(104);
    const bool captioned = !caption_.hidden();
    const QSizeF caption = captioned ? caption_.fit(CUP) : QSizeF(0, 0);
    // Centres the stack of mug, gap, caption and value, and e is the mug's lower edge counted from
    // the bottom. With a CUP of 132, a value of 23 and a caption of 15, the stack is 72 high, e is
    // 72, the caption sits at 53 and the value at 30.
    const double e = (value.height() + caption.height() + 4 + 30 + CUP) / 2 - 30;
    layer::quietly([&] { group_->set_position({49, std::round(e)}); });
    if (caption.height() > 0) {
        caption_.set_origin(
            {std::round((CUP - caption.width()) / 2), std::round(e - 4 - caption.height())});
    }
    value_.set_origin({std::round((CUP - value.width()) / 2),
                       std::round(e - 4 - caption.height() - value.height())});
}

double CupBlock::place(double x, double y, double width) {
    lay_out();
    // The block keeps its size whatever the width; in a narrower space it overhangs equally on
    // both sides.
    set_frame({std::round(x + (width - CUP) / 2), y, CUP, CUP});
    return CUP;
}

void CupBlock::paint(const design::palette::Palette& p) {
    caption_.restyle(p);
    value_.restyle(p);
    track_->set_stroke(track_colour(p).qcolor());
    ring_->set_stroke(p.color(Token::AccentFixed));
    for (const auto& w : wisps_) {
        w->set_stroke(p.color(Token::AccentFixed));
    }
    mug_->set_stroke(p.color(on_ ? Token::Ink : Token::InkSoft));
}

}  // namespace quenlo::ui::pocket::blocks
