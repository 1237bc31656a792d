// Keeping awake against a stand-in screen saver, GNOME session and logind on
// the session bus (the test hands the session bus in place of the system bus).
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QDBusUnixFileDescriptor>
#include <QElapsedTimer>
#include <atomic>

#include "platform/idle.hpp"
#include "platform/inhibit.hpp"
#include "platform/inhibit_watch.hpp"
#include "platform/stand_in.hpp"
#include "platform/wait_for.hpp"

namespace quenlo::platform::inhibit {
namespace {

using testing::StandIn;

const QString SCREENSAVER = QStringLiteral("org.freedesktop.ScreenSaver");
const QString GNOME = QStringLiteral("org.gnome.SessionManager");
const QString LOGIND = QStringLiteral("org.freedesktop.login1");

QDBusMessage refuse(const QDBusMessage& call) {
    return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                 QStringLiteral("not now"));
}

// Whether nobody holds the read end of the pipe any more, within 2 s.
bool closed(int write_end) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 2000) {
        pollfd p{write_end, POLLOUT, 0};
        if (::poll(&p, 1, 20) > 0 && (p.revents & POLLERR) != 0)
            return true;
    }
    return false;
}

// One test, so that no other stand-ins are on the bus meanwhile.
TEST(InhibitBus, HoldsThroughTheDesktopAndLetsGo) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    if (!StandIn::free(SCREENSAVER) || !StandIn::free(GNOME) || !StandIn::free(LOGIND))
        GTEST_SKIP() << "this bus has a real screen saver, session or logind";
    const Buses buses{Bus::Session, Bus::Session};

    // Nothing answers: refused, with what each part said.
    const auto refused = take("Quenlo", "testing", buses);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("logind"), std::string::npos);

    std::atomic<int> inhibits = 0;
    std::atomic<bool> refuse_release = false;
    std::atomic<uint> released = 0;
    StandIn screensaver(SCREENSAVER, QStringLiteral("/org/freedesktop/ScreenSaver"),
                        [&](const QDBusMessage& call) -> std::optional<QDBusMessage> {
                            if (call.member() == QStringLiteral("Inhibit")) {
                                ++inhibits;
                                return call.createReply(QVariant::fromValue(uint(41)));
                            }
                            if (call.member() == QStringLiteral("UnInhibit")) {
                                if (refuse_release)
                                    return refuse(call);
                                released = call.arguments().value(0).toUInt();
                                return call.createReply();
                            }
                            return std::nullopt;
                        });
    int pipe_ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(pipe_ends), 0);
    // Makes its own copy of the read end.
    std::optional<QDBusUnixFileDescriptor> passed(QDBusUnixFileDescriptor{pipe_ends[0]});
    ::close(pipe_ends[0]);
    StandIn logind(LOGIND, QStringLiteral("/org/freedesktop/login1"),
                   [&](const QDBusMessage& call) -> std::optional<QDBusMessage> {
                       if (call.member() == QStringLiteral("Inhibit") &&
                           call.arguments().value(0).toString() == QStringLiteral("idle:sleep")) {
                           return call.createReply(QVariant::fromValue(*passed));
                       }
                       if (call.member() == QStringLiteral("Get"))
                           return call.createReply(QVariant::fromValue(QDBusVariant(true)));
                       return std::nullopt;
                   });
    screensaver.start_serving();
    logind.start_serving();

    auto hold = take("Quenlo", "testing", buses);
    ASSERT_TRUE(hold) << hold.error();
    EXPECT_EQ(hold->screensaver, 41u);
    EXPECT_FALSE(hold->session);
    EXPECT_GE(hold->logind, 0);
    EXPECT_EQ(inhibits, 1);
    passed.reset();  // from now on only the hold keeps the read end open

    // A screen saver that will not let go keeps its part of the hold.
    refuse_release = true;
    auto stuck = give_back(*hold, buses);
    ASSERT_FALSE(stuck);
    EXPECT_NE(stuck.error().find("not now"), std::string::npos);
    EXPECT_EQ(hold->screensaver, 41u);
    EXPECT_EQ(hold->logind, -1);  // logind's part went with its descriptor
    EXPECT_TRUE(closed(pipe_ends[1]));

    refuse_release = false;
    ASSERT_TRUE(give_back(*hold, buses));
    EXPECT_EQ(released, 41u);
    EXPECT_TRUE(hold->empty());
    ::close(pipe_ends[1]);

    // logind's lock hint of the session.
    EXPECT_EQ(idle::session_locked(Bus::Session), true);
}

