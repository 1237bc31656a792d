// The global shortcut through a stand-in desktop portal on a private bus:
// a session is made, the shortcut bound with the preferred keys once the
// user approves, a press comes as Activated, and dropping the binding
// closes its session; a refusal binds nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QMutex>

#include "platform/global_shortcuts.hpp"
#include "platform/private_bus.hpp"
#include "platform/stand_in.hpp"
#include "platform/wait_for.hpp"
#include "test_support/captured_stderr.hpp"

namespace quenlo::platform::global_shortcuts {
namespace {

using testing::PrivateBus;
using testing::StandIn;
using testing::wait_for;

// Plays the portal's side of the conversation so that Binding can be tested against it from
// session to close. Portal hands its private answer() to a StandIn, which calls it for incoming
// messages; a request is replied to with its path, while its outcome goes out separately through
// respond(). What was asked is kept under a mutex and polled by the tests with wait_for. The bus
// tests start the PrivateBus first, then the Portal, then the Binding, since a binding asks for
// its session without a further call from the test.
const QString PORTAL = QStringLiteral("/org/freedesktop/portal/desktop");

// The portal, answering each request at once with `answer` (0 approved,
// 1 refused by the user) for the binding; `session_answer`, when given,
// replaces its answer to CreateSession (garbage).
class Portal {
  public:
    // The code is a QVariant rather than a uint so that a test can send one of the wrong type,
    // such as the text "0".
    struct Answer {
        QVariant code;
        QVariantMap results;
    };
    // The handler captures this, so the object must stay where it is while it serves; the QMutex
    // member already rules out copying and moving.
    Portal(const PrivateBus& bus, uint bind_answer,
           std::optional<Answer> session_answer = std::nullopt)
        : bind_answer_(bind_answer),
          session_answer_(std::move(session_answer)),
          stand_in_(
              QStringLiteral("org.freedesktop.portal.Desktop"), PORTAL,
              [this](const QDBusMessage& call) { return answer(call); }, bus.address()) {
        // Serving starts only once every member exists, because a call may come at once and
        // answer() locks the mutex and writes the strings.
        stand_in_.start_serving();
    }

    // A press of the shortcut `id` of the session.
    void press(const QString& session, const QString& id) {
        auto signal = QDBusMessage::createSignal(
            PORTAL, QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
            QStringLiteral("Activated"));
        // The argument types make up the signal's signature: object path, text, 64-bit timestamp,
        // options. A plain 0 would go out as a 32-bit int and no longer match it.
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(0)
               << QVariantMap{};
        stand_in_.send(signal);
    }

    // Empty until CreateSession has been handled.
    QString session() {
        QMutexLocker lock(&mutex_);
        return session_;
    }
    // The id and the preferred keys with a space between; empty as long as no shortcut was sent
    // for binding, which the tests use to tell whether the request came.
    QString trigger() {
        QMutexLocker lock(&mutex_);
        return trigger_;
    }
    bool closed() {
        QMutexLocker lock(&mutex_);
        return closed_;
    }

