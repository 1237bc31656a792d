/*
 * Carries one shortcut recording from the button's press to the typed keys. A press calls
 * `listen`, which focuses the catcher; a key press then becomes a `Pressed`, is judged, and goes
 * through `hear` to the callback that `Recorder::set_heard` wraps around the owner's. Recorder and
 * catcher keep separate listening flags: `hear` clears the catcher's and the wrapper clears the
 * recorder's, so `set_heard` has to come before the first `listen`.
 */
#include "ui/detail/settings/pocket_pane/recorder.hpp"

#include <QAccessible>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

#include "ui/design/views/button.hpp"

namespace quenlo::ui::pocket_editor::recorder {

namespace {

namespace button = design::views::button;

bool modifier_key(int key) {
    switch (key) {
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Shift:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return true;
        default:
            return false;
    }
}

// The initializers are positional and follow the members of `Pressed`: control, alt, super, shift.
// Qt's Meta modifier fills `super`.
Pressed pressed_of(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    return Pressed{event.key(), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier),
                   m.testFlag(Qt::MetaModifier), m.testFlag(Qt::ShiftModifier)};
}

}  // namespace

KeysCatcher::KeysCatcher(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 1, 1);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void KeysCatcher::set_listening(bool listening) {
    listening_ = listening;
    setFocusPolicy(listening ? Qt::StrongFocus : Qt::NoFocus);
}

void KeysCatcher::set_heard(std::function<void(const Typed&)> heard) {
    heard_ = heard ? std::make_shared<const std::function<void(const Typed&)>>(std::move(heard))
                   : nullptr;
}

void KeysCatcher::take(const Pressed& pressed) {
    hear(judge(pressed));
}

// Listening ends before the callback runs, so a focus change made by the callback cannot report a
// second `Cancelled`. The local copy keeps the function alive if it replaces or clears `heard_`
// while running.
void KeysCatcher::hear(const Typed& typed) {
    if (!std::holds_alternative<Refused>(typed))
        set_listening(false);
    if (const auto heard = heard_)
        (*heard)(typed);
}

bool KeysCatcher::event(QEvent* event) {
    // The window's own shortcuts would take Ctrl combinations first.
    if (event->type() == QEvent::ShortcutOverride && listening_ && hasFocus()) {
        // An accepted override makes Qt deliver the combination as an ordinary key press, which
        // `keyPressEvent` then takes.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void KeysCatcher::keyPressEvent(QKeyEvent* event) {
    if (!listening_) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Typing Ctrl+Alt+K first sends Ctrl and Alt as presses of their own; judged, each would come
    // out as `Refused` before K arrives. They are already accepted, so they do not travel on to
    // the parent.
    if (event->isAutoRepeat() || modifier_key(event->key()))
        return;
    take(pressed_of(*event));
}

void KeysCatcher::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The window going inactive keeps the recording; the focus moving elsewhere ends it.
    const Qt::FocusReason reason = event->reason();
    if (listening_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        hear(Cancelled{});
}

std::shared_ptr<Recorder> Recorder::make(QWidget* parent) {
    std::shared_ptr<Recorder> r(new Recorder());
    r->button_ = button::PebbleButton::small(nullptr, "", std::nullopt, "");
    r->button_->on_surface = true;
    r->button_->restyle();
    r->catcher_ = new KeysCatcher(parent);
    // Held weakly, the recorder is not kept alive by its button, and a press after it is gone does
    // nothing.
    const std::weak_ptr<Recorder> weak = r;
    r->button_->set_action([weak] {
        if (const auto me = weak.lock())
            me->listen();
    });
    return r;
}

// The last reference may go while the catcher is still inside `hear`, so it is silenced now and
// deleted later by the event loop. The button is left alone.
Recorder::~Recorder() {
    if (catcher_) {
        catcher_->set_heard(nullptr);
        catcher_->deleteLater();
    }
}

button::PebbleButton* Recorder::button() const {
    return button_;
}

void Recorder::show(std::string label) {
    label_ = std::move(label);
    redraw();
}

void Recorder::set_words(RecorderWords words) {
    words_ = std::move(words);
    redraw();
}

void Recorder::set_heard(std::function<void(const Typed&)> heard) {
    if (!catcher_)
        return;
    const std::weak_ptr<Recorder> weak = weak_from_this();
    auto told = std::make_shared<const std::function<void(const Typed&)>>(std::move(heard));
    catcher_->set_heard([weak, told](const Typed& typed) {
        if (const auto me = weak.lock(); me && !std::holds_alternative<Refused>(typed)) {
            *me->listening_ = false;
            me->redraw();
        }
        if (*told)
            (*told)(typed);
    });
}

void Recorder::set_resized(std::function<void()> resized) {
    resized_ =
        resized ? std::make_shared<const std::function<void()>>(std::move(resized)) : nullptr;
}

void Recorder::listen() {
    if (!catcher_)
        return;
    *listening_ = true;
    catcher_->set_listening(true);
    if (catcher_->window() != nullptr)
        catcher_->setFocus(Qt::OtherFocusReason);
    const QSizeF before = button_ ? button_->size() : QSizeF();
    redraw();
    // "Type the new keys" is wider than most keys: the row makes room.
    if (button_ && button_->size() != before) {
        if (const auto resized = resized_)
            (*resized)();
    }
}

// `clearFocus` sends the catcher a focus-out whose handler already reports `Cancelled` and resets
// the flag; the second check keeps the owner from hearing it twice. A catcher without focus is
// told directly.
void Recorder::cancel() {
    if (!*listening_ || !catcher_)
        return;
    if (catcher_->hasFocus())
        catcher_->clearFocus();
    if (*listening_)
        catcher_->hear(Cancelled{});
}

void Recorder::redraw() {
    if (!button_)
        return;
    const std::string& shown = *listening_ ? words_.listening : label_;
    button_->set_content({shown, std::nullopt, std::nullopt});
    button_->selected = *listening_;
    button_->restyle();
    button_->set_spoken(shown + ". " + words_.change);
    // The width is measured only after the new text is in; the height stays.
    button_->set_size({button_->fitting_width(), button_->size().height()});
}

}  // namespace quenlo::ui::pocket_editor::recorder
