/*
 * Reads one D-Bus property with a blocking Get and turns each kind of failure into an empty
 * optional; read_bool_property builds on read_property and adds a type check.
 */
#include "platform/bus_property.hpp"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>

namespace quenlo::platform {

std::optional<QVariant> read_property(const QDBusConnection& bus, const BusProperty& property,
                                      int limit_ms) {
    if (!bus.isConnected())
        return std::nullopt;
    auto message = QDBusMessage::createMethodCall(property.service, property.path,
                                                  QStringLiteral("org.freedesktop.DBus.Properties"),
                                                  QStringLiteral("Get"));
    message << property.interface << property.name;
    const QDBusMessage reply = bus.call(message, QDBus::Block, limit_ms);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    // Get wraps the value in a D-Bus variant, so it is unwrapped here to hand out the plain
    // QVariant.
    return qdbus_cast<QDBusVariant>(reply.arguments().first()).variant();
}

std::optional<bool> read_bool_property(const QDBusConnection& bus, const BusProperty& property,
                                       int limit_ms) {
    const std::optional<QVariant> value = read_property(bus, property, limit_ms);
    // toBool would also convert numbers and strings, so an integer 1 would pass for true.
    if (!value || value->typeId() != QMetaType::Bool)
        return std::nullopt;
    return value->toBool();
}

}  // namespace quenlo::platform
