#include "platform/power.hpp"

#include <array>

#include "platform/bus_property.hpp"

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
        // The daemon answers at once when it runs; a missing one fails at once.
        const std::optional<QVariant> value = read_property(
            bus,
            {service, QString::fromLatin1(name.path), service, QStringLiteral("ActiveProfile")},
            500);
        if (!value) {
            continue;
        }
        return saves_power(value->toString().toStdString());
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
