#include "ui/design/views/focusable.hpp"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <vector>

namespace quenlo::ui::design::views::focusable {

namespace {

// What a screen reader reaches a control through: its role, name, value and
// states come from the control each time they are asked, and its press is
// the control's own.
class ControlAccessible final : public QAccessibleWidget {
  public:
    explicit ControlAccessible(Focusable* control)
        : QAccessibleWidget(control, control->spoken().role) {}

    [[nodiscard]] Focusable* control() const { return static_cast<Focusable*>(widget()); }

    QAccessible::Role role() const override {
        const Spoken s = control()->spoken();
        return s.silent ? QAccessible::Client : s.role;
    }

    QString text(QAccessible::Text t) const override {
        const Spoken s = control()->spoken();
        switch (t) {
            case QAccessible::Name:
                return s.label.isEmpty() ? widget()->accessibleName() : s.label;
            case QAccessible::Value:
                return s.value;
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        const Spoken s = control()->spoken();
        if (s.silent) {
            st.invisible = true;
            st.focusable = false;
            return st;
        }
        st.checkable = s.checkable;
        st.checked = s.checkable && s.checked;
        st.selectable = s.selected || s.role == QAccessible::RadioButton;
        st.selected = s.selected;
        st.pressed = control()->flags().pressed != 0;
        return st;
    }

    QStringList actionNames() const override {
        if (control()->spoken().silent) {
            return {};
        }
        QStringList names = QAccessibleWidget::actionNames();
        names.removeAll(pressAction());
        names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        if (control()->spoken().silent) {
            return;
        }
        if (name == pressAction()) {
            control()->press_for_assistive();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

constexpr double LIFT = 2;
constexpr double TILT = 1;

}  // namespace

skin::Motion lifting(double lean) {
    return {LIFT, lean < 0 ? -TILT : TILT, true};
}

Focusable::Focusable(QWidget* parent) : View(parent) {
    set_focusable(true);
    setMouseTracking(true);
}

QAccessibleInterface* Focusable::make_accessible() {
    return new ControlAccessible(this);
}

bool Focusable::press_for_assistive() {
    if (!isEnabled()) {
        return false;
    }
    fire();
    return true;
}

void Focusable::set_flags(skin::Flags flags) {
    const skin::Flags next = allowed(flags);
    if (next == flags_) {
        return;
    }
    const bool pressed_changed = next.pressed != flags_.pressed;
    flags_ = next;
    show_state();
    if (pressed_changed) {
        QAccessible::State changed;
        changed.pressed = true;
        announce_state(changed);
    }
}

void Focusable::announce_value() {
    QAccessibleValueChangeEvent event(this, spoken().value);
    QAccessible::updateAccessibility(&event);
}

void Focusable::announce_state(QAccessible::State changed) {
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void Focusable::announce_changes() {
    const Spoken s = spoken();
    if (!told_) {
        // The first look is what a reader finds, not a change.
        told_ = true;
        told_value_ = s.value;
        told_checked_ = s.checked;
        told_selected_ = s.selected;
        return;
    }
    if (s.value != told_value_) {
        told_value_ = s.value;
        announce_value();
    }
    QAccessible::State changed;
    changed.checked = s.checked != told_checked_;
    changed.selected = s.selected != told_selected_;
    told_checked_ = s.checked;
    told_selected_ = s.selected;
    if (changed.checked || changed.selected) {
        announce_state(changed);
    }
}

void Focusable::scroll_into_view() {
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(this, 0, 0);
            return;
        }
    }
}

void Focusable::hover_at(QPointF p, bool over_widget) {
    const bool inside = over_widget && on_frame(p);
    skin::Flags f = flags_;
    f.hovered = inside && window()->isActiveWindow() ? 1 : 0;
    set_flags(f);
    // Set only when it changes: every pointer move comes here.
    const bool pointing = inside && hand();
    if (pointing != pointing_) {
        pointing_ = pointing;
        if (pointing) {
            setCursor(Qt::PointingHandCursor);
        } else {
            unsetCursor();
        }
    }
}

// The controls a layout left hovering under the pointer without Qt having
// entered them: Qt sends them no leave, so the pointer's moves and its
// leaving their window are followed here for them, until each no longer
// hovers or Qt's own enter and leave take it over.
class StrayHover final : public QObject {
  public:
    static StrayHover& get() {
        // Lives as long as the application.
        static auto* one = new StrayHover(QCoreApplication::instance());
        return *one;
    }

    void watch(Focusable* control) {
        if (std::ranges::any_of(watched_,
                                [control](const QPointer<Focusable>& w) { return w == control; })) {
            return;
        }
        if (watched_.empty()) {
            QCoreApplication::instance()->installEventFilter(this);
        }
        watched_.emplace_back(control);
    }

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        std::optional<QPointF> at;  // global; none when the pointer left `target`
        switch (event->type()) {
            case QEvent::MouseMove:
                at = static_cast<QMouseEvent*>(event)->globalPosition();
                break;
            case QEvent::Enter:
                at = static_cast<QEnterEvent*>(event)->globalPosition();
                break;
            case QEvent::Leave:
                break;
            default:
                return false;
        }
        // A copy: hovering may run owners' code that moves things again.
        const std::vector<QPointer<Focusable>> watched = watched_;
        for (const QPointer<Focusable>& control : watched) {
            if (!control) {
                continue;
            }
            if (at) {
                const QWidget* under = QApplication::widgetAt(at->toPoint());
                const bool over = control->isVisible() && under != nullptr &&
                                  (under == control || control->isAncestorOf(under));
                control->hover_at(control->mapFromGlobal(*at), over);
            } else if (target == control->window() || target == control->window()->windowHandle()) {
                control->hover_at({}, false);
            }
        }
        std::erase_if(watched_, [](const QPointer<Focusable>& control) {
            return !control || control->flags().hovered == 0 || control->underMouse();
        });
        if (watched_.empty()) {
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }

  private:
    using QObject::QObject;
    std::vector<QPointer<Focusable>> watched_;
};

void Focusable::follow_pointer(const QWidget* under) {
    const bool over = isVisible() && under != nullptr && (under == this || isAncestorOf(under));
    hover_at(mapFromGlobal(QPointF(QCursor::pos())), over);
    if (flags_.hovered != 0 && !underMouse()) {
        StrayHover::get().watch(this);
    }
}

void Focusable::enterEvent(QEnterEvent* event) {
    hover_at(event->position(), true);
}

void Focusable::leaveEvent(QEvent*) {
    hover_at({}, false);
}

void Focusable::changeEvent(QEvent* event) {
    View::changeEvent(event);
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange) {
        // A disabled control shows no pointing hand, even under the pointer.
        hover_at(mapFromGlobal(QCursor::pos()), underMouse());
    }
}

void Focusable::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pointer_down();
    event->accept();
}

void Focusable::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) != 0) {
        pointer_dragged(on_frame(event->position()));
    } else {
        hover_at(event->position(), true);
    }
    event->accept();
}

