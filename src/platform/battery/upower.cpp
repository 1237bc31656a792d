/*
 * Asks UPower for its devices with one blocking call after another and gathers the answers into a
 * Power. read lists the devices, takes the root's OnBattery as a first answer for mains, then
 * visits each device, and last asks the display device for the sum and the warning level. Only a
 * missing bus or a failed listing is an error; a later call that fails just leaves its part out.
 */
#include "platform/battery/upower.hpp"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>
#include <algorithm>

#include "platform/bus_connection.hpp"

namespace quenlo::platform::battery::upower {

namespace {

const QString SERVICE = QStringLiteral("org.freedesktop.UPower");
const QString ROOT = QStringLiteral("/org/freedesktop/UPower");
const QString DEVICE = QStringLiteral("org.freedesktop.UPower.Device");
const QString DISPLAY_DEVICE = QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice");
const QString PROPERTIES = QStringLiteral("org.freedesktop.DBus.Properties");

// UPower's device types and states.
constexpr uint TYPE_LINE_POWER = 1;
constexpr uint TYPE_BATTERY = 2;

std::string text_of(const QString& text) {
    return text.toStdString();
}

// Qt hands back an error message, not an exception, when the service refuses, is absent or lets
// the limit pass, so the one type check covers them all. The limit holds per call: with two
// devices read makes five calls, up to 10 seconds in all.
[[nodiscard]] std::expected<QDBusMessage, std::string> call(const QDBusConnection& bus,
                                                            QDBusMessage message) {
    const QDBusMessage reply =
        bus.call(message, QDBus::Block, static_cast<int>(CALL_LIMIT.count()));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::unexpected("upower: " + text_of(reply.errorMessage()));
    return reply;
}

[[nodiscard]] std::expected<QVariantMap, std::string> properties(const QDBusConnection& bus,
                                                                 const QString& path,
                                                                 const QString& interface) {
    auto message =
        QDBusMessage::createMethodCall(SERVICE, path, PROPERTIES, QStringLiteral("GetAll"));
    message << interface;
    auto reply = call(bus, message);
    if (!reply)
        return std::unexpected(reply.error());
    if (reply->arguments().isEmpty())
        return QVariantMap{};
    // The dictionary arrives still marshalled in a QDBusArgument, which qdbus_cast unpacks.
    return qdbus_cast<QVariantMap>(reply->arguments().first());
}

// A missing State property reaches this as 0 and so becomes Unknown.
State state_of(uint code) {
    switch (code) {
        case 1:
            return State::Charging;
        case 2:
        case 6:  // pending discharge
            return State::Discharging;
        case 3:
            return State::Empty;
        case 4:
            return State::Full;
        case 5:  // pending charge
            return State::Resting;
        default:
            return State::Unknown;
    }
}

// A missing key gives an invalid QVariant, which leaves ok false. The test is written as !(value >
// 0) so that NaN is refused too.
std::optional<double> positive(const QVariantMap& map, const char* key) {
    bool ok = false;
    const double value = map.value(QString::fromLatin1(key)).toDouble(&ok);
    if (!ok || !(value > 0))
        return std::nullopt;
    return value;
}

Cell cell_of(const QString& path, const QVariantMap& map) {
    Cell cell;
    cell.name = text_of(path);
    cell.present = map.value(QStringLiteral("IsPresent"), true).toBool();
    cell.state = state_of(map.value(QStringLiteral("State")).toUInt());
    bool ok = false;
    const double percent = map.value(QStringLiteral("Percentage")).toDouble(&ok);
    // Not read through positive, since 0 percent is a real reading.
    if (ok && map.contains(QStringLiteral("Percentage")))
        cell.percent = std::clamp(percent, 0.0, 100.0);
    cell.now = positive(map, "Energy");
    cell.full = positive(map, "EnergyFull");
    cell.design = positive(map, "EnergyFullDesign");
    cell.rate = positive(map, "EnergyRate");
    cell.to_empty = positive(map, "TimeToEmpty");
    cell.to_full = positive(map, "TimeToFull");
    const QVariant cycles = map.value(QStringLiteral("ChargeCycles"));
    if (cycles.isValid() && cycles.toLongLong() > 0)
        cell.cycles = cycles.toLongLong();
    return cell;
}

}  // namespace

std::expected<Power, std::string> read(Bus which) {
    const QDBusConnection bus = connection(which);
    if (!bus.isConnected())
        return std::unexpected(std::string("upower: no system bus"));
    // UPower's main interface bears the same name as its service, hence SERVICE twice.
    auto listing = call(bus, QDBusMessage::createMethodCall(SERVICE, ROOT, SERVICE,
                                                            QStringLiteral("EnumerateDevices")));
    if (!listing)
        return std::unexpected(listing.error());
    QList<QDBusObjectPath> paths;
    if (!listing->arguments().isEmpty())
        paths = qdbus_cast<QList<QDBusObjectPath>>(listing->arguments().first());

    Power power;
    if (auto root = properties(bus, ROOT, SERVICE)) {
        // Without this check a missing property would convert to false and claim external power.
        if (root->contains(QStringLiteral("OnBattery")))
            power.mains = !root->value(QStringLiteral("OnBattery")).toBool();
    }
    for (const QDBusObjectPath& path : paths) {
        auto map = properties(bus, path.path(), DEVICE);
        if (!map)
            continue;  // gone since the listing
        const uint type = map->value(QStringLiteral("Type")).toUInt();
        // A battery that does not power the computer is a peripheral's.
        if (!map->value(QStringLiteral("PowerSupply")).toBool())
            continue;
        if (type == TYPE_BATTERY) {
            power.cells.push_back(cell_of(path.path(), *map));
        } else if (type == TYPE_LINE_POWER && map->value(QStringLiteral("Online")).toBool()) {
            // Devices only ever raise mains to true: an adapter that is offline leaves what
            // OnBattery said.
            power.mains = true;
        }
    }
    if (auto display = properties(bus, DISPLAY_DEVICE, DEVICE)) {
        const bool present = display->value(QStringLiteral("IsPresent")).toBool();
        // The display device exists even on a computer without batteries, so it must be present
        // and a battery before it counts as the sum.
        if (present && display->value(QStringLiteral("Type")).toUInt() == TYPE_BATTERY)
            power.whole = cell_of(DISPLAY_DEVICE, *display);
        // Taken whether or not whole was set.
        if (display->contains(QStringLiteral("WarningLevel")))
            power.warning = display->value(QStringLiteral("WarningLevel")).toUInt();
    }
    return power;
}

}  // namespace quenlo::platform::battery::upower
