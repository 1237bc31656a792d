/*
 * Drives one SpeechView through its states of words, question and typing line, and moves, shows
 * and fades its window. Each change of content follows one order: remember the old shape, set the
 * new state, place the window, then dress the view with the old shape moved into the new frame.
 * Content that is already shown skips this and only follows the anchor. come_out and hide share a
 * generation counter, by which a finished fade knows whether it may still hide the window.
 */
#include "ui/creature/bubble/speech_bubble.hpp"

#include <QPointer>
#include <QWindow>
#include <cmath>

#include "ui/design/keyframes.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/text_lines.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/transform3d.hpp"
#include "ui/window/announce.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::speech {

namespace {

// The come-out spring: stiffness and damping of a 0.34 s response and a
// 0.62 damping fraction, mass 1.
constexpr double STIFFNESS = 341.50880280586006;
// With w = 2π / 0.34, about 18.48, the stiffness is w² and the damping 2 · 0.62 · w, so a new
// response time changes both constants.
constexpr double DAMPING = 22.915146414419667;
// The hint wraps at this width.
constexpr double HINT_WIDTH = 182.5;
// Moves smaller than this are not followed.
constexpr double STILL = 0.5;

// The spring from 0.9 toward 1, stepped until it rests (or 1 s has passed):
// its duration, at least 0.1 s.
double come_out_duration() {
    constexpr double dt = 1.0 / 240;
    double x = 0.9;
    double v = 0;
    double t = 0;
    // Both position and speed must settle: the spring is underdamped and overshoots, so it passes
    // through 1 while still moving fast.
    while (t < 1.0 && !(std::abs(x - 1) < 0.002 && std::abs(v) < 0.02)) {
        // The speed is updated before the position, which then uses the new speed; this order
        // keeps the stepped spring stable.
        v += (-STIFFNESS * (x - 1) - DAMPING * v) * dt;
        x += v * dt;
        t += dt;
    }
    return std::max(t, 0.1);
}

bool moved(double a, double b) {
    return std::abs(a - b) >= STILL;
}

}  // namespace

Bubble::Bubble(std::function<void()> press, Screens screens)
    : view_(std::make_unique<SpeechView>(std::move(press))), screens_(std::move(screens)) {}

Bubble::~Bubble() = default;

// Must run before place, which overwrites the frame_ used here to reach screen points. A hidden
// bubble gives nothing, so new content never grows out of a shape nobody sees.
std::optional<Bubble::Was> Bubble::remember() const {
    if (!shown_ || !view_->layout()) {
        return std::nullopt;
    }
    const QRectF body = view_->body();
    return Was{body.translated(frame_.x, frame_.y), view_->tip() + QPointF(frame_.x, frame_.y)};
}

// Must run after place, because it measures from the new frame_. An old body at 108 on screen
// lands at 18 in a window that now starts at 90.
std::optional<Grow> Bubble::grow_from(const std::optional<Was>& was) const {
    if (!was) {
        return std::nullopt;
    }
    const QPointF origin(frame_.x, frame_.y);
    return Grow{was->body.translated(-origin), was->tip - origin};
}

bool Bubble::place(const displays::Rect& anchor) {
    if (!view_->layout()) {
        return false;
    }
    // The screens are asked for only when the anchor changes; the same anchor reuses the last aim,
    // even if the content has a new size.
    if (!aim_ || anchor_ != anchor) {
        anchor_ = anchor;
        aim_ = aim(anchor, screens_ ? screens_() : std::vector<displays::Display>{});
    }
    const Layout& l = *view_->layout();
    // The qualifier is needed: inside the class, the member place hides the free function.
    const Placed placed = speech::place(l.width, l.height, aim_->area, aim_->tip);
    const bool resized = placed.frame.width != frame_.width || placed.frame.height != frame_.height;
    const bool shifted = moved(placed.frame.x, frame_.x) || moved(placed.frame.y, frame_.y);
    if (resized || shifted) {
        frame_ = placed.frame;
        const QRect geometry = displays::qt_geometry(frame_);
        if (resized) {
            view_->setGeometry(geometry);
        } else {
            view_->move(geometry.topLeft());
        }
    }
    // Measured from frame_, the frame in use, which stays as it was when the move was too small to
    // follow.
    const QPointF tip = aim_->tip - QPointF(frame_.x, frame_.y);
    const QPointF was = view_->tip();
    if (resized || moved(tip.x(), was.x()) || moved(tip.y(), was.y())) {
        view_->set_tip(tip);
        return true;
    }
    return false;
}

// Away from the area's edges the window and the tip move together, so the tail keeps its place in
// the panel and nothing is redrawn. Against an edge the window stops, the tip slides along it and
// the view is dressed again.
void Bubble::follow(const displays::Rect& anchor) {
    if (place(anchor)) {
        view_->dress(std::nullopt);
    }
}

void Bubble::speak(const std::string& text) {
    view_->set_accessible(QAccessible::StaticText, {}, QString::fromStdString(text));
}

bool Bubble::set(const std::string& text, const displays::Rect& anchor) {
    // Buttons go first and their removal is noted, since the same words after a question still
    // need a new layout.
    const bool removed = view_->remove_buttons();
    const bool typing = view_->typing().has_value();
    // The layout check matters for the first call: words_ starts empty, so an empty text would
    // otherwise pass as already shown.
    if (text == words_ && !typing && !removed && view_->layout()) {
        follow(anchor);
        return false;
    }
    // Only the typing line grows into words; one text replaces another without a growing shape.
    const std::optional<Was> was = typing ? remember() : std::nullopt;
    view_->set_state(layout(text, body_style(), LINE), std::nullopt);
    words_ = text;
    speak(text);
    place(anchor);
    view_->dress(grow_from(was));
    return true;
}

