#include "ui/design/watch.hpp"

#include <QObject>
#include <QPointer>

#include "platform/appearance.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/palette_listeners.hpp"

namespace quenlo::ui::design::watch {

namespace {
QPointer<QObject>& watcher() {
    thread_local QPointer<QObject> w;
    return w;
}
}  // namespace

void start() {
    if (!watcher().isNull()) {
        return;
    }
    auto& desktop = platform::appearance::Desktop::instance();
    // The watcher is a child of the desktop record, so both go together (tests
    // install a new desktop, and the watcher with the old one goes away).
    auto* w = new QObject(&desktop);
    QObject::connect(&desktop, &platform::appearance::Desktop::appearance_changed, w,
                     [] { palette::redraw(); });
    QObject::connect(&desktop, &platform::appearance::Desktop::display_options_changed, w, [] {
        motion::notify();
        palette::contrast_changed();
    });
    watcher() = w;
}

bool started() {
    return !watcher().isNull();
}

}  // namespace quenlo::ui::design::watch
