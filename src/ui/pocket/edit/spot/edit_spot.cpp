/*
 * Turns pointer, key, focus and accessibility events into a mark's state flags and callbacks.
 * Setters and handlers change fields and then call `restyle`, which redraws from the current
 * fields. A click, a key release and the accessible press action end in `fire`, while a drag
 * callback sees the press first and may take it over. Marks that are not pressable resend their
 * mouse events to the widget beneath. A callback may delete the mark, so a handler that still has
 * work after one checks a QPointer first.
 */
#include "ui/pocket/edit/spot/edit_spot.hpp"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/outside_text.hpp"
#include "ui/design/palette.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/edit/spot/row_parts.hpp"

namespace quenlo::ui::pocket::edit::spot {

namespace {

namespace pebble = design::pebble;
using design::palette::Token;
using layer::ShapeLayer;

QString qt(const std::string& s) {
    return QString::fromStdString(s);
}

// What assistive technologies hear of a mark: a button labelled with the
// mark's label while it takes presses, a plain group otherwise.
class SpotAccessible final : public QAccessibleWidget {
  public:
    explicit SpotAccessible(EditSpot* spot)
        : QAccessibleWidget(spot, spot->pressable() ? QAccessible::Button : QAccessible::Grouping) {
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return qt(spot()->label());
        }
        return QAccessibleWidget::text(t);
    }
    // The chosen pocket's pill and the chosen picker row say so.
    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        const SpotKind k = spot()->kind();
        // A Pill with `second` set reports no checked state. For the others `first` is the choice,
        // so {Pill, true, false} reads as checked.
        if ((k.kind == Kind::Pill && !k.second) || k.kind == Kind::Entry) {
            st.checkable = true;
            st.checked = k.first;
        }
        return st;
    }
    QStringList actionNames() const override {
        return spot()->pressable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        // Asked again here because the kind may have changed since the action names were listed.
        if (name == pressAction() && spot()->pressable()) {
            spot()->fire();
        }
    }

  private:
    [[nodiscard]] EditSpot* spot() const { return static_cast<EditSpot*>(widget()); }
};

}  // namespace

EditSpot* EditSpot::make(QWidget* parent, SpotKind kind) {
    return new EditSpot(parent, kind);
}

EditSpot::EditSpot(QWidget* parent, SpotKind kind)
    : View(parent),
      fill_(ShapeLayer::make()),
      rim_(ShapeLayer::make()),
      shadow_(ShapeLayer::make()),
      face_(ShapeLayer::make()),
      label_line_(std::make_unique<design::views::skin::Line>(pill_style())),
      kind_(kind) {
    // Each layer added lies above the ones before it, so the face covers the shadow and the label
    // covers both. Row texts and glyphs come later and land above these.
    layer::quietly([&] {
        content().add(fill_);
        content().add(rim_);
        content().add(shadow_);
        content().add(face_);
        content().add(label_line_->layer());
    });
    set_frame({0, 0, 1, 1});
    take_kind();
    design::palette::watch(this, [this] { restyle(); });
    restyle();
}

EditSpot::~EditSpot() = default;

// Brings focus policy, cursor and flags in line with whether the mark takes presses. It must run
// again when that changes and when the drag callback is set, because the open hand depends on
// `drag_`.
void EditSpot::take_kind() {
    setFocusPolicy(pressable() ? Qt::TabFocus : Qt::NoFocus);
    if (!pressable()) {
        set_hover(false);
        set_pressed(false);
        unsetCursor();
    } else {
        setCursor(drag_ ? Qt::OpenHandCursor : Qt::PointingHandCursor);
    }
}

