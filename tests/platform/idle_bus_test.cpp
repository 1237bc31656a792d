// The idle time of a Wayland session from its own services, stand-ins on a
// private bus: GNOME's Mutter idle monitor (milliseconds), else the screen
// saver service (seconds); an answer that is no count counts as none.
#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusVariant>
#include <QSemaphore>
#include <atomic>

#include "platform/idle.hpp"
#include "platform/private_bus.hpp"
#include "platform/stand_in.hpp"
#include "test_support/captured_stderr.hpp"

namespace quenlo::platform::idle {
namespace {

using testing::PrivateBus;
using testing::StandIn;

// A service answering one method with `answer` (none: refusing it).
std::unique_ptr<StandIn> serving(const PrivateBus& bus, const char* service, const char* path,
                                 const char* method, std::optional<QVariant> answer) {
    // The handler copies the method and answer, because it goes on being called after this
    // function has returned.
    auto stand_in = std::make_unique<StandIn>(
        QString::fromLatin1(service), QString::fromLatin1(path),
        [method, answer](const QDBusMessage& call) -> std::optional<QDBusMessage> {
            if (call.member() != QLatin1String(method) || !answer)
                return std::nullopt;
            // The reply has the type the QVariant holds, so the cases choose the wire type through
            // it.
            return call.createReply(*answer);
        },
        bus.address());
    // Already serving when handed back, so the caller can ask at once.
    stand_in->start_serving();
    return stand_in;
}

constexpr const char* MUTTER = "org.gnome.Mutter.IdleMonitor";
constexpr const char* MUTTER_PATH = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr const char* SAVER = "org.freedesktop.ScreenSaver";
constexpr const char* SAVER_PATH = "/org/freedesktop/ScreenSaver";

TEST(IdleBus, TheSessionsOwnServiceTellsTheIdleTime) {
    struct Case {
        const char* name;
        std::optional<QVariant> mutter;  // none: no Mutter on the bus
        std::optional<QVariant> saver;
        std::optional<double> seconds;
    };
    // Mutter's 83'500 milliseconds become 83.5 seconds, while the saver's 42 is taken as seconds
    // already. Neither -3 nor 1.5 is an unsigned count, so the last case has no answer left.
    const Case cases[] = {
        {"GNOME", QVariant::fromValue(qulonglong(83'500)), std::nullopt, 83.5},
        {"GNOME before the screen saver", QVariant::fromValue(qulonglong(2'000)),
         QVariant::fromValue(uint(600)), 2.0},
        {"the screen saver service", std::nullopt, QVariant::fromValue(uint(42)), 42.0},
        {"Mutter answering garbage", QVariant(QStringLiteral("soon")), QVariant::fromValue(uint(7)),
         7.0},
        {"nobody", std::nullopt, std::nullopt, std::nullopt},
        {"both answering garbage", QVariant(-3), QVariant(1.5), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateBus bus;
        ASSERT_TRUE(bus.connection().isConnected()) << "no private dbus-daemon";
        // Declared after the bus, so the services are gone before it is.
        std::vector<std::unique_ptr<StandIn>> services;
        // An empty answer here means that no service is started, not one that refuses the call.
        if (c.mutter)
            services.push_back(serving(bus, MUTTER, MUTTER_PATH, "GetIdletime", c.mutter));
        if (c.saver)
            services.push_back(serving(bus, SAVER, SAVER_PATH, "GetSessionIdleTime", c.saver));
        EXPECT_EQ(session_idle_seconds(bus.connection()), c.seconds);
    }
}

TEST(IdleBus, AWaylandSessionAsksItsServiceAndAnX11SessionItsDisplay) {
    PrivateBus bus;
    ASSERT_TRUE(bus.connection().isConnected()) << "no private dbus-daemon";
    const auto mutter =
        serving(bus, MUTTER, MUTTER_PATH, "GetIdletime", QVariant::fromValue(qulonglong(12'000)));
    // The first argument says whether the session is a Wayland one.
    IdleTime wayland(true, bus.address());
    const auto seconds = wayland.seconds();
    ASSERT_TRUE(seconds) << seconds.error();
    EXPECT_DOUBLE_EQ(*seconds, 12.0);
    // An X11 session never asks the session's service: the X server hears
    // every input there. Without an X display it says so.
    if (std::getenv("DISPLAY") == nullptr) {
        IdleTime x11(false, bus.address());
        EXPECT_FALSE(x11.seconds());
    }
}

TEST(IdleBus, AServiceThatAnswersLateIsLeftAloneAndTroubleIsSaidOnce) {
    PrivateBus bus;
    ASSERT_TRUE(bus.connection().isConnected()) << "no private dbus-daemon";
    // Atomic because the handler counts on another thread than the test's; on the same one its
    // wait below would never end.
    std::atomic<int> asked{0};
    // A gate with a single permit: while the test holds it, the handler waits in acquire().
    QSemaphore held(1);
    held.acquire();  // Mutter answers only once let go
    StandIn mutter(
        QString::fromLatin1(MUTTER), QString::fromLatin1(MUTTER_PATH),
        [&](const QDBusMessage& call) -> std::optional<QDBusMessage> {
            // Counted before the wait, so an ask still being held is included.
            ++asked;
            held.acquire();
            // Gives the permit straight back, so that once the gate is open later calls pass
            // through as well.
            held.release();
            return call.createReply(QVariant::fromValue(qulonglong(5'000)));
        },
        bus.address());
    mutter.start_serving();
    const auto saver =
        serving(bus, SAVER, SAVER_PATH, "GetSessionIdleTime", QVariant::fromValue(uint(9)));

    test_support::CapturedStderr said;
    IdleTime idle(true, bus.address());
    // The results are ignored, as they depend on whether the machine running the test has an X
    // display.
    for (int i = 0; i < 3; ++i)
        (void)idle.seconds();  // the X display tells, or nothing does
    // Must come before the next ask, which would otherwise meet the same closed gate.
    held.release();
    // Answered after every ask before it: Mutter was asked once by the
    // three asks, and the screen saver not waited for after it.
    EXPECT_EQ(session_idle_seconds(bus.connection()), 5.0);
    // One ask from the three calls on the IdleTime, which stops asking a late service, and one
    // from the direct call above, which does not go through that object.
    EXPECT_EQ(asked.load(), 2);
    const std::string text = said.text();
    // First and last match being the same place means at most one line. It also holds when there
    // is none, so the next check is needed too.
    EXPECT_EQ(text.find("answers late"), text.rfind("answers late")) << text;
    EXPECT_NE(text.find("answers late"), std::string::npos) << text;
}

TEST(IdleBus, AServiceAnsweringGarbageIsSaidOnceWhileTheOtherTells) {
    PrivateBus bus;
    ASSERT_TRUE(bus.connection().isConnected()) << "no private dbus-daemon";
    // A negative signed number in place of the unsigned count, so each ask falls through to the
    // saver's 9.
    const auto mutter = serving(bus, MUTTER, MUTTER_PATH, "GetIdletime", QVariant(-3));
    const auto saver =
        serving(bus, SAVER, SAVER_PATH, "GetSessionIdleTime", QVariant::fromValue(uint(9)));
    // In place before the first ask, the one expected to report the trouble.
    test_support::CapturedStderr said;
    IdleTime idle(true, bus.address());
    for (int i = 0; i < 3; ++i) {
        const auto seconds = idle.seconds();
        ASSERT_TRUE(seconds) << seconds.error();
        EXPECT_DOUBLE_EQ(*seconds, 9.0);
    }
    const std::string text = said.text();
    EXPECT_NE(text.find("no count"), std::string::npos) << text;
    EXPECT_EQ(text.find("no count"), text.rfind("no count")) << text;
}

TEST(IdleBus, WhichSessionsAreWaylandOnes) {
    struct Case {
        std::optional<std::string> display;
        std::optional<std::string> type;
        bool wayland;
    };
    // Either variable is enough by itself. An empty WAYLAND_DISPLAY counts as unset, so there the
    // session type decides.
    const Case cases[] = {
        {"wayland-0", std::nullopt, true},   {std::nullopt, "wayland", true},
        {std::nullopt, "x11", false},        {"", "x11", false},
        {std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // Stands in for the process environment, so the result does not depend on where the test
        // runs; other names give nothing.
        const env::Environment environment = [&c](std::string_view name) {
            return name == "WAYLAND_DISPLAY"    ? c.display
                   : name == "XDG_SESSION_TYPE" ? c.type
                                                : std::nullopt;
        };
        EXPECT_EQ(wayland_session(environment), c.wayland)
            << c.display.value_or("-") << " " << c.type.value_or("-");
    }
}

}  // namespace
}  // namespace quenlo::platform::idle
