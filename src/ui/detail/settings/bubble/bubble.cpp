/*
 * Pops a thought bubble over a settings row when the pointer comes in. make builds the layers once
 * at zero opacity, and restyle colours them and ends in lay_out, so a palette change also places
 * everything again. Pointer events from the whole application pass through eventFilter to
 * pointer_inside, which calls play only on a change from outside to inside. play animates the
 * bubble layer along the tracks from touches, while hold sets one still moment on the same layer.
 */
#include "ui/detail/settings/bubble/bubble.hpp"

#include <QApplication>
#include <QEvent>
#include <QSinglePointEvent>

#include "ui/design/habitat.hpp"
#include "ui/design/icon_geometry.hpp"
#include "ui/design/icons.hpp"
#include "ui/design/keyframes.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/thoughts.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/detail/settings/touches.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::settings_page::bubble {

namespace {

using design::palette::Token;
namespace skin = design::views::skin;

constexpr double WIDTH = 28;
constexpr double HEIGHT = 30;
constexpr double ICON = 14;

std::vector<layer::Value> values_of(const std::vector<double>& numbers) {
    return {numbers.begin(), numbers.end()};
}

}  // namespace

std::optional<std::string_view> sign_of(module::ui::Bubble kind) {
    switch (kind) {
        case module::ui::Bubble::Hush:
            return "…";
        case module::ui::Bubble::Look:
            return "!";
        case module::ui::Bubble::Doze:
            return "z";
        case module::ui::Bubble::Yawn:
            return "o";
        case module::ui::Bubble::Dance:
            return std::nullopt;
    }
    return std::nullopt;
}

BubbleRow::BubbleRow(QWidget* parent, module::ui::Bubble kind)
    : LayerHost(parent),
      bubble_(layer::Layer::make()),
      cast_(layer::ShapeLayer::make()),
      face_(layer::ShapeLayer::make()),
      text_(design::views::styles::text(14.5, 21, design::habitat::role::TITLE, 14)),
      kind_(kind) {}

BubbleRow* BubbleRow::make(QWidget* parent, module::ui::Bubble kind) {
    auto* b = new BubbleRow(parent, kind);
    skin::quietly([&] {
        // Scaling works from the bottom centre, the point that lay_out puts at anchor.
        b->bubble_->set_anchor({0.5, 0});
        b->bubble_->set_opacity(0);
        b->bubble_->add(b->cast_);
        b->bubble_->add(b->face_);
        b->bubble_->add(b->text_.layer());
        b->root().add(b->bubble_);
    });
    // Clicks reach the row beneath; the pointer is watched on its way there.
    b->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The widget gets no mouse events of its own, so it watches the whole application's; Qt drops
    // the filter when the widget is destroyed.
    qApp->installEventFilter(b);
    b->set_accessible(QAccessible::Graphic, QString());
    b->set_frame({0, 0, 1, 1});
    design::palette::watch(b, [b] { b->restyle(); });
    b->restyle();
    return b;
}

void BubbleRow::set_frame(const QRectF& frame) {
    frame_ = frame;
    // The root is y up from the row's bottom; the headroom lies above it.
    setGeometry(QRectF(frame.x(), frame.y() - HEADROOM, frame.width(), frame.height() + HEADROOM)
                    .toAlignedRect());
}

bool BubbleRow::on_row(QPointF widget_point) const {
    // Widget points run y down from the headroom's top: a row 44 high covers y 48 to 92, and y 20
    // is outside it.
    return QRectF(0, HEADROOM, frame_.width(), frame_.height()).contains(widget_point);
}

void BubbleRow::lay_out() {
    const auto& h = design::habitat::current();
    // The body, 22 high above a free strip of 8, fills HEIGHT. The 19 used below is its middle, 8
    // + 22 / 2.
    const QPainterPath outline =
        design::thought::outline({0, 8, WIDTH, 22}, h.forms.pebbles[0][1], WIDTH / 2, 0);
    skin::quietly([&] {
        bubble_->set_bounds({0, 0, WIDTH, HEIGHT});
        bubble_->set_position(anchor);
        face_->set_frame({0, 0, WIDTH, HEIGHT});
        face_->set_path(outline);
        cast_->set_frame({0, -2, WIDTH, HEIGHT});
        cast_->set_path(outline);
        if (icon_layer_) {
            icon_layer_->set_position({WIDTH / 2, 19});
        }
    });
    // Placed by its left edge, so half its width comes off the middle; restyle must have set the
    // text first.
    if (sign_of(kind_)) {
        text_.place(WIDTH / 2 - text_.size().width() / 2, 19);
    }
}

void BubbleRow::restyle() {
    const auto p = design::palette::for_view(this);
    skin::quietly([&] {
        face_->set_fill(p.color(Token::Paper));
        face_->set_stroke(p.dark() ? p.color(Token::Outline) : QColor(Qt::transparent));
        face_->set_line_width(1);
        cast_->set_fill(p.color(Token::Cast));
        if (const auto sign = sign_of(kind_)) {
            text_.set_style(
                design::views::styles::text(14.5, 21, design::habitat::role::TITLE, 14));
            text_.set_rgb(*sign, p.rgb(Token::Ink));
        } else {
            // The icon is made in one ink colour, so a palette change needs a new one; if the old
            // one stayed, both would show.
            if (icon_layer_) {
                icon_layer_->remove_from_parent();
            }
            icon_layer_ = design::icons::layer(design::icons::Icon::Music, p.rgb(Token::Ink), ICON);
            bubble_->add(icon_layer_);
        }
    });
    lay_out();
}

void BubbleRow::play() {
    if (design::motion::reduced()) {
        return;
    }
    const double now = layer::now();
    // After a play at 10.0, one at 11.0 is refused and one at 11.5 runs. Refused calls leave
    // last_play_ alone, so they don't lengthen the wait.
    if (last_play_ && now - *last_play_ < PLAY) {
        return;
    }
    last_play_ = now;
    skin::quietly([&] {
        for (const touches::Track& track : touches::bubble_tracks()) {
            design::keyframes::play(*bubble_, track.key_path, values_of(track.values), false, PLAY);
        }
    });
}

void BubbleRow::hold(double t) {
    const touches::BubbleFrame f = touches::bubble_at(t);
    skin::quietly([&] {
        bubble_->remove_all_animations();
        bubble_->set_opacity(f.opacity);
        bubble_->set_value("transform.scale", f.scale);
        bubble_->set_value("transform.translation.y", f.shift);
    });
}

void BubbleRow::pointer_inside(bool inside) {
    // Moves within the row stop here. An entry whose play was refused isn't tried again until the
    // pointer has left and come back.
    if (inside == inside_) {
        return;
    }
    inside_ = inside;
    if (inside) {
        play();
    }
}

bool BubbleRow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::Enter:
        case QEvent::HoverMove: {
            // Some senders make bare enter events without a position.
            if (const auto* e = dynamic_cast<const QSinglePointEvent*>(event)) {
                const bool active = window() != nullptr && window()->isActiveWindow();
                // The event may belong to any widget, so its global position is mapped, not its
                // local one. An inactive window or a hidden row counts as outside.
                pointer_inside(active && isVisible() && on_row(mapFromGlobal(e->globalPosition())));
            }
            break;
        }
        case QEvent::Leave:
            // Another widget's Leave may only mean that the pointer went on to a neighbour within
            // the same row.
            if (watched == window()) {
                pointer_inside(false);
            }
            break;
        default:
            break;
    }
    return LayerHost::eventFilter(watched, event);
}

}  // namespace quenlo::ui::settings_page::bubble