void EditSpot::set_kind(SpotKind kind) {
    if (kind == kind_) {
        return;
    }
    const bool was = pressable();
    const bool chosen_before = kind_.first;
    kind_ = kind;
    if (chosen_before != kind_.first) {
        QAccessible::State changed;
        // In this event a set bit means that the state changed, not what it is now; listeners read
        // the new value from `SpotAccessible::state`.
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    if (was != pressable()) {
        take_kind();
        // A new focus policy does not take away focus the mark already holds, so it is given up by
        // hand.
        if (!pressable() && hasFocus()) {
            clearFocus();
        }
    }
    restyle();
}

void EditSpot::set_radii(const pebble::Radii& radii) {
    if (radii_ == radii) {
        return;
    }
    radii_ = radii;
    restyle();
}

void EditSpot::set_current(bool current) {
    if (current_ == current) {
        return;
    }
    current_ = current;
    restyle();
}

void EditSpot::set_label(std::string label) {
    if (label == label_) {
        return;
    }
    label_ = std::move(label);
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    restyle();
}

void EditSpot::set_row(SpotRow row) {
    // The first row makes the text parts and is drawn even if it equals the default `row_`. The
    // equality check counts only from the second call on.
    if (!parts_) {
        parts_ = std::make_unique<RowParts>();
        layer::quietly([&] {
            content().add(parts_->title_line.layer());
            content().add(parts_->note_line.layer());
            content().add(parts_->badge_line.layer());
            content().add(parts_->title_text.layer());
            content().add(parts_->note_text.layer());
        });
    } else if (row == row_) {
        return;
    }
    row_ = std::move(row);
    restyle();
}

void EditSpot::set_action(std::function<void()> action) {
    // An empty function becomes a null pointer, so one pointer test is enough before a call. The
    // shared pointer lets a caller hold the function while it runs, even if it sets another action
    // meanwhile.
    action_ = action ? std::make_shared<const std::function<void()>>(std::move(action)) : nullptr;
}

void EditSpot::set_double(std::function<void()> action) {
    double_ = action ? std::make_shared<const std::function<void()>>(std::move(action)) : nullptr;
}

void EditSpot::set_drag(Drag drag) {
    drag_ = drag ? std::make_shared<const Drag>(std::move(drag)) : nullptr;
    take_kind();
}

void EditSpot::add_glyph(std::shared_ptr<layer::Layer> glyph) {
    // The old glyph leaves the layer tree before the pointer is overwritten, or it would stay on
    // screen with nothing left to remove it. A null glyph just clears the place.
    layer::quietly([&] {
        if (glyph_) {
            glyph_->remove_from_parent();
        }
        glyph_ = std::move(glyph);
        if (glyph_) {
            content().add(glyph_);
        }
    });
}

void EditSpot::fire() {
    const Action keep = action_;  // the callback may replace itself
    if (keep && *keep) {
        (*keep)();
    }
}

double EditSpot::pill_width() const {
    // A separate line is measured because the shown one may already be cut to a limit. The 22 is
    // the 11 on each side that `draw_pill` keeps free: a text 57.3 wide gives 80, one 190 wide is
    // held at 200.
    design::views::skin::Line scratch(pill_style());
    scratch.set_rgb(base::shown_alone(label_), design::palette::for_view(this).rgb(Token::Ink));
    return std::min(std::ceil(scratch.size().width() + 22), PILL_MOST);
}

design::views::skin::Flags EditSpot::state() const {
    return {static_cast<std::uint8_t>(hover_), static_cast<std::uint8_t>(pressed_),
            static_cast<std::uint8_t>(focused_), 0};
}

void EditSpot::set_hover(bool on) {
    if (hover_ != on) {
        hover_ = on;
        restyle();
    }
}

void EditSpot::set_pressed(bool on) {
    // `mouseMoveEvent` calls this on moves with the button down, so an unchanged value must return
    // without a redraw.
    if (pressed_ != on) {
        pressed_ = on;
        restyle();
    }
}

void EditSpot::set_focused(bool on) {
    if (focused_ != on) {
        focused_ = on;
        restyle();
    }
}

void EditSpot::show_as(design::views::skin::Flags flags) {
    // The fields are written directly so that one restyle shows all three; the real keyboard focus
    // does not move.
    hover_ = flags.hovered != 0;
    pressed_ = flags.pressed != 0;
    focused_ = flags.focused != 0;
    restyle();
}

// Pointer.

bool EditSpot::pass_through(QEvent* event) {
    auto* m = static_cast<QMouseEvent*>(event);
    const bool pressing =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // While the press is handed on, this mark and everything in it stay out
    // of the search, so marks that take no presses, stacked, pass it along
    // to the first view that does.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // The receiver is chosen at the press and kept for the moves and the release that follow, so
    // one widget gets the whole gesture even when the pointer leaves it.
    if (pressing) {
        QWidget* win = window();
        QWidget* below = win->childAt(win->mapFromGlobal(m->globalPosition().toPoint()));
        // `childAt` gives null where only the window itself lies, and then the window gets the
        // press. If this mark is the window there is no receiver, as the event would come straight
        // back here.
        passed_to_ = below != nullptr ? below : (win != this ? win : nullptr);
    }
    QWidget* target = passed_to_;
    if (target != nullptr && target->isEnabled()) {
        QMouseEvent copy(event->type(), target->mapFromGlobal(m->globalPosition()),
                         m->scenePosition(), m->globalPosition(), m->button(), m->buttons(),
                         m->modifiers());
        const QPointer<EditSpot> alive(this);
        QCoreApplication::sendEvent(target, &copy);
        // The receiver may have deleted this mark, and then no member may be touched.
        if (!alive) {
            return true;
        }
    }
    // Without this the mark would stay out of Qt's hit tests and get no further presses to hand
    // on.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // While another button is still down the receiver is kept, so that it gets that button's
    // release too.
    if (event->type() == QEvent::MouseButtonRelease && m->buttons() == Qt::NoButton) {
        passed_to_ = nullptr;
    }
    return true;
}

bool EditSpot::event(QEvent* event) {
    if (!pressable()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
                return pass_through(event);
            case QEvent::MouseMove:
                // Only moves with a button held belong to a press that was handed on; plain moves
                // take the usual path.
                if (static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton) {
                    return pass_through(event);
                }
                break;
            default:
                break;
        }
    }
    return View::event(event);
}

