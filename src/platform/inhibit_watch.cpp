/*
 * Turns owner changes of two bus names into one callback, which is not told which name changed.
 */
#include "platform/inhibit_watch.hpp"

#include <QDBusServiceWatcher>

#include "platform/bus_connection.hpp"

namespace quenlo::platform::inhibit {

DisplayWatch::DisplayWatch(std::function<void()> changed, Bus bus) {
    QDBusConnection connected = connection(bus);
    if (!connected.isConnected())
        return;
    watcher_ =
        std::make_unique<QDBusServiceWatcher>(QStringLiteral("org.freedesktop.ScreenSaver"),
                                              connected, QDBusServiceWatcher::WatchForOwnerChange);
    watcher_->addWatchedService(QStringLiteral("org.gnome.SessionManager"));
    // A service's start, its stop and its replacement each cause a call. The watcher is also the
    // connection's context, so destroying it ends the calls.
    QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceOwnerChanged, watcher_.get(),
                     [changed = std::move(changed)](const QString&, const QString&,
                                                    const QString&) { changed(); });
}

DisplayWatch::~DisplayWatch() = default;

}  // namespace quenlo::platform::inhibit
