#pragma once
// The Qt connection of a bus, for the platform's own sources.

#include <QDBusConnection>

#include "platform/bus.hpp"

namespace quenlo::platform {

[[nodiscard]] inline QDBusConnection connection(Bus bus) {
    return bus == Bus::System ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
}

}  // namespace quenlo::platform
