/*
 * Tells whether the power profiles daemon has the machine in its power-saving profile. `low_power`
 * asks once and waits for the answer, while `ProfileWatch` subscribes, asks without waiting and
 * then follows the signals. Both read a profile through `low_power_of`. In the watch, signals and
 * answers meet in `take`, which counts the known profiles in `taken_`, so that `answered` can drop
 * a reply that a newer value has overtaken.
 */
#include "platform/power.hpp"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <array>

#include "base/log.hpp"
#include "platform/bus_property.hpp"

namespace quenlo::platform::power {
namespace {

struct Name {
    const char* service;
    const char* path;
};
// The index in this array is also the bit of the name in `present_`: the first name is bit value
// 1, the second 2. The casts to std::uint8_t leave room for eight names. Each service name also
// serves as the name of its interface.
constexpr std::array<Name, 2> NAMES{{
    {"net.hadess.PowerProfiles", "/net/hadess/PowerProfiles"},
    {"org.freedesktop.UPower.PowerProfiles", "/org/freedesktop/UPower/PowerProfiles"},
}};

const QString PROPERTIES = QStringLiteral("org.freedesktop.DBus.Properties");
const QString PROFILE = QStringLiteral("ActiveProfile");

// The daemon answers at once when it runs; a missing one fails at once.
constexpr int ASK_LIMIT_MS = 500;
// An answer not waited for may come late; later than this it is given up.
constexpr int ASYNC_LIMIT_MS = 10'000;

// The index of a name of the daemon; none for another service.
std::optional<std::size_t> name_of(const QString& service) {
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        if (service == QLatin1String(NAMES[i].service))
            return i;
    }
    return std::nullopt;
}

}  // namespace

bool saves_power(std::string_view profile) {
    return profile == "power-saver";
}

// None means unknown, which is not the same as false: a value that is no string, or a profile not
// listed here, must not pass for normal power.
std::optional<bool> low_power_of(const QVariant& profile) {
    if (profile.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = profile.toString();
    if (saves_power(text.toStdString()))
        return true;
    if (text == QLatin1String("balanced") || text == QLatin1String("performance"))
        return false;
    return std::nullopt;
}

std::optional<bool> low_power(const QDBusConnection& bus) {
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    for (const Name& name : NAMES) {
        const QString service = QString::fromLatin1(name.service);
        const std::optional<QVariant> value = read_property(
            bus, {service, QString::fromLatin1(name.path), service, PROFILE}, ASK_LIMIT_MS);
        // A name that gives no answer, or an unknown profile, does not end the search; the next
        // name is tried.
        if (const std::optional<bool> low = value ? low_power_of(*value) : std::nullopt) {
            return low;
        }
    }
    return std::nullopt;
}

ProfileWatch::ProfileWatch(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    QStringList services;
    for (const Name& name : NAMES) {
        const QString service = QString::fromLatin1(name.service);
        services << service;
        // Subscribed before the first `ask` below, so a change made while that question is under
        // way is still heard.
        bus_.connect(service, QString::fromLatin1(name.path), PROPERTIES,
                     QStringLiteral("PropertiesChanged"), this,
                     SLOT(properties_changed(QString, QVariantMap, QStringList)));
    }
    auto* watcher = new QDBusServiceWatcher(this);
    watcher->setConnection(bus_);
    // Owner changes cover both arrival and departure, so a daemon that starts later is asked
    // through `registered`.
    watcher->setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    watcher->setWatchedServices(services);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &ProfileWatch::registered);
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, &ProfileWatch::unregistered);
    for (const QString& service : services)
        ask(service);
}

void ProfileWatch::ask(const QString& service) {
    const std::optional<std::size_t> name = name_of(service);
    if (!name || !bus_.isConnected())
        return;
    auto call = QDBusMessage::createMethodCall(service, QString::fromLatin1(NAMES[*name].path),
                                               PROPERTIES, QStringLiteral("Get"));
    call << service << PROFILE;
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call, ASYNC_LIMIT_MS), this);
    // Remembers how many profiles were taken when the question went out. If `taken_` is 3 now and
    // a signal makes it 4 before the reply comes, 3 no longer matches 4 and the older value is
    // dropped.
    const std::uint64_t asked = taken_;
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, name = *name, asked](QDBusPendingCallWatcher* done) {
                answered(done, name, asked);
            });
}

void ProfileWatch::answered(QDBusPendingCallWatcher* call, std::size_t name, std::uint64_t asked) {
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    if (reply.isError())
        return;  // not on the bus under this name: nothing known from it
    // Marked even when the value itself comes too late, since any proper reply shows that the
    // daemon is there under this name.
    present_ |= static_cast<std::uint8_t>(1u << name);
    if (asked == taken_)
        take(reply.value().variant());
}

void ProfileWatch::take(const QVariant& profile) {
    const std::optional<bool> low = low_power_of(profile);
    if (!low) {
        log::warn(
            "power profiles: the daemon told a profile this program does not know; "
            "low-power mode stays as last told");
        return;
    }
    // Counted before the comparison, so a signal that repeats the known mode still outdates the
    // questions asked earlier. An unknown profile returned above and is not counted, so a pending
    // answer may still be used.
    ++taken_;
    // Moving from "balanced" to "performance" leaves the mode false, so `changed` is not emitted.
    if (low_ == low)
        return;
    low_ = low;
    emit changed();
}

void ProfileWatch::properties_changed(const QString& interface, const QVariantMap& changed,
                                      const QStringList& invalidated) {
    // The signal names an interface, not a service; the lookup works because the daemon uses the
    // same string for both.
    if (!name_of(interface))
        return;
    if (const auto it = changed.find(PROFILE); it != changed.end()) {
        take(*it);
    } else if (invalidated.contains(PROFILE)) {
        // An invalidated property comes without its new value, so it has to be asked for.
        ask(interface);
    }
}

void ProfileWatch::registered(const QString& service) {
    ask(service);
}

void ProfileWatch::unregistered(const QString& service) {
    const std::optional<std::size_t> name = name_of(service);
    // A name that never answered was not counted as present, so its leaving is no news.
    if (!name || (present_ & (1u << *name)) == 0)
        return;
    // With both names present the value is 3: losing the first leaves 2 and logs nothing, losing
    // the second leaves 0 and warns.
    present_ &= static_cast<std::uint8_t>(~(1u << *name));
    // A daemon holding both names leaves once.
    if (present_ == 0)
        log::warn("power profiles: the daemon left the bus; low-power mode stays as last told");
}

}  // namespace quenlo::platform::power
