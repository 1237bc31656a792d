/*
 * Binds one shortcut through a chain of asynchronous portal requests. The constructor asks for a
 * session, answered() takes the session's path from the first Response and calls bind(), and the
 * second Response sets bound_; from then on activated() runs the action. waiting_ holds the path
 * of the request still unanswered, and session_ tells answered() which of the two answers it has.
 * Only one request is under way at a time, so one slot and one waiting_ serve both.
 */
#include "platform/global_shortcuts.hpp"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <utility>

#include "base/log.hpp"

namespace quenlo::platform::global_shortcuts {

// One shortcut as the portal takes it: its id and its options.
struct Shortcut {
    QString id;
    QVariantMap options;
};

// Writes the D-Bus structure (sa{sv}). The order of the fields is their order on the wire, so it
// must match the reading operator below.
QDBusArgument& operator<<(QDBusArgument& out, const Shortcut& shortcut) {
    out.beginStructure();
    out << shortcut.id << shortcut.options;
    out.endStructure();
    return out;
}

// Qt's own signature for reading a type off the bus.
const QDBusArgument& operator>>(const QDBusArgument& in, Shortcut& shortcut) {
    in.beginStructure();
    in >> shortcut.id >> shortcut.options;
    in.endStructure();
    return in;  // NOLINT(bugprone-return-const-ref-from-parameter)
}

}  // namespace quenlo::platform::global_shortcuts

// This macro has to stand outside every namespace, so the namespace is closed before it and opened
// again after it.
Q_DECLARE_METATYPE(quenlo::platform::global_shortcuts::Shortcut)