bool Bubble::set_asking(const std::string& text, const displays::Rect& anchor,
                        std::vector<Button> buttons) {
    const bool typing = view_->typing().has_value();
    // The labels are copied out for the comparison because the buttons themselves are moved into
    // the view later.
    std::vector<std::string> labels;
    labels.reserve(buttons.size());
    for (const Button& b : buttons) {
        labels.push_back(b.label);
    }
    // The same question keeps its buttons; only their actions are new.
    if (text == words_ && !typing && view_->layout() && labels == view_->labels() &&
        !labels.empty()) {
        view_->set_actions(std::move(buttons));
        follow(anchor);
        return false;
    }
    const std::optional<Was> was = typing ? remember() : std::nullopt;
    view_->remove_buttons();
    view_->set_state(layout(text, body_style(), LINE), std::nullopt);
    view_->add_buttons(std::move(buttons));
    words_ = text;
    speak(text);
    // place reads the view's layout, so it waits until the state and the buttons are in.
    place(anchor);
    const std::optional<Grow> grow = grow_from(was);
    view_->dress(grow);
    // The buttons fade in only when the bubble grows out of a visible typing line and motion is
    // not reduced.
    if (grow && !design::motion::reduced()) {
        view_->fade_buttons_in();
    }
    return true;
}

void Bubble::set_typing(const std::string& label, const std::optional<std::string>& second,
                        const displays::Rect& anchor) {
    std::vector<QString> lines;
    if (second && !second->empty()) {
        lines = design::views::text_lines::wrap(QString::fromStdString(*second), hint_style(),
                                                HINT_WIDTH);
    }
    // An unset optional never equals a vector, so a bubble showing words does not match here even
    // when the hint is empty. On a match the label is not spoken again.
    if (view_->typing() == lines && view_->buttons().empty()) {
        follow(anchor);
        return;
    }
    view_->remove_buttons();
    // Unlike in set and set_asking, any visible shape is remembered, so words shrink into the
    // typing line too.
    const std::optional<Was> was = remember();
    view_->set_state(typing_layout(lines), lines);
    // With the words cleared, announce has only an empty text to pass on while typing shows.
    words_.clear();
    speak(label);
    place(anchor);
    view_->dress(grow_from(was));
}

void Bubble::come_out() {
    shown_ = true;
    // Outdates the completion of a hide still fading, which would otherwise take the window away
    // again.
    ++*generation_;
    const bool reduced = design::motion::reduced();
    layer::Layer& content = view_->content();
    design::views::skin::quietly([&] {
        auto fade = layer::BasicAnimation::make("opacity", 0.0, 1.0, reduced ? 0.12 : 0.18);
        content.set_opacity(1);
        content.add_animation(fade, "alpha");
    });
    if (!view_->isVisible()) {
        view_->show();
    }
    // Qt gives a widget its window handle once the native window exists, so raising comes after
    // show.
    if (QWindow* window = view_->windowHandle()) {
        x11::raise(*window);
    }
    // The hint's dots start again.
    view_->dress(std::nullopt);
    if (reduced) {
        return;
    }
    // Out of the tail: a scale from 0.9 and a rise of 6 points, on one spring.
    const double duration = come_out_duration();
    const QPointF centre = content.model().position;
    const QPointF tip = view_->tip() - centre;
    std::vector<layer::Transform3D> samples;
    for (double t : design::keyframes::sample_with(duration, [](double t) { return t; })) {
        // Moving the tip to the origin, scaling and moving back keeps the tail's tip as the fixed
        // point. The drop d is 6 at s = 0.9 and 0 at s = 1; an overshoot to 1.005 lifts the bubble
        // 0.3 above its place.
        const double s = design::keyframes::spring_at(STIFFNESS, DAMPING, 0.9, t).first;
        const double d = 6 * (1 - s) / 0.1;
        samples.push_back(layer::Transform3D::translation(-tip.x(), -tip.y())
                              .then(layer::Transform3D::scale(s, s))
                              .then(layer::Transform3D::translation(tip.x(), tip.y() - d)));
    }
    // The spring is cut off when merely close to 1, so the last sample is set to the exact resting
    // place.
    samples.back() = layer::Transform3D::identity();
    design::views::skin::quietly([&] {
        design::keyframes::play_transforms(content, "transform", samples, false, duration);
    });
}

void Bubble::hide() {
    if (!shown_) {
        return;
    }
    // is_out turns false at once, while the window is still fading; a second hide in that time
    // returns early and does not restart the fade.
    shown_ = false;
    const std::uint64_t mine = ++*generation_;
    layer::Layer& content = view_->content();
    // Starts from the opacity now on screen, so hiding in the middle of a come-out does not jump
    // to full first.
    const double from = content.presentation().opacity;
    auto fade =
        layer::BasicAnimation::make("opacity", from, 0.0, design::motion::reduced() ? 0.12 : 0.15);
    // The counter is held by shared pointer and the view by QPointer, so the completion can run
    // after the bubble is gone: the counter is still there and the view reads as null.
    fade->completion = [generation = generation_, mine,
                        view = QPointer<SpeechView>(view_.get())](bool) {
        if (*generation == mine && view) {
            view->still_dots();
            view->hide();
        }
    };
    design::views::skin::quietly([&] {
        content.set_opacity(0);
        content.add_animation(fade, "alpha");
    });
}

void Bubble::announce() {
    assistive::announce(view_.get(), words_);
}

void Bubble::set_ignores_mouse(bool ignore) {
    view_->set_ignores_mouse(ignore);
}

bool Bubble::too_long(const std::string& text) const {
    // Measures the real layout in place of the base class's guess of 36 characters a line.
    return speech::too_long(text);
}

}  // namespace quenlo::ui::speech
