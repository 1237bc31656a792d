#include "ui/window/window_watch.hpp"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ui/window/x11.hpp"

namespace quenlo::ui::window_watch {

namespace {

// How often a window Qt calls inactive, while the X server still gives it
// the keyboard, is looked at again.
constexpr int RECHECK_MS = 250;

}  // namespace

WindowWatch::WindowWatch(QWidget& window, std::function<void()> lost_keys)
    : QObject(&window),
      window_(window),
      lost_keys_(std::make_shared<const std::function<void()>>(std::move(lost_keys))) {}

WindowWatch* WindowWatch::watch(QWidget& window, std::function<void()> lost_keys) {
    auto* watch = new WindowWatch(window, std::move(lost_keys));
    window.installEventFilter(watch);
    return watch;
}

bool WindowWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate && !rechecking_) {
        check();
    }
    return QObject::eventFilter(watched, event);
}

void WindowWatch::check() {
    rechecking_ = false;
    if (window_.isActiveWindow()) {
        return;  // the keyboard came back
    }
    // Qt calls a window inactive once the focus has been away 0.4 s with no
    // word of its return. A keyboard grab held that long does so too (a
    // shortcut held down, or one pressed while the program is busy), and
    // the server then still gives the window the keyboard.
    const QWindow* handle = window_.windowHandle();
    if (handle != nullptr && x11::has_keyboard(*handle)) {
        rechecking_ = true;
        QTimer::singleShot(RECHECK_MS, this, [this] { check(); });
        return;
    }
    const auto held = lost_keys_;
    if (*held) {
        (*held)();
    }
}

}  // namespace quenlo::ui::window_watch
