#include "platform/calendar/service.hpp"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QStringList>
#include <algorithm>

namespace quenlo::platform::calendar {

namespace {

// Its versions name it with a number after the prefix ("Sources5").
const QString prefix = QStringLiteral("org.gnome.evolution.dataserver.Sources");

bool any_named(const QDBusReply<QStringList>& reply) {
    if (!reply.isValid()) {
        return false;
    }
    // value() hands out a copy: take it once, so both ends walk one list.
    const QStringList names = reply.value();
    return std::any_of(names.begin(), names.end(),
                       [](const QString& name) { return name.startsWith(prefix); });
}

}  // namespace

bool service_answers(QDBusConnection bus) {
    if (!bus.isConnected()) {
        return false;
    }
    QDBusConnectionInterface* daemon = bus.interface();
    if (daemon == nullptr) {
        return false;
    }
    return any_named(daemon->registeredServiceNames()) ||
           any_named(daemon->activatableServiceNames());
}

bool service_answers() {
    // Qt's buses need the application object; without one there is no bus.
    if (QCoreApplication::instance() == nullptr) {
        return false;
    }
    return service_answers(QDBusConnection::sessionBus());
}

}  // namespace quenlo::platform::calendar
