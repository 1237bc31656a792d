// Low-power mode against a stand-in power-profiles-daemon on a private bus
// standing in for the system bus, where the daemon lives.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QMutex>
#include <QSemaphore>

#include "platform/power.hpp"
#include "platform/private_bus.hpp"
#include "platform/stand_in.hpp"
#include "platform/wait_for.hpp"
#include "test_support/captured_stderr.hpp"

namespace quenlo::platform::power {
namespace {

using testing::PrivateBus;
using testing::StandIn;

using testing::wait_for;

// A daemon under one of its two names, whose active profile the test sets
// (a QVariant: garbage included). Its answers to Get can be held back.
class Daemon {
  public:
    Daemon(const PrivateBus& bus, QString service, QString path,
           QVariant profile = QStringLiteral("balanced"))
        : service_(service),
          path_(path),
          profile_(std::move(profile)),
          stand_in_(
              service, path,
              [this](const QDBusMessage& call) -> std::optional<QDBusMessage> {
                  // Get carries the interface name first and the property name second, hence
                  // value(1). With too few arguments value(1) is an invalid QVariant, whose text
                  // is empty, so such a call is declined too.
                  if (call.member() != QStringLiteral("Get") ||
                      call.arguments().value(1).toString() != QStringLiteral("ActiveProfile")) {
                      return std::nullopt;
                  }
                  // Taking the permit and giving it straight back makes a gate: the call passes
                  // while the permit is free and blocks here while hold() has it. Without the
                  // release, the first Get would shut the gate for the ones after it.
                  held_.acquire();
                  held_.release();
                  // The lock is taken only after the gate, so set() is not blocked by a held
                  // answer, and that answer carries the profile as it is when let go.
                  QMutexLocker lock(&mutex_);
                  // The Properties interface returns a property's value inside a D-Bus variant, so
                  // the profile is wrapped whatever its type.
                  return call.createReply(QVariant::fromValue(QDBusVariant(profile_)));
              },
              bus.address()) {
        stand_in_.start_serving();
    }

    // Stores the profile before announcing it, so that a Get sent in response to the signal finds
    // the new value. The lock covers the store only and is free again before the signal goes out.
    void set(const QVariant& profile) {
        {
            QMutexLocker lock(&mutex_);
            profile_ = profile;
        }
        auto signal =
            QDBusMessage::createSignal(path_, QStringLiteral("org.freedesktop.DBus.Properties"),
                                       QStringLiteral("PropertiesChanged"));
        // The signal's arguments are the interface, the changed properties and the names of
        // invalidated ones. The service name serves as the interface name here.
        signal << service_ << QVariantMap{{QStringLiteral("ActiveProfile"), profile}}
               << QStringList{};
        stand_in_.send(signal);
    }

    // Get is answered only once let go (a daemon that is slow to answer).
    void hold() { held_.acquire(); }
    // Must follow a hold(): a release without one would leave two permits, and the next hold()
    // would no longer stop the answers.
    void let_go() { held_.release(); }

