/*
 * Shows a large value with an optional caption and up to three buttons, and rolls a changed value
 * in when a recent press caused the change. The panel and its blocks share the cue: wire stores
 * it, and show passes it to roll, which empties it. The outgoing text moves to a second label laid
 * over the first, so both can be animated at once. The roll's length and its keyframes come from
 * stepping the same spring.
 */
#include <cmath>

#include "ui/design/keyframes.hpp"
#include "ui/design/spring.hpp"
#include "ui/design/views/button.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"
#include "ui/pocket/panel/kinds.hpp"

namespace quenlo::ui::pocket::panel {

namespace {

using design::palette::Token;
using design::views::button::ButtonKind;

// The roll's spring, unit mass.
constexpr double ROLL_STIFFNESS = 273.39624379748915;
constexpr double ROLL_DAMPING = 19.84163781214606;
// The integration step in seconds, shared by roll_at and roll_duration so that the duration fits
// the curve played.
constexpr double ROLL_STEP = 1.0 / 240;
constexpr double ROLL_TRAVEL = 7;
// A press older than this rolls nothing.
constexpr double ROLL_RECENT = 0.4;
// Seconds for the new value to become opaque; the old one is gone sooner, after FADE_OUT.
constexpr double FADE_IN = 0.09;
constexpr double FADE_OUT = 0.06;

// The spring from x0 at rest toward 0, after t seconds.
double roll_at(double x0, double t) {
    double x = x0;
    double v = 0;
    // The last step is shortened to land on t. The small tolerance keeps rounding in the sum from
    // adding one more, nearly empty step.
    for (double done = 0; done < t - 1e-12;) {
        const double dt = std::min(ROLL_STEP, t - done);
        // The velocity is updated first and the position then uses the new velocity; swapping the
        // two lines would give a different curve.
        v += dt * (-ROLL_STIFFNESS * x - ROLL_DAMPING * v);
        x += dt * v;
        done += dt;
    }
    return x;
}

// Eases in and out between 0 and 1 and is flat outside: 0.25 gives about 0.16, 0.5 gives 0.5, and
// 1.2 gives 1.
double smooth(double u) {
    const double c = std::clamp(u, 0.0, 1.0);
    return c * c * (3 - 2 * c);
}

// The text "000:00" in the figure style: the least width kept for the value.
double reserved_width() {
    design::views::label::Label probe(text_styles::figure(), Token::Ink,
                                      design::views::label::Wrap::one_line, "000:00");
    return std::ceil(probe.natural_width());
}

}  // namespace

double roll_duration() {
    double x = ROLL_TRAVEL;
    double v = 0;
    double t = 0;
    // Both limits must hold, since this spring overshoots and passes through 0 while still moving
    // fast. The bound on t ends the loop at about one second in any case.
    while (t < 1 && !(std::abs(x) < 0.1 && std::abs(v) < 1)) {
        v += ROLL_STEP * (-ROLL_STIFFNESS * x - ROLL_DAMPING * v);
        x += ROLL_STEP * v;
        t += ROLL_STEP;
    }
    return std::max(t, FADE_IN);
}

void roll(design::views::label::Label& value, design::views::label::Label& old,
          const std::string& text, const RollCue& cue) {
    std::optional<Roll> press;
    if (cue) {
        press = *cue;
        // This empties the slot the cue points to, not a copy, so one press rolls at most one
        // change. It also happens when the press proves too old to roll.
        cue->reset();
    }
    const bool rolls = press && layer::now() - press->at < ROLL_RECENT && !blocks::reduced();
    if (!rolls) {
        value.set_text(text);
        return;
    }
    layer::Layer& shown = *value.layer();
    // Read before anything is changed: if an earlier roll is still running, the old text leaves
    // from where it is now and does not jump.
    const double was_y = design::spring::current(shown, "transform.translation.y").value_or(0.0);
    const double was_opacity = design::spring::current(shown, "opacity").value_or(1.0);
    // The old label must take over the text and the place before the value gets its new text two
    // lines below.
    old.set_text(value.text());
    old.fit(value.size().width());
    old.set_origin(value.frame().topLeft());
    value.set_text(text);

    const double d = roll_duration();
    // About 60 keys a second: a duration of 0.3 s gives 18 intervals and so 19 keys.
    const double n = std::max(std::ceil(60 * d), 1.0);
    const double from = press->down ? ROLL_TRAVEL : -ROLL_TRAVEL;
    std::vector<layer::Value> rise;
    std::vector<layer::Value> fade;
    for (int k = 0; k <= static_cast<int>(n); ++k) {
        const double t = d * k / n;
        // With down set, the new value starts at -7 and comes to 0 while the old one heads for +7;
        // otherwise both signs turn. The last key is set to exactly 0, because the spring has only
        // nearly settled by then.
        rise.emplace_back(k == static_cast<int>(n) ? 0.0 : -roll_at(from, t));
        fade.emplace_back(k == static_cast<int>(n) ? 1.0 : smooth(t / FADE_IN));
    }
    const double sign = press->down ? 1 : -1;
    std::vector<double> away;
    std::vector<double> out;
    for (int k = 0; k <= 4; ++k) {
        // The keys are 15 ms apart, so k = 2 is halfway with s = 0.5 and k = 4 lands on FADE_OUT
        // with s = 1.
        const double s = smooth(0.015 * k / FADE_OUT);
        // The last key returns the old label to 0; its opacity has reached 0 by then, so the jump
        // is not seen.
        away.push_back(k == 4 ? 0.0 : was_y + sign * ROLL_TRAVEL * s);
        out.push_back(was_opacity * (1 - s));
    }
    layer::quietly([&] {
        design::keyframes::play(shown, "transform.translation.y", std::move(rise), false, d);
        design::keyframes::play(shown, "opacity", std::move(fade), false, d);
        design::keyframes::play_numbers(*old.layer(), "transform.translation.y", away, FADE_OUT);
        design::keyframes::play_numbers(*old.layer(), "opacity", out, FADE_OUT);
    });
}

FigureBlock::FigureBlock(QWidget* container, const module::ui::block::Figure& block)
    : KindView(container),
      value_(text_styles::figure(), Token::Ink, design::views::label::Wrap::one_line, block.value),
      old_(text_styles::figure(), Token::Ink, design::views::label::Wrap::one_line),
      caption_(text_styles::small(), Token::InkSoft, design::views::label::Wrap::one_line,
               block.caption) {
    layer::quietly([&] {
        // The old label stays invisible except while a roll animates its opacity.
        old_.layer()->set_opacity(0);
        content().add(old_.layer());
        content().add(value_.layer());
        content().add(caption_.layer());
    });
    for (std::size_t i = 0; i < 3; ++i) {
        // An absent button leaves its slot null, and the slots are filled only here; show and wire
        // therefore test both the slot and the block.
        if (block.buttons[i]) {
            buttons_[i] = button(this, i < 2 ? ButtonKind::Secondary : ButtonKind::Primary,
                                 *block.buttons[i]);
        }
    }
    set_accessible(QAccessible::StaticText, QString::fromStdString(block.spoken));
    restyle();
}

void FigureBlock::show(const module::ui::block::Figure& block) {
    // An unchanged value starts no roll and leaves the cue as it is.
    if (block.value != value_.text()) {
        if (shown_once_) {
            roll(value_, old_, block.value, cue_);
        } else {
            value_.set_text(block.value);
        }
    }
    shown_once_ = true;
    setAccessibleName(QString::fromStdString(block.spoken));
    caption_.set_text(block.caption);
    caption_.set_hidden(block.caption.empty());
    for (std::size_t i = 0; i < 3; ++i) {
        if (buttons_[i] && block.buttons[i]) {
            dress(*buttons_[i], *block.buttons[i]);
        }
    }
}

void FigureBlock::wire(const module::ui::block::Figure& block, const Context& context) {
    cue_ = context.roll;
    for (std::size_t i = 0; i < 3; ++i) {
        if (buttons_[i] && block.buttons[i]) {
            panel::wire(*buttons_[i], *block.buttons[i], context);
        }
    }
}

double FigureBlock::place(double x, double y, double width) {
    const double c = width / 2;
    const QSizeF value = value_.fit(width);
    // While the value is narrower than "000:00", the side buttons keep their places as its digits
    // change.
    const double r = std::max(reserved_width(), value.width());
    const bool captioned = !caption_.hidden();
    const double ch = captioned ? caption_.fit(width).height() : 0;
    // The value has a strip 40 high and the caption starts at 42. A lower button adds a gap of 12
    // and its own 36: with a caption 15 high, e is 57 and h is 105.
    const double e = captioned ? 42 + ch : 40;
    PebbleButton* lower = buttons_[2];
    const double h = lower != nullptr ? e + 48 : e;
    // Label origins are y up in the view's height.
    value_.set_origin(from_top(std::round(c - value.width() / 2),
                               std::round((40 - value.height()) / 2), value.height(), h));
    old_.fit(value.width());
    old_.set_origin(value_.frame().topLeft());
    if (captioned) {
        caption_.set_origin(from_top(std::round(c - caption_.size().width() / 2), 42, ch, h));
    }
    for (std::size_t i = 0; i < 2; ++i) {
        if (PebbleButton* b = buttons_[i]) {
            const QSizeF size = b->size();
            // With width 300, r 90 and a first button 36 wide, that button starts at 53 and the
            // second at 211, each 16 away from the reserved span.
            const double left =
                i == 0 ? std::round(c - r / 2 - 16 - size.width()) : std::round(c + r / 2 + 16);
            place_child(b, {left, std::round(20 - size.height() / 2), size.width(), size.height()});
        }
    }
    if (lower != nullptr) {
        const double bw = lower->fitting_width();
        place_child(lower, {std::round(c - bw / 2), e + 12, bw, 36});
    }
    return frame_at(x, y, width, h);
}

void FigureBlock::paint(const design::palette::Palette& palette) {
    value_.restyle(palette);
    old_.restyle(palette);
    caption_.restyle(palette);
}

}  // namespace quenlo::ui::pocket::panel
