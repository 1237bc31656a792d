/*
 * Asks three D-Bus services what they hold and unpacks their replies into plain values. Each
 * public function checks its connection, goes through call() for the blocking request and reads
 * the first argument of the reply. An empty optional means that the service could not be asked or
 * read, while an empty list means that it answered and holds nothing.
 */
#include "platform/holds.hpp"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>

#include "platform/bus_connection.hpp"

namespace quenlo::platform::holds {

namespace {

const QString LOGIND = QStringLiteral("org.freedesktop.login1");
const QString LOGIND_PATH = QStringLiteral("/org/freedesktop/login1");
const QString LOGIND_MANAGER = QStringLiteral("org.freedesktop.login1.Manager");
const QString GNOME = QStringLiteral("org.gnome.SessionManager");
const QString GNOME_PATH = QStringLiteral("/org/gnome/SessionManager");
const QString GNOME_INHIBITOR = QStringLiteral("org.gnome.SessionManager.Inhibitor");
const QString GAMEMODE = QStringLiteral("com.feralinteractive.GameMode");
const QString GAMEMODE_PATH = QStringLiteral("/com/feralinteractive/GameMode");

// The session manager's flag for an inhibitor of idling.
constexpr std::uint32_t GNOME_IDLE = 8;

// Asks the bus itself who owns the name, because a method call to an activatable service that is
// not running could make the bus start it.
bool running(const QDBusConnection& bus, const QString& service) {
    auto* names = bus.interface();
    if (names == nullptr)
        return false;
    const auto answer = names->isServiceRegistered(service);
    return answer.isValid() && answer.value();
}

std::optional<QDBusMessage> call(const QDBusConnection& bus, const QString& service,
                                 const QString& path, const QString& interface,
                                 const QString& method) {
    const auto message = QDBusMessage::createMethodCall(service, path, interface, method);
    QDBusMessage reply = bus.call(message, QDBus::Block, static_cast<int>(CALL_LIMIT.count()));
    // A reply without arguments counts as a failure too, so callers may take arguments().first()
    // without a check.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply;
}

}  // namespace

std::optional<std::vector<Inhibitor>> logind(Bus which) {
    const QDBusConnection bus = connection(which);
    if (!bus.isConnected())
        return std::nullopt;
    const auto reply = call(bus, LOGIND, LOGIND_PATH, LOGIND_MANAGER, "ListInhibitors");
    // Qt leaves an array of structures unread inside a QDBusArgument; a simple value in its place
    // would not convert.
    if (!reply || !reply->arguments().first().canConvert<QDBusArgument>())
        return std::nullopt;
    std::vector<Inhibitor> out;
    const auto list = reply->arguments().first().value<QDBusArgument>();
    // Four texts and two unsigned numbers in each structure. The reads below rely on exactly this
    // order, so any other shape is turned away before they start.
    if (list.currentSignature() != QStringLiteral("a(ssssuu)"))
        return std::nullopt;
    list.beginArray();
    while (!list.atEnd()) {
        QString what, who, why, mode;
        std::uint32_t uid = 0, pid = 0;
        list.beginStructure();
        list >> what >> who >> why >> mode >> uid >> pid;
        list.endStructure();
        Inhibitor inhibitor;
        // `what` is a list joined by colons: "sleep:idle" splits into "sleep" and "idle" and
        // matches. Comparing whole parts keeps a longer word that merely contains "idle" from
        // matching.
        inhibitor.idle = what.split(QLatin1Char(':')).contains(QStringLiteral("idle"));
        inhibitor.blocks = mode == QStringLiteral("block");
        // A pid of 0, or one too large for an int, leaves the field unset; the inhibitor is still
        // listed.
        if (pid > 0 && pid <= 0x7fffffffu)
            inhibitor.pid = static_cast<int>(pid);
        out.push_back(std::move(inhibitor));
    }
    list.endArray();
    return out;
}

std::optional<std::vector<Inhibitor>> session(Bus which) {
    const QDBusConnection bus = connection(which);
    if (!bus.isConnected() || !running(bus, GNOME))
        return std::nullopt;
    const auto reply = call(bus, GNOME, GNOME_PATH, GNOME, "GetInhibitors");
    if (!reply)
        return std::nullopt;
    std::vector<Inhibitor> out;
    const auto paths = qdbus_cast<QList<QDBusObjectPath>>(reply->arguments().first());
    // Each inhibitor takes up to three calls, each with its own CALL_LIMIT, so ten of them can
    // mean thirty calls after the first.
    for (const QDBusObjectPath& path : paths) {
        const auto flags = call(bus, GNOME, path.path(), GNOME_INHIBITOR, "GetFlags");
        // An inhibitor may be released between the listing and this question, so a failure drops
        // that one and not the whole list.
        if (!flags)
            continue;
        Inhibitor inhibitor;
        // Flags are bits: 12 is 8 + 4 and has the idle bit, 4 alone does not.
        inhibitor.idle = (flags->arguments().first().toUInt() & GNOME_IDLE) != 0;
        // Only idle inhibitors are returned here, unlike logind(), which lists the others too with
        // idle unset.
        if (!inhibitor.idle)
            continue;
        if (const auto app = call(bus, GNOME, path.path(), GNOME_INHIBITOR, "GetAppId"))
            inhibitor.app = app->arguments().first().toString().toStdString();
        // The app id and the window are extras: if either call fails, the inhibitor is kept
        // without it. A window of 0 means none.
        if (const auto window = call(bus, GNOME, path.path(), GNOME_INHIBITOR, "GetToplevelXid");
            window && window->arguments().first().toUInt() != 0)
            inhibitor.window = window->arguments().first().toUInt();
        out.push_back(std::move(inhibitor));
    }
    return out;
}

std::optional<std::vector<int>> gamemode(Bus which) {
    const QDBusConnection bus = connection(which);
    if (!bus.isConnected() || !running(bus, GAMEMODE))
        return std::nullopt;
    const auto reply = call(bus, GAMEMODE, GAMEMODE_PATH, GAMEMODE, "ListGames");
    if (!reply || !reply->arguments().first().canConvert<QDBusArgument>())
        return std::nullopt;
    const auto list = reply->arguments().first().value<QDBusArgument>();
    if (list.currentSignature() != QStringLiteral("a(io)"))
        return std::nullopt;
    std::vector<int> out;
    list.beginArray();
    while (!list.atEnd()) {
        int pid = 0;
        QDBusObjectPath path;
        list.beginStructure();
        // The path is not used, but it is read to take the structure's fields in their order.
        list >> pid >> path;
        list.endStructure();
        if (pid > 0)
            out.push_back(pid);
    }
    list.endArray();
    return out;
}

}  // namespace quenlo::platform::holds
