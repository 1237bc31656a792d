#pragma once
// One property read over D-Bus (org.freedesktop.DBus.Properties.Get), for
// the platform's own sources. A blocking call with a short limit: callers ask
// from a worker thread or at start, never from a window's event handling.

#include <QDBusConnection>
#include <QString>
#include <QVariant>
#include <optional>

namespace quenlo::platform {

// Where a property lives.
struct BusProperty {
    QString service;
    QString path;
    QString interface;
    QString name;
};

// The property's value; none when the bus is down, nobody answers within
// `limit_ms` or the answer is an error.
[[nodiscard]] std::optional<QVariant> read_property(const QDBusConnection& bus,
                                                    const BusProperty& property, int limit_ms);

// A boolean property; none also when the value is not a boolean.
[[nodiscard]] std::optional<bool> read_bool_property(const QDBusConnection& bus,
                                                     const BusProperty& property, int limit_ms);

}  // namespace quenlo::platform
