/*
 * Draws a timer ring as two strokes on one circular path, a full track and a fill cut at
 * `strokeEnd`, with two labels inside and buttons below. The constructor makes the layers and
 * whichever buttons the first dial has; `show` takes new values and `place` lays everything out.
 * Until the first `place`, `show` just stores the fraction, which `place` then applies and eases
 * in. After that, `show` picks the motion from the old and new fraction and running state.
 */
#include "ui/pocket/blocks/dial.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/design/spring.hpp"
#include "ui/design/views/button.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/curves.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {
using design::views::button::ButtonKind;
using design::views::button::PebbleButton;

// Half of the 11-point stroke lies outside the radius: 89.5 + 5.5 = 95, half of `DIAL`, so the
// ring just touches its bounds.
constexpr double RING_RADIUS = 89.5;
// The ring's length, along which its fill runs down.
constexpr double RING_LENGTH = 2 * std::numbers::pi * RING_RADIUS;
}  // namespace

DialBlock::DialBlock(QWidget* container, const module::ui::block::Dial& dial)
    : KindView(container),
      ring_(layer::Layer::make()),
      track_(layer::ShapeLayer::make()),
      fill_(layer::ShapeLayer::make()),
      value_(text_style(Face::display, 40, 44, weight(1), 48, 0, true), Token::Ink,
             design::views::label::Wrap::one_line, dial.value),
      caption_(styles::small(), Token::InkSoft, design::views::label::Wrap::one_line,
               dial.caption) {
    layer::quietly([&] {
        ring_->set_anchor({0, 0});
        ring_->set_bounds({0, 0, DIAL, DIAL});
        const QPainterPath circle = curves::clockwise_circle({95, 95}, RING_RADIUS);
        for (const auto& s : {track_, fill_}) {
            s->set_anchor({0, 0});
            s->set_fill(Qt::transparent);
            s->set_line_style(layer::LineCap::round, layer::LineJoin::round);
            s->set_bounds({0, 0, DIAL, DIAL});
            s->set_path(circle);
            s->set_line_width(11);
            ring_->add(s);
        }
        content().add(ring_);
        content().add(value_.layer());
        content().add(caption_.layer());
    });
    for (std::size_t i = 0; i < 3; ++i) {
        // Buttons are made here and nowhere else; a slot without one stays null, which `wire` and
        // `place` check for.
        if (dial.buttons[i]) {
            buttons_[i] = panel::button(this, i < 2 ? ButtonKind::Secondary : ButtonKind::Primary,
                                        *dial.buttons[i]);
        }
    }
    set_accessible(QAccessible::StaticText, QString());
    restyle();
}

void DialBlock::wire(const module::ui::block::Dial& dial, const panel::Context& context) {
    for (std::size_t i = 0; i < 3; ++i) {
        if (buttons_[i] != nullptr && dial.buttons[i]) {
            panel::dress(*buttons_[i], *dial.buttons[i]);
            panel::wire(*buttons_[i], *dial.buttons[i], context);
        }
    }
}

void DialBlock::show(const module::ui::block::Dial& dial) {
    value_.set_text(dial.value);
    caption_.set_text(dial.caption);
    setAccessibleName(QString::fromStdString(dial.spoken));
    // A fraction that is not a number shows the empty ring.
    const double v = unit(dial.fill);
    // The old fraction and state are read before being overwritten, as the choice of motion below
    // depends on both.
    const double old = value_fraction_;
    const bool was_running = running_;
    value_fraction_ = v;
    running_ = dial.state != 0;
    // Before the first `place` the stored fraction is enough, and a change under 1e-6 would start
    // a motion for nothing.
    if (!placed_ || std::abs(old - v) < 1e-6) {
        return;
    }
    // The even sweep is for a dial that was running, still is, and has gone down; a start, a pause
    // or a refill springs instead.
    if (v < old && was_running && running_ && !reduced()) {
        // Set to its end value first, so the early return below leaves the ring correct. For
        // scale, a one-minute timer moves 562 / 60, about 9.4 points a second, and a one-hour
        // timer about 0.16.
        design::spring::set(*fill_, "strokeEnd", v);
        // The sweep moves a point a frame at most: a long run moves its ring
        // less than a point a second, and a sweep drawn on every frame would
        // repaint the open panel 60 times a second for steps too small to
        // see. One shorter than that is taken at once.
        const double travel = (old - v) * RING_LENGTH;
        if (travel < LEAST_VISIBLE) {
            return;
        }
        // Linear over one second, so updates that come a second apart join into one steady
        // movement.
        auto sweep =
            layer::BasicAnimation::make("strokeEnd", old, v, 1, layer::TimingFunction::linear());
        sweep->frame_rate = pixel_pace(travel);
        fill_->add_animation(std::move(sweep), "strokeEnd");
    } else {
        design::spring::animate(*fill_, "strokeEnd", v, 0.5, 0.8);
    }
}

double DialBlock::place(double x, double y, double w) {
    std::vector<PebbleButton*> present;
    // Left to right the order is slot 0, slot 2, slot 1, which puts the primary button in the
    // middle when all three are present.
    for (const std::size_t i : {0u, 2u, 1u}) {
        if (buttons_[i] != nullptr) {
            present.push_back(buttons_[i]);
        }
    }
    double tallest = 0;
    for (const PebbleButton* b : present) {
        tallest = std::max(tallest, b->size().height());
    }
    // Buttons start at 206, 16 points below the 190-point ring; one 36 points tall makes the block
    // 242 high.
    const double height = present.empty() ? DIAL : std::max(DIAL, 206 + tallest);
    // Layer y runs upwards, so `height - DIAL` hangs the ring from the top edge.
    layer::quietly([&] { ring_->set_position({std::round((w - DIAL) / 2), height - DIAL}); });
    design::spring::set(*fill_, "strokeEnd", value_fraction_);
    // The fill grows from empty on the first placing alone; `placed_` is set just after, and later
    // calls simply set the value.
    if (!placed_ && !reduced()) {
        ease_in(*fill_, "strokeEnd", 0, value_fraction_, 0.7, 0.08);
    }
    placed_ = true;
    const QSizeF value = value_.fit(144);
    const QSizeF caption = caption_.fit(144);
    // Centres the two labels as one stack: heights of 44 and 16 leave (190 − 60) / 2 = 65 above
    // them.
    const double t = std::round((DIAL - (value.height() + caption.height())) / 2);
    value_.set_origin(from_top(std::round(w / 2 - value.width() / 2), t, value.height(), height));
    caption_.set_origin(from_top(std::round(w / 2 - caption.width() / 2), t + value.height(),
                                 caption.height(), height));
    double total = 0;
    for (const PebbleButton* b : present) {
        total += b->size().width();
    }
    // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge gap.
    total += 12 * static_cast<double>(present.empty() ? 0 : present.size() - 1);
    double bx = std::round((w - total) / 2);
    for (PebbleButton* b : present) {
        place_child(b, {bx, 206, b->size().width(), b->size().height()});
        bx += b->size().width() + 12;
    }
    return frame_at(x, y, w, height);
}

void DialBlock::paint(const design::palette::Palette& p) {
    value_.restyle(p);
    caption_.restyle(p);
    track_->set_stroke(track_colour(p).qcolor());
    fill_->set_stroke(p.color(Token::Accent));
}

}  // namespace quenlo::ui::pocket::blocks