void Focusable::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pointer_up(on_frame(event->position()));
    event->accept();
}

void Focusable::pointer_down() {
    skin::Flags f = flags_;
    f.pressed = 1;
    set_flags(f);
}

void Focusable::pointer_dragged(bool inside) {
    skin::Flags f = flags_;
    f.pressed = inside ? 1 : 0;
    set_flags(f);
}

void Focusable::pointer_up(bool inside) {
    skin::Flags f = flags_;
    f.pressed = 0;
    key_press_ = false;
    set_flags(f);
    if (inside) {
        fire();
    }
}

void Focusable::key_down(bool) {
    skin::Flags f = flags_;
    f.pressed = 1;
    key_press_ = true;
    set_flags(f);
}

bool Focusable::key_up() {
    if (flags_.pressed == 0) {
        return false;
    }
    skin::Flags f = flags_;
    f.pressed = 0;
    key_press_ = false;
    set_flags(f);
    fire();
    return true;
}

bool Focusable::other_key(QKeyEvent&) {
    return false;
}

void Focusable::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // With Control, Alt or Super held, Space and Return are a shortcut's
    // keys, not a press: a shortcut held past the key's repeat delay sends
    // its repeats to the focused control (X hands them to no grab).
    const bool chord =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) !=
        Qt::NoModifier;
    if ((key == Qt::Key_Space || key == Qt::Key_Return) && !chord) {
        key_down(event->isAutoRepeat());
        event->accept();
        return;
    }
    if (other_key(*event)) {
        event->accept();
        return;
    }
    event->ignore();
}

void Focusable::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its release too; only the last one counts.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    if (key_up()) {
        event->accept();
        return;
    }
    event->ignore();
}

void Focusable::take_keyboard() {
    keyboard_here_ = true;
    setFocus(Qt::TabFocusReason);
}

void Focusable::focusInEvent(QFocusEvent* event) {
    // Qt hands a window's first control the focus when the window becomes
    // active; a control takes it only from the keyboard, or back when it
    // had it as the window went inactive.
    if (event->reason() == Qt::ActiveWindowFocusReason && !keyboard_here_) {
        clearFocus();
        return;
    }
    keyboard_here_ = true;
    skin::Flags f = flags_;
    f.focused = 1;
    set_flags(f);
    focus_taken();
}

void Focusable::focusOutEvent(QFocusEvent* event) {
    keyboard_here_ =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    skin::Flags f = flags_;
    f.focused = 0;
    // A key press cannot end here once the keys go elsewhere.
    if (key_press_) {
        f.pressed = 0;
        key_press_ = false;
    }
    set_flags(f);
}

}  // namespace quenlo::ui::design::views::focusable
