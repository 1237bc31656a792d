#include "ui/window/window_watch.hpp"

#include <QEvent>
#include <QWidget>

namespace quenlo::ui::window_watch {

WindowWatch::WindowWatch(QWidget& window, std::function<void()> lost_keys)
    : QObject(&window),
      lost_keys_(std::make_shared<const std::function<void()>>(std::move(lost_keys))) {}

WindowWatch* WindowWatch::watch(QWidget& window, std::function<void()> lost_keys) {
    auto* watch = new WindowWatch(window, std::move(lost_keys));
    window.installEventFilter(watch);
    return watch;
}

bool WindowWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        const auto held = lost_keys_;
        if (*held) {
            (*held)();
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quenlo::ui::window_watch
