/*
 * Asks desktop services over D-Bus not to go idle or sleep, and records in a Hold what has to be
 * given back. take tries the display part (take_display) and the system part (logind)
 * independently, renew redoes the display part only, and give_back releases whatever is there. The
 * requests go through call, which blocks for up to CALL_LIMIT each, so one operation can last
 * several limits. A Hold releases nothing when it is destroyed, and a copy shares the same cookies
 * and descriptor, so one holder has to pass it to give_back.
 */
#include "platform/inhibit.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>

#include "platform/bus_connection.hpp"

namespace quenlo::platform::inhibit {

namespace {

// The screen saver and the GNOME session manager use one name for both service and interface, and
// uninhibit relies on that; logind's interface has a name of its own.
const QString SCREENSAVER = QStringLiteral("org.freedesktop.ScreenSaver");
const QString SCREENSAVER_PATH = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString GNOME = QStringLiteral("org.gnome.SessionManager");
const QString GNOME_PATH = QStringLiteral("/org/gnome/SessionManager");
const QString LOGIND = QStringLiteral("org.freedesktop.login1");
const QString LOGIND_PATH = QStringLiteral("/org/freedesktop/login1");
const QString LOGIND_MANAGER = QStringLiteral("org.freedesktop.login1.Manager");

// The GNOME session manager's flag for "the session is not idle".
constexpr uint GNOME_IDLE = 8;

[[nodiscard]] std::expected<QDBusMessage, std::string> call(const QDBusConnection& bus,
                                                            const QDBusMessage& message) {
    if (!bus.isConnected())
        return std::unexpected(std::string("no bus"));
    const QDBusMessage reply =
        bus.call(message, QDBus::Block, static_cast<int>(CALL_LIMIT.count()));
    // A call that runs out of time also arrives here, as an error message made by QtDBus, so
    // callers see a timeout like any other refusal.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::unexpected(reply.errorMessage().toStdString());
    return reply;
}

// Whether an error says the service (and what it held for us) is gone.
bool service_gone(const QDBusConnection& bus, const QString& service) {
    // The order matters: interface() is null without a connection, so it is tested before it is
    // used. A lost bus counts as gone as well.
    return !bus.isConnected() || !bus.interface() ||
           !bus.interface()->isServiceRegistered(service).value();
}

// The unique name that owns a service now; empty when none does.
std::string owner_of(const QDBusConnection& bus, const QString& service) {
    if (!bus.isConnected() || !bus.interface())
        return {};
    const QDBusReply<QString> owner = bus.interface()->serviceOwner(service);
    return owner.isValid() ? owner.value().toStdString() : std::string();
}

// A cookie of 0 is a valid result and differs from none, so callers must test the optional and not
// the number.
std::optional<std::uint32_t> cookie_of(const QDBusMessage& reply) {
    if (reply.arguments().isEmpty())
        return std::nullopt;
    bool ok = false;
    const uint cookie = reply.arguments().first().toUInt(&ok);
    if (!ok)
        return std::nullopt;
    return cookie;
}

[[nodiscard]] std::expected<std::uint32_t, std::string> screensaver(const QDBusConnection& bus,
                                                                    const QString& app,
                                                                    const QString& why) {
    auto message = QDBusMessage::createMethodCall(SCREENSAVER, SCREENSAVER_PATH, SCREENSAVER,
                                                  QStringLiteral("Inhibit"));
    message << app << why;
    auto reply = call(bus, message);
    if (!reply)
        return std::unexpected(reply.error());
    if (auto cookie = cookie_of(*reply))
        return *cookie;
    return std::unexpected(std::string("no cookie in the answer"));
}

[[nodiscard]] std::expected<std::uint32_t, std::string> gnome(const QDBusConnection& bus,
                                                              const QString& app,
                                                              const QString& why) {
    auto message =
        QDBusMessage::createMethodCall(GNOME, GNOME_PATH, GNOME, QStringLiteral("Inhibit"));
    // The uint types are part of the call: a plain 0 would be sent as a signed integer, and the
    // method's signature would no longer match.
    message << app << uint(0) << why << GNOME_IDLE;
    auto reply = call(bus, message);
    if (!reply)
        return std::unexpected(reply.error());
    if (auto cookie = cookie_of(*reply))
        return *cookie;
    return std::unexpected(std::string("no cookie in the answer"));
}

// logind has no call to undo this: the inhibitor lasts until the last copy of the descriptor is
// closed, so the caller owns the returned number and must close it.
[[nodiscard]] std::expected<int, std::string> logind(const QDBusConnection& bus, const QString& app,
                                                     const QString& why) {
    auto message = QDBusMessage::createMethodCall(LOGIND, LOGIND_PATH, LOGIND_MANAGER,
                                                  QStringLiteral("Inhibit"));
    message << QStringLiteral("idle:sleep") << app << why << QStringLiteral("block");
    auto reply = call(bus, message);
    if (!reply)
        return std::unexpected(reply.error());
    if (reply->arguments().isEmpty())
        return std::unexpected(std::string("no descriptor in the answer"));
    // An argument of another type gives an invalid descriptor here, which the check below catches.
    // The copy is made close-on-exec because a child process that inherited it would keep the
    // inhibitor alive after this program closed its own.
    const auto fd = qdbus_cast<QDBusUnixFileDescriptor>(reply->arguments().first());
    if (!fd.isValid())
        return std::unexpected(std::string("no descriptor in the answer"));
    // The message's descriptor closes with it: keep a copy of our own.
    const int kept = ::fcntl(fd.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    if (kept < 0)
        return std::unexpected(std::string("the descriptor could not be kept"));
    return kept;
}

[[nodiscard]] std::expected<void, std::string> uninhibit(const QDBusConnection& bus,
                                                         const QString& service,
                                                         const QString& path, const QString& method,
                                                         std::uint32_t cookie) {
    auto message = QDBusMessage::createMethodCall(service, path, service, method);
    message << uint(cookie);
    auto reply = call(bus, message);
    // The service is looked up only after the call failed, so one that leaves the bus during the
    // call also counts as let go.
    if (!reply && !service_gone(bus, service))
        return std::unexpected(reply.error());
    return {};
}

// Takes the display part into `hold`: the screen saver, else the GNOME
// session; gives what each said when neither would.
std::string take_display(Hold& hold, const QDBusConnection& session, const QString& name,
                         const QString& reason) {
    // At most one of the two cookies gets set. Both results stay in scope through the last branch,
    // which is how it can join the two errors.
    if (auto cookie = screensaver(session, name, reason)) {
        hold.screensaver = *cookie;
        // This stays empty when the owner cannot be found out; renew then does not trust the hold
        // and takes it again.
        hold.display_owner = owner_of(session, SCREENSAVER);
        return {};
    } else if (auto gnome_cookie = gnome(session, name, reason)) {
        hold.session = *gnome_cookie;
        hold.display_owner = owner_of(session, GNOME);
        return {};
    } else {
        return "the screen saver: " + cookie.error() + "; the session: " + gnome_cookie.error();
    }
}

}  // namespace

std::expected<Hold, std::string> take(std::string_view app, std::string_view why, Buses buses) {
    const QDBusConnection session = connection(buses.session);
    const QDBusConnection system = connection(buses.system);
    const QString name = QString::fromUtf8(app.data(), static_cast<qsizetype>(app.size()));
    const QString reason = QString::fromUtf8(why.data(), static_cast<qsizetype>(why.size()));
    Hold hold;
    const auto display_error = take_display(hold, session, name, reason);
    auto fd = logind(system, name, reason);
    if (fd)
        hold.logind = *fd;
    // fd.error() may be read only when logind failed. An empty hold guarantees that, since a
    // success always stores a descriptor of 0 or more. When just one part failed its error is
    // dropped, and the caller learns of it from display() and system().
    if (hold.empty())
        return std::unexpected(display_error + "; logind: " + fd.error());
    return hold;
}

std::expected<bool, std::string> renew(Hold& hold, std::string_view app, std::string_view why,
                                       Buses buses) {
    const QDBusConnection session = connection(buses.session);
    // A hold without a display part goes straight on to taking one, so renew can also add what an
    // earlier take did not get.
    if (hold.display()) {
        const QString service = hold.screensaver ? SCREENSAVER : GNOME;
        // The bus does not hand out a unique name twice, so ":1.42" turning into ":1.97" means a
        // new instance that knows nothing of the old cookie. Without the test for empty, a missing
        // owner would equal a missing service and the hold would seem to stand.
        if (!hold.display_owner.empty() && owner_of(session, service) == hold.display_owner)
            return false;
    }
    // The old cookie is forgotten without a call to release it, because a new instance never gave
    // out that number. The logind part is left alone.
    hold.screensaver.reset();
    hold.session.reset();
    hold.display_owner.clear();
    const QString name = QString::fromUtf8(app.data(), static_cast<qsizetype>(app.size()));
    const QString reason = QString::fromUtf8(why.data(), static_cast<qsizetype>(why.size()));
    const auto error = take_display(hold, session, name, reason);
    if (!hold.display())
        return std::unexpected(error);
    return true;
}

std::expected<void, std::string> give_back(Hold& hold, Buses buses) {
    const QDBusConnection session = connection(buses.session);
    // Closing needs no bus, so the system part is released even when the calls below fail. Setting
    // -1 keeps a second give_back from closing a number that may by then belong to another file.
    if (hold.logind >= 0) {
        ::close(hold.logind);
        hold.logind = -1;
    }
    std::string error;
    if (hold.screensaver) {
        // D-Bus method names are case-sensitive, and the two services spell this one differently.
        auto done = uninhibit(session, SCREENSAVER, SCREENSAVER_PATH, QStringLiteral("UnInhibit"),
                              *hold.screensaver);
        // The cookie is cleared only on success, so after an error the same hold can be passed in
        // again and just the remaining part is retried.
        if (done)
            hold.screensaver.reset();
        else
            error = "the screen saver: " + done.error();
    }
    if (hold.session) {
        auto done =
            uninhibit(session, GNOME, GNOME_PATH, QStringLiteral("Uninhibit"), *hold.session);
        if (done)
            hold.session.reset();
        else
            error += (error.empty() ? "" : "; ") + ("the session: " + done.error());
    }
    if (!error.empty())
        return std::unexpected(error);
    return {};
}

}  // namespace quenlo::platform::inhibit
