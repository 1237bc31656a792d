/*
 * Draws a speech bubble out of layers, holds its row of answer buttons and decides which part of
 * the window takes the pointer. set_state only stores a layout and add_buttons enlarges that
 * stored layout, so both have to come before dress, which builds the layers on its first run and
 * then sets them from the stored state. Layers and body() use y up while button frames and the
 * input region use y down, so the code converts between the two. Resizing, dressing and changing
 * the ignore flag end in follow_pointer; adding or removing buttons does not, so a dress or a
 * resize has to follow.
 */
#include "ui/creature/bubble/speech_view.hpp"

#include <QMouseEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "ui/design/habitat.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/palette_listeners.hpp"
#include "ui/design/spring.hpp"
#include "ui/design/thoughts.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/text_lines.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/window/floating.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::speech {

namespace {

using design::palette::Token;
using design::views::button::ButtonKind;
using design::views::button::PebbleButton;

// The dots of the typing indicator: 4.5 points, 7.5 apart.
constexpr double DOT = 4.5;
constexpr double DOT_STEP = 7.5;
// The answer row: 36 high, its bottom 25 above the view's, 8 apart.
constexpr double BUTTON_HEIGHT = 36;
constexpr double BUTTON_BOTTOM = 25;
constexpr double BUTTON_GAP = 8;
// A grow springs with a 0.34 s response and a 0.62 damping fraction.
constexpr double GROW_STIFFNESS = 341.5088;
constexpr double GROW_DAMPING = 22.9151;

std::shared_ptr<layer::SpringAnimation> grow_path(const QPainterPath& from,
                                                  const QPainterPath& to) {
    auto spring = layer::SpringAnimation::make("path", from, to, 0.34, 0.62);
    spring->mass = 1;
    spring->stiffness = GROW_STIFFNESS;
    spring->damping = GROW_DAMPING;
    // The settling time depends on the three values above, so it is read only once they are set.
    spring->duration = spring->settling_duration();
    return spring;
}

void fade_in(layer::Layer& layer, const std::string& key) {
    auto fade = layer::BasicAnimation::make("opacity", 0.0, 1.0, 0.18);
    fade->begin_time = layer::now() + 0.08;
    // Holds opacity at 0 during the 0.08 s before the fade starts; without it the layer would show
    // at full strength and then blink out.
    fade->fill_mode = layer::FillMode::backwards;
    layer.add_animation(fade, key);
}

}  // namespace

Shapes shapes(const QRectF& body, QPointF tip) {
    const design::pebble::Radii radii = design::habitat::current().forms.pebbles[0][1];
    design::pebble::Radii grown = radii;
    for (double& r : grown.radii) {
        // Corners one point larger keep the rim's curve parallel to the body's, since the rim's
        // rectangle is also one point larger on every side.
        r = std::max(r + 1, 0.0);
    }
    return {design::thought::outline(body, radii, tip.x(), tip.y()),
            design::thought::outline(body.adjusted(-1, -1, 1, 1), grown, tip.x(), tip.y() - 1)};
}

// The window starts out ignoring the mouse. winId() forces the native window into being, because
// follow_pointer returns before setting the input region while windowHandle() is null. A palette
// change before the first set_state is harmless: dress returns without a layout.
SpeechView::SpeechView(std::function<void()> press)
    : press_(std::move(press)), content_(layer::Layer::make()) {
    floating::dress(*this, floating::Kind::Creature);
    resize(40, 40);
    root().add(content_);
    set_accessible(QAccessible::StaticText, {}, {});
    design::palette::watch(this, [this] { restyle(); });
    winId();
    follow_pointer();
}

// Defined here, where Text is a complete type, as the unique_ptr members need that to delete it.
SpeechView::~SpeechView() = default;

QRectF SpeechView::body() const {
    const Layout& l = layout_ ? *layout_ : Layout{};
    return {MARGIN, TAIL_ROOM, l.width, l.height};
}

// Replaces the whole layout, including any room add_buttons made, so a row of answers has to be
// added again after this.
void SpeechView::set_state(Layout layout, std::optional<std::vector<QString>> typing) {
    layout_ = std::move(layout);
    typing_ = std::move(typing);
}

void SpeechView::resizeEvent(QResizeEvent* event) {
    LayerHost::resizeEvent(event);
    // The content's frame follows the window at once instead of animating behind it.
    design::views::skin::quietly([&] {
        content_->set_frame({0, 0, 1.0 * width(), 1.0 * height()});
    });
    follow_pointer();
}

// Runs once, from the first dress. Until then the layer and text pointers are null, so the
// accessors that dereference them must wait for it. The cast and the rim go in before the body,
// and the words, hint and dots after it.
void SpeechView::make_paper() {
    made_ = true;
    cast_ = layer::make<layer::ShapeLayer>();
    rim_ = layer::make<layer::ShapeLayer>();
    body_ = layer::make<layer::ShapeLayer>();
    words_ = std::make_unique<design::views::text_lines::Text>(body_style());
    hint_ = std::make_unique<design::views::text_lines::Text>(hint_style());
    content_->add(cast_);
    content_->add(rim_);
    content_->add(body_);
    content_->add(words_->layer());
    content_->add(hint_->layer());
    for (int i = 0; i < 3; ++i) {
        auto dot = layer::Layer::make();
        dot->set_bounds({0, 0, DOT, DOT});
        dot->set_corner_radius(DOT / 2);
        content_->add(dot);
        dots_.push_back(std::move(dot));
    }
}