  private:
    // Get and Close are answered directly; the two request methods share the path built from the
    // caller's token. Other members give nothing.
    std::optional<QDBusMessage> answer(const QDBusMessage& call) {
        // The sender's unique name becomes a path element: ":1.42" loses its colon and turns into
        // "1_42".
        QString sender = call.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString member = call.member();
        // Replies 1 whatever property is read, wrapped in a QDBusVariant because Get returns a
        // variant.
        if (member == QLatin1String("Get"))
            return call.createReply(QVariant::fromValue(QDBusVariant(uint(1))));
        if (member == QLatin1String("Close")) {
            QMutexLocker lock(&mutex_);
            // Only closing the stored session counts; a Close on another path sets this back to
            // false.
            closed_ = call.path() == session_;
            return call.createReply();
        }
        // Must stay below Get and Close: Close carries no arguments, so last() would have nothing
        // to return.
        const QVariantMap options = qdbus_cast<QVariantMap>(call.arguments().last());
        // The caller can work out this path from its own name and token, and so listen before it
        // calls. It has to, as respond() runs before the reply naming the path is returned.
        const QString request = PORTAL + QStringLiteral("/request/") + sender + QLatin1Char('/') +
                                options.value(QStringLiteral("handle_token")).toString();
        if (member == QLatin1String("CreateSession")) {
            const QString session =
                PORTAL + QStringLiteral("/session/") + sender + QLatin1Char('/') +
                options.value(QStringLiteral("session_handle_token")).toString();
            {
                // Stored before the response is sent, so a test that sees the binding bound can
                // already read the session.
                QMutexLocker lock(&mutex_);
                session_ = session;
            }
            if (session_answer_)
                respond(request, session_answer_->code, session_answer_->results);
            else
                respond(request, 0u, {{QStringLiteral("session_handle"), session}});
        } else if (member == QLatin1String("BindShortcuts")) {
            // The list of id and options pairs has no registered Qt type, so it arrives as a raw
            // QDBusArgument and is unpacked by hand.
            const QDBusArgument shortcuts = call.arguments().at(1).value<QDBusArgument>();
            shortcuts.beginArray();
            while (!shortcuts.atEnd()) {
                QString id;
                QVariantMap wanted;
                shortcuts.beginStructure();
                shortcuts >> id >> wanted;
                shortcuts.endStructure();
                QMutexLocker lock(&mutex_);
                // For pocket_wish() this gives "pocket CTRL+ALT+space". With several shortcuts the
                // last one would remain.
                trigger_ = id + QLatin1Char(' ') +
                           wanted.value(QStringLiteral("preferred_trigger")).toString();
            }
            shortcuts.endArray();
            respond(request, bind_answer_, {});
        } else {
            return std::nullopt;
        }
        return call.createReply(QVariant::fromValue(QDBusObjectPath(request)));
    }

