/*
 * Draws an on/off switch in layers and slides its knob when the state turns. Keys, clicks and
 * assistive presses all end in `flip`, which goes through `set_on` and then calls the action;
 * `set_on` alone stays silent. `restyle` redraws shapes and colours for the present state and ends
 * in `apply`, which poses the knob from the flags. Neither moves the knob along the track: `make`
 * places it once, and `set_on` moves it from there.
 */
#include "ui/design/views/toggle.hpp"

#include <cmath>

#include "ui/design/keyframes.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/spring.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::design::views::toggle {

namespace {

using palette::Token;

// The slide's own spring when no keyframes are played.
constexpr double SLIDE_RESPONSE = 0.36;
constexpr double SLIDE_DAMPING = 0.7;
// How far the knob's shadow sits below it.
constexpr double SHADOW_DROP = 2;

double x_of(bool on) {
    return on ? ON_X : OFF_X;
}

Rgb rgb_of(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

}  // namespace

// Knob and shadow are siblings in the skin's body, so the lift and squash that `apply` gives the
// knob leave the shadow alone.
Toggle::Toggle(QWidget* parent, std::string label, bool on)
    : Focusable(parent),
      knob_(layer::Layer::make()),
      knob_shape_(layer::ShapeLayer::make()),
      shadow_(layer::ShapeLayer::make()),
      label_(std::move(label)),
      skin_(content()),
      on_(on) {
    skin::quietly([&] {
        skin_.body().add(shadow_);
        skin_.body().add(knob_);
        knob_->add(knob_shape_);
    });
}

Toggle* Toggle::make(QWidget* parent, std::string label, bool on) {
    auto* t = new Toggle(parent, std::move(label), on);
    t->set_frame({0, 0, WIDTH, HEIGHT});
    palette::watch(t, [t] { t->restyle(); });
    t->restyle();
    // `restyle` never places the knob, so it is done here without a slide: a switch made on has
    // its knob at (27, 11) and its shadow at (27, 9), lower because y runs up.
    skin::quietly([&] {
        t->knob_->set_position({x_of(on), TRACK_HEIGHT / 2});
        t->shadow_->set_position({x_of(on), TRACK_HEIGHT / 2 - SHADOW_DROP});
    });
    return t;
}

void Toggle::set_action(std::function<void(bool)> action) {
    // An empty function is kept as null, so `flip` has a single test to make.
    action_ =
        action ? std::make_shared<const std::function<void(bool)>>(std::move(action)) : nullptr;
}

QRectF Toggle::track() const {
    // At the made height of 28 the track sits (28 - 22) / 2 = 3 points in; rounding keeps it on
    // whole points at odd heights, as 2.5 becomes 3.
    return {0, std::round((size().height() - TRACK_HEIGHT) / 2), WIDTH, TRACK_HEIGHT};
}

void Toggle::restyle() {
    const palette::Palette p = palette::for_view(this);
    const skin::Rim rim = on_ ? skin::Rim{} : skin::Rim{-1.5, 1.5, Token::InkSoft};
    skin_.shape(bounds(), track(), pebble::uniform(TRACK_HEIGHT / 2), skin::Cast{}, rim);
    skin_.paint(p, on_ ? Token::AccentFixed : Token::Surface, skin::Cast{}, rim);
    skin::quietly([&] {
        const QRectF disc(0, 0, KNOB, KNOB);
        const QPainterPath path = pebble::path(disc, pebble::uniform(KNOB / 2));
        knob_shape_->set_path(path);
        shadow_->set_path(path);
        shadow_->set_bounds(disc);
        knob_shape_->set_frame(disc);
        knob_->set_bounds(disc);
        knob_shape_->set_fill(p.color(on_ ? Token::OnAccentFixed : Token::Paper));
        shadow_->set_fill(p.color(Token::Cast));
    });
    apply(false);
    announce_changes();
}

void Toggle::apply(bool animated) {
    const skin::Flags f = flags();
    skin_.show(f, focusable::STILL, palette::for_view(this).dark(), animated);
    const bool pressed = f.pressed != 0;
    // A press cancels the hover lift; the 16-point knob then measures about 17 by 14.4 points.
    const double lift = f.hovered != 0 && !pressed ? 1 : 0;
    const std::pair<const char*, double> targets[] = {
        {"transform.translation.y", lift},
        {"transform.scale.x", pressed ? 1.06 : 1},
        {"transform.scale.y", pressed ? 0.9 : 1},
    };
    for (const auto& [key, to] : targets) {
        if (animated) {
            spring::animate(*knob_, key, to, skin::RESPONSE, skin::DAMPING);
        } else {
            spring::set(*knob_, key, to);
        }
    }
}

void Toggle::set_on(bool on) {
    if (on == on_) {
        return;
    }
    on_ = on;
    // Read before `restyle`, which paints the new state's fill: afterwards the colour to ease from
    // would be gone.
    const skin::Skin::ShownFill shown = skin_.shown_fill_color();
    restyle();
    const double target = x_of(on);
    // Where the knob is now, perhaps midway through an earlier slide. With no current value, start
    // equals target and no keyframes are played.
    const double start = spring::current(*knob_, "position.x").value_or(target);
    // Reduced motion skips the stretching keyframes and the colour ease, so the fill stays as
    // `restyle` painted it.
    if (motion::reduced()) {
        spring::animate(*knob_, "position.x", target, SLIDE_RESPONSE, SLIDE_DAMPING);
        spring::animate(*shadow_, "position.x", target, SLIDE_RESPONSE, SLIDE_DAMPING);
        return;
    }
    if (std::abs(start - target) > 0.5) {
        slide(start, target);
    } else {
        spring::animate(*knob_, "position.x", target, SLIDE_RESPONSE, SLIDE_DAMPING);
        spring::animate(*shadow_, "position.x", target, SLIDE_RESPONSE, SLIDE_DAMPING);
    }
    const auto now = skin_.fill().model().fill_color;
    if (shown.colour && now.isValid()) {
        // The colour waits for the first tenth of the slide and has turned
        // by 45 % of it; a second flip in a row turns at once.
        const double hold = shown.easing ? 0 : 0.1;
        // The turn takes 0.35 of the slide either way: from 0.1 to 0.45, or from 0 to 0.35 when
        // the colour was still easing.
        const double turned = shown.easing ? 0.35 : 0.45;
        skin_.ease_fill(rgb_of(*shown.colour), rgb_of(now), hold, turned,
                        keyframes::slide_settle_time());
    }
}

void Toggle::slide(double from, double to) {
    const double d = keyframes::slide_settle_time();
    // Read before any curve is played, so the stretch starts from the scale the knob has now, or
    // from 1 if it has none.
    const double sx0 = spring::current(*knob_, "transform.scale.x").value_or(1);
    const double sy0 = spring::current(*knob_, "transform.scale.y").value_or(1);
    const auto sampled = [&](int curve, double last) {
        auto values = keyframes::sample_with(d, keyframes::slide_curve(curve, from, to, sx0, sy0));
        // A sampled curve may stop just short of its end, so the last value is made exact: the
        // target, or a scale of 1.
        values.back() = last;
        return values;
    };
    const auto positions = sampled(0, to);
    skin::quietly([&] {
        keyframes::play_numbers(*knob_, "position.x", positions, d);
        keyframes::play_numbers(*shadow_, "position.x", positions, d);
        keyframes::play_numbers(*knob_, "transform.scale.x", sampled(1, 1), d);
        keyframes::play_numbers(*knob_, "transform.scale.y", sampled(2, 1), d);
        keyframes::play_numbers(*shadow_, "transform.scale.x", sampled(3, 1), d);
        keyframes::play_numbers(*shadow_, "transform.scale.y", sampled(4, 1), d);
    });
}

void Toggle::set_enabled(bool enabled) {
    skin::Flags f = flags();
    // The flag is for the look; `setEnabled` below sets what `flip` tests.
    f.disabled = enabled ? 0 : 1;
    set_flags(f);
    setEnabled(enabled);
}

void Toggle::flip() {
    if (!isEnabled()) {
        return;
    }
    set_on(!on_);
    // The local copy keeps the function alive while it runs, even if the action calls `set_action`
    // and replaces it.
    if (const auto keep = action_) {
        (*keep)(on_);
    }
}

void Toggle::key_down(bool) {
    flip();
}

void Toggle::pointer_up(bool inside) {
    skin::Flags f = flags();
    // Cleared before the flip, whose `restyle` poses the knob from the flags and would otherwise
    // squash it again.
    f.pressed = 0;
    set_flags(f);
    if (inside) {
        flip();
    }
}

bool Toggle::press_for_assistive() {
    flip();
    return true;
}

focusable::Spoken Toggle::spoken() const {
    focusable::Spoken s;
    s.role = QAccessible::CheckBox;
    s.label = QString::fromStdString(label_);
    s.value = on_ ? QStringLiteral("1") : QStringLiteral("0");
    s.checkable = true;
    s.checked = on_;
    return s;
}

}  // namespace quenlo::ui::design::views::toggle