void SpeechView::dress(std::optional<Grow> grow) {
    if (!layout_) {
        return;
    }
    if (!made_) {
        design::views::skin::quietly([&] { make_paper(); });
    }
    const Layout& l = *layout_;
    const design::palette::Palette p = design::palette::for_view(this);
    const bool reduced = design::motion::reduced();
    const bool typing = typing_.has_value();
    const QRectF view(0, 0, width(), height());
    const Shapes now = shapes(body(), tip_);
    {
        layer::Transaction transaction;
        // Without this, each property set below could start an animation of its own and compete
        // with the grow.
        layer::Transaction::set_disable_actions(true);
        if (grow && reduced) {
            // With reduced motion a cross-fade of the whole content stands in for the spring.
            content_->add_transition(layer::Transition{design::spring::FADE_SECONDS}, "grow");
        }
        const double depth = design::habitat::current().forms.cast_depths[3];
        for (const auto& shape : {cast_, rim_, body_}) {
            shape->set_frame(view);
        }
        cast_->set_fill(p.color(Token::Cast));
        rim_->set_fill(p.color(Token::Cast));
        body_->set_fill(p.color(Token::Paper));
        cast_->set_path(now.body);
        body_->set_path(now.body);
        rim_->set_path(now.rim);
        // With y up, a negative offset moves the cast down, so it shows below the paper.
        cast_->set_frame(view.translated(0, -depth));
        rim_->set_hidden(!p.dark());

        // The words: 14 points inside the body and 9 under its top.
        words_->set_style(body_style());
        // Words and hint exclude each other: the one not in use is given no lines, which clears
        // what it showed before.
        words_->show(typing ? std::vector<QString>{} : l.lines, p.rgb(Token::Ink));
        std::vector<QPointF> places;
        places.reserve(l.places.size());
        for (const QPointF& at : l.places) {
            // Layout places count down from the top of the text, so they are flipped here. A place
            // of (0, 0) lands 22 points from the left, its middle half a line below the padding.
            // Because the height is part of the sum, the words rise with the top when a button row
            // makes the body taller.
            places.emplace_back(MARGIN + PAD_X + at.x(),
                                l.height + TAIL_ROOM - PAD_Y - at.y() - l.line_height / 2);
        }
        words_->place_at(places, view.width(), view.height());

        // The hint, its lines centred on the body's middle.
        const std::vector<QString> hint_lines = typing ? *typing_ : std::vector<QString>{};
        hint_->set_style(hint_style());
        hint_->show(hint_lines, p.rgb(Token::InkSoft));
        std::vector<QPointF> hint_places;
        const double count = static_cast<double>(hint_lines.size());
        const double lh = hint_style().line_height;
        for (std::size_t i = 0; i < hint_lines.size(); ++i) {
            hint_places.emplace_back(
                49.5, l.height / 2 + TAIL_ROOM + lh * (count / 2 - static_cast<double>(i) - 0.5));
        }
        hint_->place_at(hint_places, view.width(), view.height());

        for (std::size_t i = 0; i < dots_.size(); ++i) {
            layer::Layer& dot = *dots_[i];
            const double x = MARGIN + PAD_X + DOT_STEP * static_cast<double>(i);
            const double y = TAIL_ROOM + l.height / 2 - 1;
            dot.set_frame({x, y - DOT / 2, DOT, DOT});
            dot.set_background(p.color(Token::InkSoft));
            dot.set_hidden(!typing);
        }
    }

    // The dots hop one after the other while the creature thinks.
    if (typing && !reduced) {
        for (std::size_t i = 0; i < dots_.size(); ++i) {
            // A dot already hopping is left alone, so a restyle does not restart it and upset the
            // stagger of 0, 0.14 and 0.28 s.
            if (dots_[i]->animation("hop") != nullptr) {
                continue;
            }
            auto hop = layer::BasicAnimation::make("transform.translation.y", 0.0, 3.5, 0.34,
                                                   layer::TimingFunction::ease_in_ease_out());
            hop->autoreverses = true;
            hop->repeat_count = layer::FOREVER;
            hop->begin_time = layer::now() + 0.14 * static_cast<double>(i);
            dots_[i]->add_animation(hop, "hop");
        }
    } else {
        still_dots();
    }

    // The layers already hold the new paths, so the spring only plays over them and they rest at
    // the right shape when it ends. Cast and body share one outline and must get the same curve to
    // stay aligned.
    if (grow && !reduced) {
        const Shapes old = shapes(grow->body, grow->tip);
        cast_->add_animation(grow_path(old.body, now.body), "path");
        body_->add_animation(grow_path(old.body, now.body), "path");
        rim_->add_animation(grow_path(old.rim, now.rim), "path");
        if (!typing) {
            fade_in(*words_->layer(), "words-in");
        }
    }
    follow_pointer();
}