void EditSpot::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        View::mousePressEvent(event);
        return;
    }
    event->accept();
    set_pressed(true);
    // Every press starts as a possible click; only a Moved answer of true makes it a drag.
    dragging_ = false;
    // The local copy keeps the callback alive if it calls `set_drag` on this mark. Time stamps
    // come in milliseconds, so 1500 is passed as 1.5.
    if (const auto drag = drag_) {
        (*drag)(Press::Down, event->scenePosition(),
                static_cast<double>(event->timestamp()) / 1000);
    }
}

void EditSpot::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && double_) {
        event->accept();
        const Action keep = double_;
        (*keep)();
        return;
    }
    // Without a double action the second press is an ordinary one, so two quick clicks fire twice.
    mousePressEvent(event);
}

void EditSpot::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) == 0) {
        View::mouseMoveEvent(event);
        return;
    }
    event->accept();
    if (const auto drag = drag_) {
        const QPointer<EditSpot> alive(this);  // the editor may lay out again inside
        const bool taken = (*drag)(Press::Moved, event->scenePosition(),
                                   static_cast<double>(event->timestamp()) / 1000);
        if (!alive) {
            return;
        }
        if (taken) {
            if (!dragging_) {
                setCursor(Qt::ClosedHandCursor);
            }
            dragging_ = true;
            set_pressed(false);
            return;
        }
    }
    // The pressed look follows the pointer out of the frame and back in. Once a drag has begun it
    // stays off, even if the callback later answers false.
    set_pressed(!dragging_ && on_frame(event->position()));
}

void EditSpot::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        View::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Judged before the drag callback runs, since a new layout in there may change the mark's
    // frame.
    const bool inside = on_frame(event->position());
    set_pressed(false);
    // Cleared before the callback, so the mark no longer counts as dragging while Up is handled;
    // the old value still decides below that a drag does not also click.
    const bool was_dragging = std::exchange(dragging_, false);
    if (const auto drag = drag_) {
        const QPointer<EditSpot> alive(this);
        (*drag)(Press::Up, event->scenePosition(), static_cast<double>(event->timestamp()) / 1000);
        if (!alive) {
            return;
        }
    }
    if (was_dragging) {
        setCursor(Qt::OpenHandCursor);
        return;
    }
    if (inside) {
        fire();
    }
}

void EditSpot::enterEvent(QEnterEvent* event) {
    if (pressable()) {
        set_hover(true);
    }
    View::enterEvent(event);
}

void EditSpot::leaveEvent(QEvent* event) {
    set_hover(false);
    View::leaveEvent(event);
}

// Keys.

void EditSpot::keyPressEvent(QKeyEvent* event) {
    const bool ret = event->key() == Qt::Key_Return;
    const bool space = event->key() == Qt::Key_Space && space_presses(kind_);
    if (!pressable() || (!ret && !space)) {
        // Qt offers an ignored key to the parent widget, so the editor around the mark can still
        // use it.
        event->ignore();
        return;
    }
    event->accept();
    // A held key presses once: its repeats change nothing.
    if (!event->isAutoRepeat()) {
        key_press_ = true;
        set_pressed(true);
    }
}

void EditSpot::keyReleaseEvent(QKeyEvent* event) {
    // The releases the keyboard sends between repeats are no presses.
    if (event->isAutoRepeat()) {
        event->setAccepted(key_press_);
        return;
    }
    // A key that went down before the focus arrived leaves `key_press_` false, so its release here
    // fires nothing.
    if (!pressed_ || !key_press_) {
        event->ignore();
        return;
    }
    event->accept();
    // The flags are reset before `fire`, because its callback may delete the mark.
    key_press_ = false;
    set_pressed(false);
    fire();
}

void EditSpot::focusInEvent(QFocusEvent* event) {
    // Qt hands a window's first mark the focus when the window becomes
    // active; a mark takes it only from the keyboard or its editor, or back
    // when it had it as the window went inactive.
    if (event->reason() == Qt::ActiveWindowFocusReason && !keyboard_here_) {
        clearFocus();
        return;
    }
    keyboard_here_ = true;
    set_focused(true);
    // The spot shows its own focus (set_focused), not the host's ring.
    QWidget::focusInEvent(event);  // NOLINT(bugprone-parent-virtual-call)
}

void EditSpot::focusOutEvent(QFocusEvent* event) {
    // Focus lost to an inactive window or a popup is remembered, so that `focusInEvent` accepts it
    // when the window becomes active again. Any other reason forgets it.
    keyboard_here_ =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    focused_ = false;
    // A key held while the focus leaves is cancelled: its later release finds no press to
    // complete.
    key_press_ = false;
    pressed_ = false;
    restyle();
    QWidget::focusOutEvent(event);  // NOLINT(bugprone-parent-virtual-call)
}

QAccessibleInterface* EditSpot::make_accessible() {
    return new SpotAccessible(this);
}

}  // namespace quenlo::ui::pocket::edit::spot
