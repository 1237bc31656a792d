/*
 * Drives a card's painting and motion, above all the turn of a switch card. A press goes through
 * the handlers set in wire to flip, which starts turn and then posts the new state; when the
 * turn's transaction completes, a state that still differs from the module's is turned back. turn,
 * rest and hold set the same clip circle, while last_turn tells turning, show_flags and
 * roll_changed how recent a turn is. turn must update `on` before it calls restyle, since the cast
 * and the spoken state are taken from it.
 */
#include "ui/pocket/card/inner.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/flip.hpp"
#include "ui/design/keyframes.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/spring.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/text_lines.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::pocket::card {

namespace {

namespace palette = design::palette;
namespace keyframes = design::keyframes;
namespace spring = design::spring;
using palette::Token;

// A card pressed shrinks this much.
constexpr double PRESSED = 0.97;
// The far corner of the flood's circle is taken this far above the card,
// where the hover lift may carry it.
constexpr double ABOVE = 23;
// Ink frames follow a change of reading only this soon after a turn.
constexpr double INK_WINDOW = 1;

// The first switch action of a card, whatever its state.
const module::ui::CardAction* switch_action(const module::ui::Card& card) {
    for (const auto& action : card.actions) {
        if (std::holds_alternative<module::ui::menu::Switch>(action.kind)) {
            return &action;
        }
    }
    return nullptr;
}

// The square of half-side r around a point.
QRectF square(QPointF centre, double r) {
    return {centre.x() - r, centre.y() - r, 2 * r, 2 * r};
}

}  // namespace

// The half-side is the full radius times the frame's turn: radius 200 at turn 0.25 gives a square
// 100 wide. It is held at zero or more so that a negative turn cannot give a square of negative
// size.
TurnPose pose_of(const design::flip::Frame& frame, QPointF centre, double radius) {
    return {square(centre, std::max(radius * frame.turn, 0.0)),
            radius * frame.turn,
            frame.fade,
            frame.squash,
            frame.scale,
            frame.trail};
}

double flip_length() {
    // The frames are computed on the first call and their length kept, since turning asks for it
    // often. The extra 0.1 s makes this a little longer than the keyframes of the same turn, which
    // last one frame less than size() / RATE.
    static const double length =
        static_cast<double>(design::flip::Turn{0, PRESSED, true}.frames().size()) /
            design::flip::RATE +
        0.1;
    return length;
}

Token cast_token(const module::ui::Card& card, bool on) {
    if (has_switch(card)) {
        return on ? Token::AccentCast : Token::Cast;
    }
    return card.urgent == 2 ? Token::AccentDeep : Token::Cast;
}

layer::Layer& Inner::body() const {
    return pebble->skin().body();
}

layer::Layer& Inner::skin_layer() const {
    return pebble->skin().root();
}

Inks Inner::inks(const palette::Palette& p) const {
    if (look.stand_in != 0) {
        const design::Rgb soft = p.rgb(Token::InkSoft);
        return {soft, soft, soft};
    }
    // When the lead is words, the value must reach a contrast of 4.5 instead of 3, and the title
    // and a plain value swap their usual inks: the title takes the full ink and the value the soft
    // one.
    const bool words = look.lead == 1;
    const design::Rgb value = tint_ink(look.tint, p, words ? 4.5 : 3)
                                  .value_or(p.rgb(words ? Token::InkSoft : Token::Ink));
    return {p.rgb(words ? Token::Ink : Token::InkSoft), value, p.rgb(Token::InkSoft)};
}

void Inner::paint(Face& copy, const palette::Palette& p) const {
    const Tint tint = look.stand_in != 0 ? 0 : look.tint;
    const Mark mark = base_mark(card, tint, p);
    const design::Rgb icon_ink = tint_ink(tint, p, 3).value_or(p.rgb(Token::InkSoft));
    std::optional<GaugePaint> gauge;
    if (card.gauge && look.gauge_hidden == 0) {
        gauge = GaugePaint{*card.gauge, gauge_inks(tint, look.gauge_style, p)};
    }
    copy.paint(rows, inks(p), mark, icon_ink, gauge);
}

