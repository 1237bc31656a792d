#include "platform/power.hpp"

#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <array>

namespace quenlo::platform::power {
namespace {

struct Name {
    const char* service;
    const char* path;
};
constexpr std::array<Name, 2> NAMES{{
    {"net.hadess.PowerProfiles", "/net/hadess/PowerProfiles"},
    {"org.freedesktop.UPower.PowerProfiles", "/org/freedesktop/UPower/PowerProfiles"},
}};

const QString PROPERTIES = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

bool saves_power(std::string_view profile) {
    return profile == "power-saver";
}

std::optional<bool> low_power(const QDBusConnection& bus) {
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    for (const Name& name : NAMES) {
        const QString service = QString::fromLatin1(name.service);
        auto call = QDBusMessage::createMethodCall(service, QString::fromLatin1(name.path),
                                                   PROPERTIES, QStringLiteral("Get"));
        call << service << QStringLiteral("ActiveProfile");
        // The daemon answers at once when it runs; a missing one fails at once.
        const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            continue;
        }
        const QVariant value = reply.arguments().first().value<QDBusVariant>().variant();
        return saves_power(value.toString().toStdString());
    }
    return std::nullopt;
}

ProfileWatch::ProfileWatch(QDBusConnection bus, QObject* parent) : QObject(parent) {
    for (const Name& name : NAMES) {
        bus.connect(QString::fromLatin1(name.service), QString::fromLatin1(name.path), PROPERTIES,
                    QStringLiteral("PropertiesChanged"), this,
                    SLOT(properties_changed(QString, QVariantMap, QStringList)));
    }
}

void ProfileWatch::properties_changed(const QString&, const QVariantMap& changed,
                                      const QStringList& invalidated) {
    if (changed.contains(QStringLiteral("ActiveProfile")) ||
        invalidated.contains(QStringLiteral("ActiveProfile"))) {
        emit this->changed();
    }
}

}  // namespace quenlo::platform::power
