#include "platform/calendar/service.hpp"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QStringList>
#include <algorithm>

namespace quenlo::platform::calendar {

namespace {

// Its versions name it with a number after the prefix ("Sources5").
const QString prefix = QStringLiteral("org.gnome.evolution.dataserver.Sources");

bool any_named(const QDBusReply<QStringList>& names) {
    return names.isValid() &&
           std::any_of(names.value().begin(), names.value().end(),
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
    return service_answers(QDBusConnection::sessionBus());
}

}  // namespace quenlo::platform::calendar