void Inner::restyle() {
    const palette::Palette p = palette::for_view(pebble);
    paint(*face, p);
    if (flood) {
        // The flood's face gets the same rows as the card's own, so that the texts match where the
        // circle's edge cuts through them. It takes one ink throughout and no gauge.
        const design::Rgb on_ink = p.rgb(Token::OnAccentFixed);
        flood->face->paint(rows, {on_ink, on_ink, on_ink}, {MarkForm::plain, on_ink, on_ink},
                           on_ink, std::nullopt);
        layer::quietly([&] { flood->fill->set_fill(p.color(Token::AccentFixed)); });
    }
    pebble->cast_token = cast_token(card, on);
    pebble->restyle();
    if (dashed) {
        layer::quietly([&] { dashed->set_stroke(p.color(Token::InkSoft, 0.55)); });
    }
    if (press_surface) {
        press_surface->set_spoken(spoken(card), on);
    } else {
        pebble->set_label(QString::fromStdString(spoken(card)));
    }
}

void Inner::show_flags(bool animate) {
    pebble->skin().show(flags, {2, 0, false}, palette::for_view(pebble).dark(), animate);
    const bool pressed = flags.pressed != 0;
    for (const char* key : {"transform.scale.x", "transform.scale.y"}) {
        if (!animate) {
            spring::set(skin_layer(), key, pressed ? PRESSED : 1);
        } else if (pressed) {
            spring::animate(skin_layer(), key, PRESSED, design::views::skin::RESPONSE,
                            design::views::skin::DAMPING);
        } else if (!turning()) {
            spring::animate(skin_layer(), key, 1, design::views::skin::RESPONSE,
                            design::views::skin::DAMPING);
        }
    }
}

void Inner::wire() {
    if (!press_surface) {
        return;
    }
    // weak_from_this is empty unless a shared_ptr already owns this object, so wire has to run
    // after that; called earlier, it would install handlers that do nothing.
    const std::weak_ptr<Inner> weak = weak_from_this();
    press_surface->set_handlers(
        [weak](const design::views::skin::Flags& f) {
            if (const auto inner = weak.lock()) {
                inner->flags = f;
                inner->show_flags(true);
            }
        },
        design::views::card_switch::CardSwitch::PointPress([weak](std::optional<QPointF> at) {
            const auto inner = weak.lock();
            if (!inner) {
                return;
            }
            if (inner->open) {
                // A copy: opening may replace the callback.
                const Opener open = inner->open;
                open(inner->module, inner->card.key, !at.has_value());
            } else {
                inner->flip(at);
            }
        }));
}

void Inner::flip(std::optional<QPointF> at) {
    // Taken before turn, which overwrites `on`. The flood starts at once, without waiting for the
    // module, and `wait` is true so that the completion can take the turn back.
    const bool next = !on;
    turn(next, at, true);
    const module::ui::CardAction* action = switch_action(card);
    if (action != nullptr && act) {
        // Copied for the same reason as the opener: the call may lead to `act` being replaced.
        const InputPoster send = act;
        send(module, module::Input{action->key, module::Toggle{next}});
    }
}

bool Inner::turning() const {
    // The count is tested because `started` is 0 before the first turn, which a clock still near 0
    // would take for a turn under way.
    return last_turn.count > 0 && layer::now() - last_turn.started < flip_length();
}