  private:
    QString service_;
    QString path_;
    QMutex mutex_;
    QVariant profile_;
    // One permit, free at the start, so answers go out at once until hold() takes it.
    QSemaphore held_{1};
    // Declared last so that it is built after, and destroyed before, the mutex, profile and
    // semaphore that its handler uses.
    StandIn stand_in_;
};

constexpr const char* SERVICE = "net.hadess.PowerProfiles";
constexpr const char* PATH = "/net/hadess/PowerProfiles";

// Counts matches by searching on from one character after the last one, so overlapping matches
// count: "aa" is found twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(PowerProfilesBus, ReadsAndFollowsTheActiveProfileUnderEitherName) {
    struct Case {
        const char* service;
        const char* path;
    };
    const Case cases[] = {
        {"net.hadess.PowerProfiles", "/net/hadess/PowerProfiles"},
        {"org.freedesktop.UPower.PowerProfiles", "/org/freedesktop/UPower/PowerProfiles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        // Each name gets a bus of its own, so the second round starts with no daemon again.
        PrivateBus bus;
        ASSERT_TRUE(bus.connection().isConnected()) << "no private dbus-daemon";
        // No daemon on the bus: nothing is known.
        EXPECT_EQ(low_power(bus.connection()), std::nullopt);

        Daemon daemon(bus, QString::fromLatin1(c.service), QString::fromLatin1(c.path));
        EXPECT_EQ(low_power(bus.connection()), std::optional<bool>(false));

        ProfileWatch watch(bus.connection());
        // The watch gets its first verdict while events are processed, so the test waits for it
        // before connecting to changed. Connected earlier, the counter might take that first
        // answer for a change.
        ASSERT_TRUE(wait_for([&] { return watch.low_power() == std::optional<bool>(false); }));
        int changes = 0;
        QObject::connect(&watch, &ProfileWatch::changed, [&] { ++changes; });
        daemon.set(QStringLiteral("power-saver"));
        ASSERT_TRUE(wait_for([&] { return changes == 1; }));
        EXPECT_EQ(watch.low_power(), std::optional<bool>(true));
        EXPECT_EQ(low_power(bus.connection()), std::optional<bool>(true));
        daemon.set(QStringLiteral("performance"));
        ASSERT_TRUE(wait_for([&] { return changes == 2; }));
        EXPECT_EQ(watch.low_power(), std::optional<bool>(false));
        EXPECT_EQ(low_power(bus.connection()), std::optional<bool>(false));
    }
}

TEST(PowerProfilesBus, OnlyTheDaemonsOwnProfileNamesAreTaken) {
    struct Case {
        const char* name;
        QVariant profile;
        std::optional<bool> low;
    };
    // Names must match exactly, case included, and the value must really be a string. The
    // one-entry list is the trap: QVariant::toString() turns it into "power-saver", so converting
    // without checking the type would accept it.
    const Case cases[] = {
        {"power saver", QStringLiteral("power-saver"), true},
        {"balanced", QStringLiteral("balanced"), false},
        {"performance", QStringLiteral("performance"), false},
        {"an unknown profile", QStringLiteral("turbo"), std::nullopt},
        {"another case", QStringLiteral("Power-Saver"), std::nullopt},
        {"a number", QVariant::fromValue(uint(2)), std::nullopt},
        {"a list", QStringList{QStringLiteral("power-saver")}, std::nullopt},
        {"nothing", QVariant(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(low_power_of(c.profile), c.low) << c.name;
}

TEST(PowerProfilesBus, GarbageAndADaemonThatLeavesKeepTheLastVerdictWithOneLogLine) {
    PrivateBus bus;
    ASSERT_TRUE(bus.connection().isConnected()) << "no private dbus-daemon";
    test_support::CapturedStderr said;
    auto daemon = std::make_unique<Daemon>(bus, SERVICE, PATH, QStringLiteral("power-saver"));
    ProfileWatch watch(bus.connection());
    ASSERT_TRUE(wait_for([&] { return watch.low_power() == std::optional<bool>(true); }));

    const std::string unknown = "profile this program does not know";
    daemon->set(QVariant::fromValue(uint(0)));
    daemon->set(QStringLiteral("turbo"));
    daemon->set(QStringList{QStringLiteral("balanced")});
    // Three bad values give three lines. The last is a one-entry list that would read as
    // "balanced" if merely converted, turning the verdict to false, so the check below also shows
    // that it was refused.
    ASSERT_TRUE(wait_for([&] { return count(said.text(), unknown) == 3; })) << said.text();
    EXPECT_EQ(watch.low_power(), std::optional<bool>(true));

    // Gone: the last verdict stands, said once.
    daemon.reset();
    const std::string left = "the daemon left the bus";
    ASSERT_TRUE(wait_for([&] { return count(said.text(), left) == 1; })) << said.text();
    EXPECT_EQ(watch.low_power(), std::optional<bool>(true));

    // Back with another profile: asked again at once.
    daemon = std::make_unique<Daemon>(bus, SERVICE, PATH, QStringLiteral("balanced"));
    // The new daemon sends no change signal of its own, so the verdict can turn from true to false
    // only if the watch notices the name's return and asks.
    ASSERT_TRUE(wait_for([&] { return watch.low_power() == std::optional<bool>(false); }));
    EXPECT_EQ(count(said.text(), left), 1u);
}

TEST(PowerProfilesBus, ADaemonThatAnswersGarbageOrLateLeavesTheWatchWaitingNotStuck) {
    PrivateBus bus;
    ASSERT_TRUE(bus.connection().isConnected()) << "no private dbus-daemon";
    {
        test_support::CapturedStderr said;
        Daemon daemon(bus, SERVICE, PATH, QVariant::fromValue(7));
        EXPECT_EQ(low_power(bus.connection()), std::nullopt);
        ProfileWatch watch(bus.connection());
        // The capture began before the direct read above, so a line from that read would count
        // here too: one line is expected from both together.
        ASSERT_TRUE(wait_for([&] { return count(said.text(), "does not know") == 1; }));
        // There is no earlier verdict to keep, so garbage leaves it unknown.
        EXPECT_EQ(watch.low_power(), std::nullopt);
    }
    // An answer held back past the blocking calls' limit: the watch was made
    // without waiting for it, and takes it when it comes.
    Daemon daemon(bus, SERVICE, PATH, QStringLiteral("power-saver"));
    // The gate is shut before the watch exists, so its very first question is the one held back.
    daemon.hold();
    ProfileWatch watch(bus.connection());
    EXPECT_EQ(watch.low_power(), std::nullopt);
    QElapsedTimer passed;
    passed.start();
    // Events go on being processed while the answer is held, so a watch that gave up on its
    // pending call would do so here, before let_go().
    while (passed.elapsed() < 700)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    daemon.let_go();
    EXPECT_TRUE(wait_for([&] { return watch.low_power() == std::optional<bool>(true); }));
}

}  // namespace
}  // namespace quenlo::platform::power
