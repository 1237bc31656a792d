/*
 * Keeps the latest connectivity told by NetworkManager in a shared atomic, which `Follow` writes
 * and others can load without a bus call. Values arrive by a blocking read or by a change signal,
 * and both pass through `from_variant` before they are stored. A service that is gone or silent
 * stores Unknown, whereas a value that cannot be understood leaves the stored one alone.
 */
#include "base/log.hpp"
#include "platform/bus_property.hpp"
#include "platform/connectivity_bus.hpp"

namespace quenlo::platform::connectivity {
namespace {

// Serves as both the bus name and the interface name, which are spelled the same here.
const QString SERVICE = QStringLiteral("org.freedesktop.NetworkManager");
const QString PATH = QStringLiteral("/org/freedesktop/NetworkManager");
const QString PROPERTY = QStringLiteral("Connectivity");

// NetworkManager answers at once when it runs; a missing one fails at once.
constexpr int ASK_LIMIT_MS = 500;

}  // namespace

// The cast relies on Full being the highest enumerator; any larger code gives none.
std::optional<Connectivity> from_code(std::uint32_t code) {
    if (code > static_cast<std::uint32_t>(Connectivity::Full)) {
        return std::nullopt;
    }
    return static_cast<Connectivity>(code);
}

namespace {

// The type is checked first because `toUInt` would also convert other types, such as the string
// "4".
std::optional<Connectivity> from_variant(const QVariant& value) {
    if (value.typeId() != QMetaType::UInt && value.typeId() != QMetaType::Int) {
        return std::nullopt;
    }
    bool ok = false;
    const uint code = value.toUInt(&ok);
    return ok ? from_code(code) : std::nullopt;
}

}  // namespace

std::optional<Connectivity> read(const QDBusConnection& bus) {
    const std::optional<QVariant> value =
        read_property(bus, {SERVICE, PATH, SERVICE, PROPERTY}, ASK_LIMIT_MS);
    return value ? from_variant(*value) : std::nullopt;
}

// Both signals are connected before the first `ask`, so a change that falls between the read and
// the subscription is not missed. The slots are matched by their text, so their signatures must
// stay in step with the declarations.
Follow::Follow(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {
    bus_.connect(SERVICE, PATH, QStringLiteral("org.freedesktop.DBus.Properties"),
                 QStringLiteral("PropertiesChanged"), this,
                 SLOT(properties_changed(QString, QVariantMap, QStringList)));
    bus_.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                 QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                 SLOT(owner_changed(QString, QString, QString)));
    ask();
}

void Follow::ask() {
    const std::optional<QVariant> value =
        read_property(bus_, {SERVICE, PATH, SERVICE, PROPERTY}, ASK_LIMIT_MS);
    if (!value) {
        shared_->store(Connectivity::Unknown, std::memory_order_relaxed);
    } else if (const auto verdict = from_variant(*value)) {
        shared_->store(*verdict, std::memory_order_relaxed);
    } else {
        refused();
    }
}

void Follow::refused() {
    log::warn("network: NetworkManager told a connectivity it should not; the last one stands");
}

void Follow::properties_changed(const QString& interface, const QVariantMap& changed,
                                const QStringList& invalidated) {
    // The signal covers every interface of the object, so changes to the others are dropped here.
    if (interface != SERVICE) {
        return;
    }
    if (const auto it = changed.find(PROPERTY); it != changed.end()) {
        // A value it cannot read leaves the last good one.
        if (const auto verdict = from_variant(*it)) {
            shared_->store(*verdict, std::memory_order_relaxed);
        } else {
            refused();
        }
    } else if (invalidated.contains(PROPERTY)) {
        // An invalidated property is named without its new value, so it has to be read again.
        ask();
    }
}

void Follow::owner_changed(const QString& name, const QString& before, const QString& after) {
    if (name != SERVICE) {
        return;
    }
    // An empty new owner means the name was given up. Any other change, a first start or a direct
    // handover, asks the new owner, since the stored value came from the one before.
    if (after.isEmpty()) {
        if (!before.isEmpty())
            log::warn("network: NetworkManager left the bus; the routes tell until it is back");
        shared_->store(Connectivity::Unknown, std::memory_order_relaxed);
    } else {
        ask();
    }
}

}  // namespace quenlo::platform::connectivity