void Inner::turn(bool turn_on, std::optional<QPointF> at, bool wait) {
    if (!flood) {
        return;
    }
    const QSizeF size = pebble->size();
    const double w = size.width();
    const double h = size.height();
    const bool running = turning();
    // A turn that interrupts another keeps its centre and radius and ignores `at`, so the circle
    // reverses in place instead of jumping to a new point.
    QPointF centre = last_turn.centre;
    double radius = last_turn.radius;
    if (!running) {
        const double p = pad(compact);
        const double tl = title_line(rows.look, compact);
        centre = at.value_or(QPointF(std::round(has_switch(card) ? w - p - 8 : p) + 4,
                                     std::round(h - p - tl / 2 - 4) + 4));
        // The radius reaches the farthest corner from the centre. For a 200 x 100 card and centre
        // (184, 80), dx is 184 and dy is max(43, 80) = 80; the distance 200.6 is rounded up to
        // 201, plus 1 gives 202.
        const double dx = std::max(w - centre.x(), centre.x());
        const double dy = std::max(h + ABOVE - centre.y(), centre.y());
        radius = std::ceil(std::sqrt(dx * dx + dy * dy)) + 1;
    }
    double amount = turn_on ? 0 : 1;
    if (running) {
        // The new turn starts from the share of the circle now on screen: 50.5 of a radius of 202
        // gives 0.25. The test for a positive radius keeps the division defined.
        const double shown = spring::current(*flood->clip, "cornerRadius").value_or(0);
        amount = radius > 0 ? std::clamp(shown / radius, 0.0, 1.0) : 0;
    }
    const double scale = spring::current(skin_layer(), "transform.scale.y").value_or(1);
    // The scale and the cast must be read before `on` changes and the new keyframes start;
    // afterwards the old cast could not be told from the new one.
    const Token cast_before = cast_token(card, on);

    // The new count makes the completion of any earlier turn do nothing.
    last_turn = {centre, last_turn.count + 1, layer::now(), radius};
    on = turn_on;
    pending = wait;
    restyle();

    const std::weak_ptr<Inner> weak = weak_from_this();
    const std::uint64_t count = last_turn.count;
    layer::Transaction transaction;
    layer::Transaction::set_disable_actions(true);
    layer::Transaction::set_completion([weak, count] {
        const auto inner = weak.lock();
        if (inner && inner->last_turn.count == count && inner->pending) {
            // A turn the module did not confirm goes back to what it said;
            // one that already shows it stays (turning again would flash).
            inner->pending = false;
            if (inner->on != inner->target) {
                inner->turn(inner->target, std::nullopt, false);
            }
        }
    });
    layer::Layer& clip = *flood->clip;
    const double r = turn_on ? radius : 0;
    // Sets the circle's final values; the keyframes play over them, so the circle stays in its end
    // state when they finish. Turning off ends at radius 0.
    const auto settle = [&] {
        clip.set_position(centre);
        clip.set_bounds(square(centre, r));
        clip.set_corner_radius(r);
    };
    if (design::motion::reduced()) {
        spring::fade(body());
        settle();
        spring::set(skin_layer(), "transform.scale.x", 1);
        spring::set(skin_layer(), "transform.scale.y", 1);
        // Nothing moves, but the completion waits as long as a turn would.
        keyframes::play_numbers(clip, "opacity", {1, 1}, flip_length());
        return;
    }
    const std::vector<design::flip::Frame> frames =
        design::flip::Turn{amount, scale, turn_on}.frames();
    // n frames have n - 1 steps between them: 61 frames at a rate of 60 would last 1 s.
    const double duration = static_cast<double>(frames.size() - 1) / design::flip::RATE;
    settle();
    std::vector<QRectF> bounds;
    std::vector<double> corners;
    std::vector<double> fades;
    std::vector<double> squash;
    std::vector<double> scales;
    std::vector<double> marks;
    // One pass fills all the lists, so they have equal lengths and their tracks stay in step over
    // the shared duration.
    for (const design::flip::Frame& f : frames) {
        const TurnPose pose = pose_of(f, centre, radius);
        bounds.push_back(pose.bounds);
        corners.push_back(pose.corner);
        fades.push_back(pose.opacity);
        squash.push_back(pose.scale_x);
        scales.push_back(pose.scale_y);
        marks.push_back(pose.mark);
    }
    keyframes::play_rects(clip, "bounds", bounds, false, duration);
    keyframes::play_numbers(clip, "cornerRadius", corners, duration);
    keyframes::play_numbers(clip, "opacity", fades, duration);
    keyframes::play_numbers(skin_layer(), "transform.scale.x", squash, duration);
    keyframes::play_numbers(skin_layer(), "transform.scale.y", scales, duration);
    // restyle has already given the pebble the new cast, so the easing needs the old one handed to
    // it. A turn to the state already shown has no cast to ease.
    if (cast_token(card, on) != cast_before) {
        const design::flip::CastSpan span = design::flip::cast_span(turn_on, frames);
        pebble->ease_cast(cast_before, span.begin, span.full, duration);
    }
    // Only a turn on scales the flood's mark; a turn off leaves its scale as it is.
    if (turn_on) {
        keyframes::play_numbers(flood->face->mark(), "transform.scale", marks, duration);
    }
}

