// The portal source against a stand-in portal on a private session bus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QMutex>
#include <QThread>

#include "platform/appearance.hpp"
#include "platform/wait_for.hpp"

namespace quenlo::platform::appearance {
namespace {

const QString SERVICE = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PATH = QStringLiteral("/org/freedesktop/portal/desktop");
const QString INTERFACE = QStringLiteral("org.freedesktop.portal.Settings");
const QString NAMESPACE = QStringLiteral("org.freedesktop.appearance");

// Answers Settings.Read from a table; keys it lacks get the portal's error.
class Settings final : public QDBusVirtualObject {
  public:
    explicit Settings(QHash<QString, uint> values) : values_(std::move(values)) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != INTERFACE || message.member() != QStringLiteral("Read") ||
            message.arguments().size() != 2) {
            return false;
        }
        const QString name_space = message.arguments()[0].toString();
        const QString key = message.arguments()[1].toString();
        if (name_space != NAMESPACE || !values_.contains(key)) {
            connection.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                         QStringLiteral("no such setting")));
            return true;
        }
        // Read answers a variant holding a variant.
        const QVariant inner =
            QVariant::fromValue(QDBusVariant(QVariant::fromValue(values_.value(key))));
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(inner))));
        return true;
    }

  private:
    QHash<QString, uint> values_;
};

// The stand-in runs on a thread of its own with its own connection, since
// the source asks it with blocking calls.
class Portal final : public QThread {
  public:
    explicit Portal(QHash<QString, uint> values) : values_(std::move(values)) {}
    ~Portal() override {
        quit();
        wait();
    }
    void start_serving() {
        start();
        while (!ready_.loadAcquire()) {
            QThread::msleep(5);
        }
    }
    void announce(const QString& key, uint value) {
        auto signal = QDBusMessage::createSignal(PATH, INTERFACE, QStringLiteral("SettingChanged"));
        signal << NAMESPACE << key << QVariant::fromValue(QDBusVariant(QVariant::fromValue(value)));
        QDBusConnection(QStringLiteral("stand-in-portal")).send(signal);
    }

  protected:
    void run() override {
        auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                 QStringLiteral("stand-in-portal"));
        Settings settings(values_);
        bus.registerVirtualObject(PATH, &settings);
        bus.registerService(SERVICE);
        ready_.storeRelease(1);
        exec();
        bus.unregisterObject(PATH);
        bus.unregisterService(SERVICE);
        QDBusConnection::disconnectFromBus(QStringLiteral("stand-in-portal"));
    }

  private:
    QHash<QString, uint> values_;
    QAtomicInt ready_{0};
};

using platform::testing::wait_for;

// One test, so that no other test's stand-in is on the bus meanwhile.
TEST(PortalBus, ReadsTheAppearanceAndFollowsItsChanges) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    auto* bus = QDBusConnection::sessionBus().interface();
    ASSERT_NE(bus, nullptr);
    const bool real_portal = bus->isServiceRegistered(SERVICE) ||
                             bus->activatableServiceNames().value().contains(SERVICE);
    if (real_portal) {
        GTEST_SKIP() << "this bus has a real portal; the stand-in cannot take its name";
    }
    // Without a portal nothing is known.
    EXPECT_EQ(portal_source()->read(), Reading{});
    Portal portal({{QStringLiteral("color-scheme"), 1u}, {QStringLiteral("contrast"), 0u}});
    portal.start_serving();
    auto source = portal_source();
    ASSERT_NE(source, nullptr);
    Reading reading = source->read();
    EXPECT_EQ(reading.dark, std::optional<bool>(true));
    // No preference leaves the choice to the other sources; a key the portal
    // does not know says nothing either.
    EXPECT_EQ(reading.increase_contrast, std::nullopt);
    EXPECT_EQ(reading.reduce_motion, std::nullopt);

    int changes = 0;
    source->on_change = [&] { ++changes; };
    portal.announce(QStringLiteral("color-scheme"), 2);
    ASSERT_TRUE(wait_for([&] { return changes > 0; }));
    EXPECT_EQ(source->read().dark, std::optional<bool>(false));
    portal.announce(QStringLiteral("contrast"), 1);
    ASSERT_TRUE(wait_for([&] { return changes > 1; }));
    EXPECT_EQ(source->read().increase_contrast, std::optional<bool>(true));
}

}  // namespace
}  // namespace quenlo::platform::appearance
