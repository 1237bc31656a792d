// Low-power mode against a stand-in power-profiles-daemon on a private bus
// standing in for the system bus, where the daemon lives.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QMutex>

#include "platform/power.hpp"
#include "platform/private_bus.hpp"
#include "platform/stand_in.hpp"
#include "platform/wait_for.hpp"

namespace quenlo::platform::power {
namespace {

using testing::PrivateBus;
using testing::StandIn;

using testing::wait_for;

// A daemon under one of its two names, whose active profile the test sets.
class Daemon {
  public:
    Daemon(const PrivateBus& bus, QString service, QString path)
        : service_(service),
          path_(path),
          stand_in_(
              service, path,
              [this](const QDBusMessage& call) -> std::optional<QDBusMessage> {
                  if (call.member() != QStringLiteral("Get") ||
                      call.arguments().value(1).toString() != QStringLiteral("ActiveProfile")) {
                      return std::nullopt;
                  }
                  QMutexLocker lock(&mutex_);
                  return call.createReply(QVariant::fromValue(QDBusVariant(profile_)));
              },
              bus.address()) {
        stand_in_.start_serving();
    }

    void set(const QString& profile) {
        {
            QMutexLocker lock(&mutex_);
            profile_ = profile;
        }
        auto signal =
            QDBusMessage::createSignal(path_, QStringLiteral("org.freedesktop.DBus.Properties"),
                                       QStringLiteral("PropertiesChanged"));
        signal << service_ << QVariantMap{{QStringLiteral("ActiveProfile"), profile}}
               << QStringList{};
        stand_in_.send(signal);
    }

  private:
    QString service_;
    QString path_;
    QMutex mutex_;
    QString profile_ = QStringLiteral("balanced");
    StandIn stand_in_;
};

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
        PrivateBus bus;
        ASSERT_TRUE(bus.connection().isConnected()) << "no private dbus-daemon";
        // No daemon on the bus: nothing is known.
        EXPECT_EQ(low_power(bus.connection()), std::nullopt);

        Daemon daemon(bus, QString::fromLatin1(c.service), QString::fromLatin1(c.path));
        EXPECT_EQ(low_power(bus.connection()), std::optional<bool>(false));

        ProfileWatch watch(bus.connection());
        int changes = 0;
        QObject::connect(&watch, &ProfileWatch::changed, [&] { ++changes; });
        daemon.set(QStringLiteral("power-saver"));
        ASSERT_TRUE(wait_for([&] { return changes == 1; }));
        EXPECT_EQ(low_power(bus.connection()), std::optional<bool>(true));
        daemon.set(QStringLiteral("performance"));
        ASSERT_TRUE(wait_for([&] { return changes == 2; }));
        EXPECT_EQ(low_power(bus.connection()), std::optional<bool>(false));
    }
}

}  // namespace
}  // namespace quenlo::platform::power