void Inner::rest() {
    if (!flood) {
        return;
    }
    const QSizeF size = pebble->size();
    const QPointF centre(size.width() / 2, size.height() / 2);
    // At rest the circle is centred on the card, so half the diagonal covers it: 200 x 100 gives
    // 111.8, rounded up to 112, plus 1 makes 113. It is worked out from the pebble's present size,
    // not from the last turn.
    const double r = on ? std::ceil(std::hypot(centre.x(), centre.y())) + 1 : 0;
    layer::quietly([&] {
        flood->clip->set_position(centre);
        flood->clip->set_bounds(square(centre, r));
        flood->clip->set_corner_radius(r);
    });
    spring::set(*flood->clip, "opacity", 1);
    spring::set(flood->face->mark(), "transform.scale", 1);
}

void Inner::hold(const TurnPose& pose) {
    if (!flood) {
        return;
    }
    layer::Layer& clip = *flood->clip;
    // Running animations are removed first so that they do not hide the values set below. Only the
    // layers change: `on`, `pending` and last_turn keep their values.
    for (const char* key : {"bounds", "cornerRadius", "opacity"}) {
        clip.remove_animation(key);
    }
    layer::Layer& skin = skin_layer();
    skin.remove_animation("transform.scale.x");
    skin.remove_animation("transform.scale.y");
    flood->face->mark().remove_animation("transform.scale");
    layer::quietly([&] {
        clip.set_position(pose.bounds.center());
        clip.set_bounds(pose.bounds);
        clip.set_corner_radius(pose.corner);
        clip.set_opacity(pose.opacity);
    });
    spring::set(skin, "transform.scale.x", pose.scale_x);
    spring::set(skin, "transform.scale.y", pose.scale_y);
    spring::set(flood->face->mark(), "transform.scale", pose.mark);
}

bool Inner::rolls_now() const {
    return last_press.roll != Roll::none && layer::now() - last_press.at <= ROLL_WINDOW &&
           !design::motion::reduced();
}

void Inner::roll_changed(std::optional<std::pair<double, double>> leaving_shown) {
    const bool reduced = design::motion::reduced();
    if (flood && last_turn.count > 0 && layer::now() - last_turn.started <= INK_WINDOW &&
        !reduced) {
        // This path returns before last_press is touched, so a recorded press still counts for a
        // later change. The flood's texts take the same offsets as the face's, which keeps both
        // copies aligned, but not the opacities.
        const std::vector<design::flip::Ink> ink = design::flip::ink_frames(on);
        const double duration = static_cast<double>(ink.size() - 1) / design::flip::RATE;
        std::vector<double> offsets;
        std::vector<double> opacities;
        for (const design::flip::Ink& i : ink) {
            offsets.push_back(i.offset);
            opacities.push_back(i.opacity);
        }
        for (layer::Layer* l : {face->value().layer().get(), face->note().layer().get()}) {
            keyframes::play_numbers(*l, "transform.translation.y", offsets, duration);
            keyframes::play_numbers(*l, "opacity", opacities, duration);
        }
        for (layer::Layer* l :
             {flood->face->value().layer().get(), flood->face->note().layer().get()}) {
            keyframes::play_numbers(*l, "transform.translation.y", offsets, duration);
        }
        return;
    }
    // rolls_now reads the recorded roll, so it and the roll itself must be taken before the record
    // is cleared. Clearing comes even when nothing rolls: a press serves one change at most, and a
    // late change uses it up.
    const bool rolls = rolls_now();
    const Roll roll = last_press.roll;
    last_press.roll = Roll::none;
    if (!rolls) {
        return;
    }
    layer::Transaction transaction;
    layer::Transaction::set_disable_actions(true);
    const RollFrames in = incoming(roll);
    layer::Layer& value = *face->value().layer();
    keyframes::play_numbers(value, "transform.translation.y", in.translation, in.duration);
    keyframes::play_numbers(value, "opacity", in.opacity, in.duration);
    // Without a kept copy only the new reading moves.
    if (leaving_shown) {
        const RollFrames out = leaving(roll, leaving_shown->first, leaving_shown->second);
        keyframes::play_numbers(face->leaving(), "transform.translation.y", out.translation,
                                out.duration);
        keyframes::play_numbers(face->leaving(), "opacity", out.opacity, out.duration);
    }
}

}  // namespace quenlo::ui::pocket::card
