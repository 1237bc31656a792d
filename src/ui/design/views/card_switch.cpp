#include "ui/design/views/card_switch.hpp"

#include <QMouseEvent>
#include <QPointer>

namespace quenlo::ui::design::views::card_switch {

namespace views = design::views;

CardSwitch::CardSwitch(QWidget* parent, Role role) : Focusable(parent), role_(role) {
    // The owner shows focus on its own skin.
    set_focus_ring({}, {}, false);
}

CardSwitch* CardSwitch::make(QWidget* parent, Role role) {
    auto* s = new CardSwitch(parent, role);
    s->set_frame({0, 0, 1, 1});
    return s;
}

void CardSwitch::set_handlers(State state, Press press) {
    state_ = std::move(state);
    set_action(press ? std::move(press) : Press([] {}));
}

void CardSwitch::set_handlers(State state, PointPress press) {
    state_ = std::move(state);
    if (!press) {
        set_action([] {});
        return;
    }
    set_action([this, press = std::move(press)] { press(released_at_); });
}

void CardSwitch::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position() - QPointF(child_origin());
    released_at_ = QPointF(p.x(), size().height() - p.y());
    // The press may retire the switch.
    const QPointer<CardSwitch> alive(this);
    Focusable::mouseReleaseEvent(event);
    if (alive) {
        released_at_.reset();
    }
}

void CardSwitch::set_spoken(std::string label, bool on) {
    const bool shown_on = role_ == Role::toggle && on;
    if (label == label_ && shown_on == on_) {
        return;
    }
    label_ = std::move(label);
    on_ = shown_on;
    if (isVisible()) {
        announce_value();
    }
}

views::focusable::Spoken CardSwitch::spoken() const {
    views::focusable::Spoken s;
    s.label = QString::fromStdString(label_);
    // Without a label, nor a name from its owner, it only catches clicks.
    s.silent = label_.empty() && accessibleName().isEmpty();
    if (role_ == Role::toggle) {
        s.role = QAccessible::CheckBox;
        s.checkable = true;
        s.checked = on_;
    }
    return s;
}

void CardSwitch::show_state() {
    if (state_) {
        // A copy, so that the callback may replace the handlers.
        const State state = state_;
        state(flags());
    }
}

}  // namespace quenlo::ui::design::views::card_switch