TEST(InhibitBus, FallsBackOnTheGnomeSessionAndForgetsAGoneService) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!StandIn::free(SCREENSAVER) || !StandIn::free(GNOME) || !StandIn::free(LOGIND))
        GTEST_SKIP() << "this bus has a real screen saver, session or logind";
    const Buses buses{Bus::Session, Bus::Session};
    std::optional<Hold> hold;
    {
        StandIn gnome(GNOME, QStringLiteral("/org/gnome/SessionManager"),
                      [&](const QDBusMessage& call) -> std::optional<QDBusMessage> {
                          if (call.member() == QStringLiteral("Inhibit") &&
                              call.arguments().value(3).toUInt() == 8u)
                              return call.createReply(QVariant::fromValue(uint(7)));
                          return std::nullopt;
                      });
        gnome.start_serving();
        auto taken = take("Quenlo", "testing", buses);
        ASSERT_TRUE(taken) << taken.error();
        EXPECT_EQ(taken->session, 7u);
        EXPECT_EQ(taken->logind, -1);
        hold = *taken;
    }
    // The session manager is gone, and its inhibitors with it: the hold is let go.
    EXPECT_TRUE(give_back(*hold, buses));
    EXPECT_TRUE(hold->empty());
    EXPECT_EQ(idle::session_locked(Bus::Session), std::nullopt);
}

// A screen saver that gives the cookie `cookie` and counts its inhibitions.
StandIn::Handler screen_saver(uint cookie, std::atomic<int>& inhibits) {
    return [cookie, &inhibits](const QDBusMessage& call) -> std::optional<QDBusMessage> {
        if (call.member() == QStringLiteral("Inhibit")) {
            ++inhibits;
            return call.createReply(QVariant::fromValue(cookie));
        }
        if (call.member() == QStringLiteral("UnInhibit"))
            return call.createReply();
        return std::nullopt;
    };
}

TEST(InhibitBus, ARestartedScreenSaverIsFollowedAndAskedAgain) {
    if (!StandIn::free(SCREENSAVER) || !StandIn::free(GNOME) || !StandIn::free(LOGIND))
        GTEST_SKIP() << "this bus has a real screen saver, session or logind";
    const Buses buses{Bus::Session, Bus::Session};
    std::atomic<int> changes = 0;
    DisplayWatch watch([&] { ++changes; });
    const auto changed_to = [&](int count) {
        return testing::wait_for([&] { return changes >= count; });
    };
    std::atomic<int> first_inhibits = 0;
    std::optional<Hold> hold;
    {
        StandIn first(SCREENSAVER, QStringLiteral("/org/freedesktop/ScreenSaver"),
                      screen_saver(41, first_inhibits));
        first.start_serving();
        ASSERT_TRUE(changed_to(1));
        auto taken = take("Quenlo", "testing", buses);
        ASSERT_TRUE(taken) << taken.error();
        EXPECT_TRUE(taken->display());
        EXPECT_FALSE(taken->system());  // no logind here
        hold = *taken;
        // The same service still holds it.
        EXPECT_EQ(renew(*hold, "Quenlo", "testing", buses), false);
        EXPECT_EQ(first_inhibits, 1);
    }
    // Gone, and what it held with it.
    ASSERT_TRUE(changed_to(2));
    EXPECT_FALSE(renew(*hold, "Quenlo", "testing", buses));
    EXPECT_FALSE(hold->display());
    std::atomic<int> second_inhibits = 0;
    StandIn second(SCREENSAVER, QStringLiteral("/org/freedesktop/ScreenSaver"),
                   screen_saver(42, second_inhibits));
    second.start_serving();
    ASSERT_TRUE(changed_to(3));
    EXPECT_EQ(renew(*hold, "Quenlo", "testing", buses), true);
    EXPECT_EQ(hold->screensaver, 42u);
    EXPECT_EQ(second_inhibits, 1);
    EXPECT_TRUE(give_back(*hold, buses));
}

}  // namespace
}  // namespace quenlo::platform::inhibit