namespace quenlo::platform::global_shortcuts {

namespace {

const QString SERVICE = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PATH = QStringLiteral("/org/freedesktop/portal/desktop");
const QString INTERFACE = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString REQUEST = QStringLiteral("org.freedesktop.portal.Request");

void register_types() {
    // A static's initialiser runs once, however many bindings are made. Without the registration
    // Qt could not write the list of shortcuts into a message.
    static const bool done = [] {
        qDBusRegisterMetaType<Shortcut>();
        qDBusRegisterMetaType<QList<Shortcut>>();
        return true;
    }();
    (void)done;
}

// The object path the portal gives a request of ours made with `token`,
// known before the call so that its answer cannot come unheard.
QString request_path(const QDBusConnection& bus, const QString& token) {
    // A unique name such as ":1.42" loses its colon and has its dots replaced, giving "1_42"; with
    // the token "abc_bind" the path ends in "/request/1_42/abc_bind".
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return PATH + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

}  // namespace

QString trigger_of(const module::pocket::keys::Keys& keys) {
    std::string out;
    if (keys.control)
        out += "CTRL+";
    if (keys.option)
        out += "ALT+";
    if (keys.shift)
        out += "SHIFT+";
    if (keys.super)
        out += "LOGO+";
    return QString::fromStdString(out + keys.key.code());
}

bool offered(const QDBusConnection& bus) {
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        SERVICE, PATH, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << INTERFACE << QStringLiteral("version");
    // Only the success of the read counts, not the version's value. An error reply, or no reply
    // within 500 ms, is taken as not offered.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
}

Binding::Binding(QDBusConnection bus, Wish wish, std::function<void()> action)
    : bus_(std::move(bus)), wish_(std::move(wish)), action_(std::move(action)) {
    register_types();
    // Connected before any session exists, so no press after the binding is missed; activated()
    // ignores signals until bound_ is set.
    bus_.connect(SERVICE, PATH, INTERFACE, QStringLiteral("Activated"), this,
                 SLOT(activated(QDBusMessage)));
    auto* portal =
        new QDBusServiceWatcher(SERVICE, bus_, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(portal, &QDBusServiceWatcher::serviceUnregistered, this, &Binding::portal_left);
    // The suffix keeps the two request paths apart: the token "abc" gives "abc_session" here and
    // "abc_bind" in bind(), while the session itself uses the bare "abc".
    const QString token = wish_.token + QStringLiteral("_session");
    ask(QStringLiteral("CreateSession"),
        {QVariantMap{{QStringLiteral("handle_token"), token},
                     {QStringLiteral("session_handle_token"), wish_.token}}},
        token);
}

Binding::~Binding() {
    bus_.disconnect(SERVICE, PATH, INTERFACE, QStringLiteral("Activated"), this,
                    SLOT(activated(QDBusMessage)));
    if (!waiting_.isEmpty())
        bus_.disconnect(SERVICE, waiting_, REQUEST, QStringLiteral("Response"), this,
                        SLOT(answered(QDBusMessage)));
    // A session's path is known from the first good answer until the portal leaves. Close is sent
    // without waiting, so the destructor does not block on the portal.
    if (!session_.isEmpty()) {
        bus_.asyncCall(QDBusMessage::createMethodCall(
            SERVICE, session_, QStringLiteral("org.freedesktop.portal.Session"),
            QStringLiteral("Close")));
    }
}

void Binding::ask(const QString& method, const QList<QVariant>& arguments, const QString& token) {
    // This overwrites the previous path, so an earlier request must already be disconnected;
    // answered() sees to that before it calls bind().
    waiting_ = request_path(bus_, token);
    bus_.connect(SERVICE, waiting_, REQUEST, QStringLiteral("Response"), this,
                 SLOT(answered(QDBusMessage)));
    QDBusMessage call = QDBusMessage::createMethodCall(SERVICE, PATH, INTERFACE, method);
    call.setArguments(arguments);
    // Not waited for: the portal's answer comes as the request's Response.
    bus_.asyncCall(call);
}

namespace {

// The session's path in the answer to CreateSession: an object path, or a
// text that is one (older portals); empty for anything else.
QString session_of(const QVariantMap& results) {
    // A missing key gives an invalid QVariant, which fails both tests below and ends in the empty
    // result.
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    if (handle.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return handle.value<QDBusObjectPath>().path();
    // QDBusObjectPath checks the text and clears it when it is not a valid path, so a malformed
    // one also comes out empty.
    if (handle.typeId() == QMetaType::QString && handle.toString().startsWith(QLatin1Char('/')))
        return QDBusObjectPath(handle.toString()).path();
    return {};
}

void unreadable() {
    log::warn("the desktop portal's answer could not be read; the global shortcut is not bound");
}

}  // namespace

void Binding::answered(const QDBusMessage& response) {
    // A request answers once. The disconnect needs the path in waiting_, so it comes before the
    // clear, and both come before bind() sets a new path.
    bus_.disconnect(SERVICE, waiting_, REQUEST, QStringLiteral("Response"), this,
                    SLOT(answered(QDBusMessage)));
    waiting_.clear();
    const QList<QVariant> args = response.arguments();
    if (args.size() < 2 || args[0].typeId() != QMetaType::UInt) {
        unreadable();
        refused_ = true;
        return;
    }
    // Zero is success in either answer; the portal uses other codes when the user cancelled or the
    // request ended some other way.
    if (args[0].toUInt() != 0) {
        log::warn(
            "the desktop portal did not bind the global shortcut (the user may have said no)");
        refused_ = true;
        return;
    }
    // A session already known means that this is the answer to BindShortcuts.
    if (!session_.isEmpty()) {
        bound_ = true;
        return;
    }
    session_ = session_of(qdbus_cast<QVariantMap>(args[1]));
    if (session_.isEmpty()) {
        unreadable();
        refused_ = true;
        return;
    }
    bind();
}

void Binding::portal_left() {
    // Nothing is held after a refused first request or an earlier departure, so there is no loss
    // to report.
    if (session_.isEmpty() && waiting_.isEmpty())
        return;
    // Its sessions went with it; binding again would ask the user again.
    log::warn("the desktop portal left the bus; the global shortcut works again after a restart");
    // refused_ is left as it was, so after a departure bound() and refused() can both be false.
    bound_ = false;
    session_.clear();
    if (!waiting_.isEmpty())
        bus_.disconnect(SERVICE, waiting_, REQUEST, QStringLiteral("Response"), this,
                        SLOT(answered(QDBusMessage)));
    waiting_.clear();
}

void Binding::bind() {
    const QList<Shortcut> shortcuts{{wish_.id,
                                     {{QStringLiteral("description"), wish_.description},
                                      {QStringLiteral("preferred_trigger"), wish_.trigger}}}};
    const QString token = wish_.token + QStringLiteral("_bind");
    // The arguments follow the portal's order: session, shortcuts, parent window, options.
    ask(QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts), QString(),
         QVariantMap{{QStringLiteral("handle_token"), token}}},
        token);
}

void Binding::activated(const QDBusMessage& signal) {
    const QList<QVariant> args = signal.arguments();
    if (!bound_ || args.size() < 2)
        return;
    // The signal comes from a path that all bindings share, so another binding's press can arrive
    // here too; session and id together pick out this one. An empty action_ is checked because
    // calling it would throw.
    if (args[0].value<QDBusObjectPath>().path() == session_ && args[1].toString() == wish_.id &&
        action_)
        action_();
}

}  // namespace quenlo::platform::global_shortcuts