void SpeechView::still_dots() {
    for (const auto& dot : dots_) {
        dot->remove_animation("hop");
    }
}

// Empties both lists together, as they describe the same buttons. The layout keeps the width and
// height the row added until set_state replaces it.
bool SpeechView::remove_buttons() {
    const bool had = !buttons_.empty();
    for (Shown& b : buttons_) {
        LayerHost::retire(b.view);
    }
    buttons_.clear();
    views_.clear();
    return had;
}

// Expects a fresh layout: each call adds the height of a row again. Button widths of 60 and 70
// need 60 + 70 + 8 + 28 = 166 points, and a wider layout stays as it is.
void SpeechView::add_buttons(std::vector<speech::Button> answers) {
    if (!layout_ || answers.empty()) {
        return;
    }
    double x = MARGIN + PAD_X;
    double total = 0;
    for (std::size_t k = 0; k < answers.size(); ++k) {
        const ButtonKind kind = k == 0 ? ButtonKind::Primary : ButtonKind::Secondary;
        auto* view = PebbleButton::make(this, kind, {answers[k].label, std::nullopt, std::nullopt});
        // Neighbours get differently shaped pebbles that tilt to either side.
        view->shape = static_cast<int>(k % 3);
        view->tilt = k % 2 == 0 ? 1 : -1;
        // Shape, tilt and style are applied before the button is measured.
        view->restyle();
        const double w = view->fitting_width();
        total += w;
        auto action = answers[k].action;
        view->set_action([action] {
            if (action) {
                action();
            }
        });
        // Only left and width are stored; follow_pointer works out the vertical place from the
        // view's height, which may still change. The lambda above holds its own copy of the
        // action, so moving it here is fine.
        buttons_.push_back({answers[k].label, view, std::move(action), x, w});
        views_.push_back(view);
        x += w + BUTTON_GAP;
    }
    Layout& l = *layout_;
    l.width = std::max(
        l.width,
        std::ceil(total + BUTTON_GAP * static_cast<double>(answers.size() - 1) + 2 * PAD_X));
    l.height += 44;
}

// Pairs answers with buttons by position and does not compare labels; the caller has to know they
// match. Surplus answers are ignored.
void SpeechView::set_actions(std::vector<speech::Button> answers) {
    for (std::size_t k = 0; k < answers.size() && k < buttons_.size(); ++k) {
        auto action = std::move(answers[k].action);
        buttons_[k].action = action;
        buttons_[k].view->set_action([action] {
            if (action) {
                action();
            }
        });
    }
}

std::vector<std::string> SpeechView::labels() const {
    std::vector<std::string> out;
    out.reserve(buttons_.size());
    for (const Shown& b : buttons_) {
        out.push_back(b.label);
    }
    return out;
}

// Uses the same delay and length as the words' fade, so both appear together.
void SpeechView::fade_buttons_in() {
    for (PebbleButton* view : views_) {
        fade_in(view->root(), "words-in");
    }
}

void SpeechView::set_ignores_mouse(bool ignore) {
    ignores_ = ignore;
    follow_pointer();
}

void SpeechView::follow_pointer() {
    // The buttons stand on the view's bottom edge (top-left coordinates).
    const double h = height();
    for (const Shown& b : buttons_) {
        b.view->set_frame({b.x, h - BUTTON_BOTTOM - BUTTON_HEIGHT, b.width, BUTTON_HEIGHT});
        b.view->show();
    }
    QWindow* window = windowHandle();
    if (window == nullptr) {
        return;
    }
    std::vector<x11::Box> boxes;
    if (!ignores_) {
        if (views_.empty()) {
            const QRectF b = body();
            // Turns the body's y up into a distance from the top: a view 80 high with a body 56
            // high standing at 16 gives 80 - 16 - 56 = 8.
            boxes.push_back({static_cast<int>(b.x()), static_cast<int>(h - b.y() - b.height()),
                             static_cast<int>(std::ceil(b.width())),
                             static_cast<int>(std::ceil(b.height()))});
        }
        for (PebbleButton* view : views_) {
            const QRectF f = view->frame();
            boxes.push_back({static_cast<int>(f.x()), static_cast<int>(f.y()),
                             static_cast<int>(std::ceil(f.width())),
                             static_cast<int>(std::ceil(f.height()))});
        }
    }
    x11::set_input_region(*window, boxes);
}

void SpeechView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // With answers, only the buttons take presses (they fire themselves).
    if (ignores_ || !buttons_.empty() || !press_) {
        return;
    }
    // Flipped to y up to match body(). The half point added below takes in presses on the right
    // and top edges, which contains could otherwise miss.
    const QPointF at(event->position().x(), height() - event->position().y());
    if (body().adjusted(0, 0, 0.5, 0.5).contains(at)) {
        // A copy, because the action may destroy this view and press_ with it while it is still
        // running.
        const auto press = press_;
        press();
    }
}

void SpeechView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void SpeechView::restyle() {
    for (PebbleButton* view : views_) {
        view->restyle();
    }
    dress(std::nullopt);
}

}  // namespace quenlo::ui::speech
