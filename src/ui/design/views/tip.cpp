/*
 * Shows the program's tooltips in its own window in place of Qt's. `draw_tooltips` makes an event
 * filter and installs it on the application; the filter catches tooltip events, fills and places
 * one reused `Tip`, and hides it when the pointer leaves or the user acts. The free functions
 * reach the filter through `Tips::live()` and do nothing, or return nothing, while none exists.
 * The application object must exist before `draw_tooltips` is called for tooltip events to reach
 * the filter.
 */
#include "ui/design/views/tip.hpp"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "ui/design/pebble_outline.hpp"
#include "ui/design/views/label.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::tip {

namespace {

using palette::Token;

// Points around the words, the pebble's corner radius, the cast under it.
constexpr double PAD_X = 10;
constexpr double PAD_Y = 6;
constexpr double RADIUS = 9;
constexpr double CAST = 2;
// Below and right of the pointer's tip, as desktops put their tooltips.
constexpr QPointF FROM_POINTER{2, 18};

// Under the pointer, kept inside the pointer's screen: above it when there
// is no room below.
QPoint placed(QPointF pointer, QSize size) {
    QPoint at = (pointer + FROM_POINTER).toPoint();
    // Null when the point lies on no screen; the primary one then stands in.
    const QScreen* screen = QGuiApplication::screenAt(pointer.toPoint());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return at;
    }
    const QRect room = screen->availableGeometry();
    // With the room ending at 1079, a pointer at y 1060 and a tip 30 high, the end would be 1078 +
    // 30 = 1108, so the tip goes up to 1060 - 4 - 30 = 1026.
    if (at.y() + size.height() > room.bottom()) {
        at.setY(static_cast<int>(pointer.y()) - 4 - size.height());
    }
    // The inner `max` keeps the upper bound from falling below the lower, which `std::clamp`
    // requires; a tip wider than the screen starts at its left edge.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
    at.setY(std::max(at.y(), room.top()));
    return at;
}

// The filter, its tip window and the widget it speaks for.
class Tips final : public QObject {
  public:
    // One filter at a time: a second would replace the first in `live()`, and the end of either
    // would clear it.
    Tips() { live() = this; }
    ~Tips() override { live() = nullptr; }
    Tips(const Tips&) = delete;
    Tips& operator=(const Tips&) = delete;

    // The filter in place; null before it is made and once it is gone.
    static Tips*& live() {
        // Main thread only; set and cleared by the filter itself.
        static Tips* one = nullptr;
        return one;
    }

    void show(QWidget* owner, const QString& words, QPointF pointer) {
        // Blank words also take away a tip still showing for another widget.
        if (words.trimmed().isEmpty() || owner == nullptr) {
            put_away();
            return;
        }
        if (!window_) {
            window_ = std::make_unique<Tip>();
        }
        owner_ = owner;
        // The order matters: `set_words` resizes the window, `placed` needs that size, and moving
        // before showing lets the tip appear where it belongs.
        window_->set_words(words);
        window_->move(placed(pointer, window_->size()));
        window_->show();
    }
    void put_away() {
        // Forgotten first, because the window's own Hide event passes through this filter as well.
        owner_.clear();
        if (window_) {
            window_->hide();
        }
    }
    [[nodiscard]] Tip* window() const {
        // The window is kept after hiding, so a hidden one has to count as none.
        return window_ && window_->isVisible() ? window_.get() : nullptr;
    }

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ToolTip:
                if (auto* widget = qobject_cast<QWidget*>(target)) {
                    const auto* help = static_cast<QHelpEvent*>(event);
                    show(widget, widget->toolTip(), help->globalPos());
                    return true;  // Qt's own box stays away
                }
                break;
            case QEvent::Leave:
            case QEvent::Hide:
                // Widgets across the whole program send these events; only the owner's may end the
                // tip.
                if (target == owner_.data()) {
                    put_away();
                }
                break;
            case QEvent::MouseButtonPress:
            case QEvent::KeyPress:
            case QEvent::Wheel:
            case QEvent::ApplicationDeactivate:
                // Here the target does not matter. The event is not taken, so the click or key
                // still reaches its widget.
                if (owner_) {
                    put_away();
                }
                break;
            default:
                break;
        }
        return false;
    }

  private:
    std::unique_ptr<Tip> window_;
    // Turns null when the widget is destroyed, so another widget made at the same address is not
    // mistaken for it.
    QPointer<QWidget> owner_;
};

}  // namespace

Tip::Tip(QWidget* parent)
    : layer::LayerHost(parent),
      cast_(layer::ShapeLayer::make()),
      paper_(layer::ShapeLayer::make()),
      label_(styles::caption(), Token::Ink, label::Wrap::wraps) {
    // Without a parent the tip is a window of its own that takes no focus, so typing goes on where
    // it was; with one it is an ordinary child widget.
    if (parent == nullptr) {
        setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    // The pointer acts on what lies beneath the tip.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    skin::quietly([&] {
        // Added from back to front: cast, paper, words.
        root().add(cast_);
        root().add(paper_);
        root().add(label_.layer());
    });
}

Tip::~Tip() = default;

void Tip::set_words(const QString& text) {
    text_ = text;
    label_.set_text(text.toStdString());
    // Looked up on each call, so a changed palette shows with the next words.
    const palette::Palette p = palette::for_view(this);
    label_.restyle(p);
    const QSizeF fit = label_.fit(MOST_WIDTH);
    // Words fitting in 80.4 by 16 give a pebble of 101 by 28, and with the cast a widget of 101 by
    // 30. Both sides are rounded up here, so the casts to int below cut nothing off.
    const double w = std::ceil(fit.width() + 2 * PAD_X);
    const double h = std::ceil(fit.height() + 2 * PAD_Y);
    const QPainterPath outline = pebble::path({0, 0, w, h}, pebble::uniform(RADIUS));
    skin::quietly([&] {
        cast_->set_frame({0, 0, w, h});
        cast_->set_path(outline);
        cast_->set_fill(p.color(Token::Cast));
        paper_->set_frame({0, CAST, w, h});
        paper_->set_path(outline);
        paper_->set_fill(p.color(Token::Paper));
        paper_->set_stroke(p.color(Token::Outline));
        paper_->set_line_width(1);
    });
    // y up: the cast peeks out under the paper.
    label_.set_origin({PAD_X, CAST + PAD_Y});
    resize(static_cast<int>(w), static_cast<int>(h + CAST));
}

std::unique_ptr<QObject> draw_tooltips() {
    auto tips = std::make_unique<Tips>();
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // Installing does not pass ownership: the caller must keep the returned object for as long
        // as tooltips are wanted, and destroying it also ends the tip window.
        app->installEventFilter(tips.get());
    }
    return tips;
}

QWidget* shown() {
    const Tips* tips = Tips::live();
    return tips != nullptr ? tips->window() : nullptr;
}

QString shown_text() {
    const Tips* tips = Tips::live();
    return tips != nullptr && tips->window() != nullptr ? tips->window()->words() : QString();
}

void show_for(QWidget* owner, const QString& words, QPointF pointer) {
    if (Tips* tips = Tips::live()) {
        // Takes the same way as a hovered tooltip, so the owner's Leave or Hide, a click or a key
        // puts this tip away too.
        tips->show(owner, words, pointer);
    }
}

void hide() {
    if (Tips* tips = Tips::live()) {
        tips->put_away();
    }
}

}  // namespace quenlo::ui::design::views::tip