    void respond(const QString& request, const QVariant& code, const QVariantMap& results) {
        auto signal = QDBusMessage::createSignal(
            request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        // A QVariant is appended with the type it holds, so a code given as text really travels as
        // text.
        signal << code << results;
        stand_in_.send(signal);
    }

    uint bind_answer_;
    std::optional<Answer> session_answer_;
    QMutex mutex_;
    QString session_;
    QString trigger_;
    bool closed_ = false;
    // Declared last, so it is built after the fields its handler uses and destroyed before them.
    StandIn stand_in_;
};

// The second text is the id and the fourth the preferred keys, as Portal records them in
// trigger().
Wish pocket_wish() {
    return {QStringLiteral("quenlo_1_1"), QStringLiteral("pocket"),
            QStringLiteral("Open the pocket"), QStringLiteral("CTRL+ALT+space")};
}

TEST(GlobalShortcutsBus, AnApprovedShortcutRunsOnItsPressesAndClosesItsSession) {
    PrivateBus bus;
    ASSERT_TRUE(bus.connection().isConnected()) << "no private dbus-daemon";
    // Asked before the portal exists, to show that the answer depends on it.
    EXPECT_FALSE(offered(bus.connection()));
    Portal portal(bus, 0);
    EXPECT_TRUE(offered(bus.connection()));

    int presses = 0;
    // Held by pointer so that the test can destroy it while the portal still listens for Close.
    auto binding = std::make_unique<Binding>(bus.connection(), pocket_wish(), [&] { ++presses; });
    ASSERT_TRUE(wait_for([&] { return binding->bound(); }));
    EXPECT_FALSE(binding->refused());
    EXPECT_EQ(portal.trigger(), QStringLiteral("pocket CTRL+ALT+space"));
    const QString session = portal.session();
    portal.press(session, QStringLiteral("pocket"));
    ASSERT_TRUE(wait_for([&] { return presses == 1; }));
    // Another session's press or another shortcut is not ours.
    portal.press(session + QStringLiteral("x"), QStringLiteral("pocket"));
    portal.press(session, QStringLiteral("other"));
    // Messages from one sender arrive in order, so once this press is counted the two foreign ones
    // before it have been delivered and ignored.
    portal.press(session, QStringLiteral("pocket"));
    ASSERT_TRUE(wait_for([&] { return presses == 2; }));
    EXPECT_EQ(presses, 2);

    binding.reset();
    EXPECT_TRUE(wait_for([&] { return portal.closed(); }));
}

TEST(GlobalShortcutsBus, AShortcutTheUserRefusedRunsOnNoPress) {
    PrivateBus bus;
    ASSERT_TRUE(bus.connection().isConnected()) << "no private dbus-daemon";
    Portal portal(bus, 1);
    int presses = 0;
    Binding binding(bus.connection(), pocket_wish(), [&] { ++presses; });
    // Shows only that the request reached the portal, not that its refusal came back, hence the
    // timed loop below.
    ASSERT_TRUE(wait_for([&] { return !portal.trigger().isEmpty(); }));
    portal.press(portal.session(), QStringLiteral("pocket"));
    // The refusal and the press have had time to arrive.
    QElapsedTimer passed;
    passed.start();
    // Events are processed throughout, since a plain sleep would leave the queued signals
    // undelivered.
    while (passed.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(binding.bound());
    EXPECT_TRUE(binding.refused());  // for the settings to say
    EXPECT_EQ(presses, 0);
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Steps on by one character, so overlapping matches count: "aa" is found twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(GlobalShortcutsBus, AnAnswerThatCannotBeReadBindsNothingWithOneLogLine) {
    const QString handle = QStringLiteral("session_handle");
    // The last three carry an approving 0u, so that only the session handle can be at fault.
    const std::pair<const char*, Portal::Answer> cases[] = {
        {"a code as text", {QStringLiteral("0"), {{handle, QStringLiteral("/s")}}}},
        {"no session", {0u, {}}},
        {"a session that is a number", {0u, {{handle, 5}}}},
        {"a session that is no path", {0u, {{handle, QStringLiteral("session")}}}},
    };
    for (const auto& [name, answer] : cases) {
        SCOPED_TRACE(name);
        PrivateBus bus;
        ASSERT_TRUE(bus.connection().isConnected()) << "no private dbus-daemon";
        Portal portal(bus, 0, answer);
        // Captured before the binding is made, so that its first line is not missed.
        test_support::CapturedStderr said;
        Binding binding(bus.connection(), pocket_wish(), [] {});
        ASSERT_TRUE(wait_for([&] { return count(said.text(), "could not be read") == 1; }))
            << said.text();
        EXPECT_FALSE(binding.bound());
        EXPECT_TRUE(binding.refused());
        EXPECT_TRUE(portal.trigger().isEmpty());  // nothing bound with garbage
    }
}

TEST(GlobalShortcutsBus, APortalThatLeavesTakesTheBindingWithOneLogLine) {
    PrivateBus bus;
    ASSERT_TRUE(bus.connection().isConnected()) << "no private dbus-daemon";
    auto portal = std::make_unique<Portal>(bus, 0);
    Binding binding(bus.connection(), pocket_wish(), [] {});
    ASSERT_TRUE(wait_for([&] { return binding.bound(); }));
    // Started after binding, so that only what the portal's leaving causes is counted.
    test_support::CapturedStderr said;
    portal.reset();
    ASSERT_TRUE(wait_for([&] { return count(said.text(), "left the bus") == 1; })) << said.text();
    EXPECT_FALSE(binding.bound());
}

TEST(GlobalShortcutsBus, TheKeysAreOfferedInThePortalsForm) {
    namespace keys = module::pocket::keys;
    // Option becomes ALT and command LOGO, while the key itself stays as written.
    const std::pair<const char*, const char*> cases[] = {
        {"control+option+space", "CTRL+ALT+space"},
        {"control+shift+command+k", "CTRL+SHIFT+LOGO+k"},
        {"option+command+5", "ALT+LOGO+5"},
    };
    for (const auto& [code, trigger] : cases) {
        const auto parsed = keys::Keys::from_code(code);
        ASSERT_TRUE(parsed) << code;
        EXPECT_EQ(trigger_of(*parsed), QString::fromLatin1(trigger));
    }
}

}  // namespace
}  // namespace quenlo::platform::global_shortcuts
