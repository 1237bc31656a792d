// The status item on a session bus: with no tray host (stock GNOME) it
// stands, unseen, and says the desktop has no tray; with a host it
// registers its StatusNotifierItem.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMenu>
#include <QMutex>
#include <QSystemTrayIcon>
#include <QTest>
#include <QThread>

#include "ui/status_item/tray.hpp"

namespace quenlo::ui::status_item {
namespace {

// The bus name that Host claims and that the first test expects nobody to own. Qt looks for a tray
// host under it, so both must use this exact spelling.
constexpr const char* WATCHER = "org.kde.StatusNotifierWatcher";

// A tray host's watcher, on a connection and a thread of its own so that it
// answers while the program's thread waits for it.
class Watcher final : public QDBusVirtualObject {
  public:
    // Answers by member name alone, without looking at the interface. Returning false tells Qt the
    // call was not handled here, and Qt then answers the caller with an error.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("Get")) {
            // Get carries the interface name first and the property name second, hence index 1. A
            // missing argument reads as an empty name and ends in the last branch, an empty list.
            const QString name = message.arguments().value(1).toString();
            QVariant value;
            if (name == QLatin1String("IsStatusNotifierHostRegistered")) {
                value = true;
            } else if (name == QLatin1String("ProtocolVersion")) {
                value = 0;
            } else {
                value = QStringList{};
            }
            // The reply to Get must have the D-Bus type variant, so the bare value is wrapped in a
            // QDBusVariant first.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
            return true;
        }
        if (message.member() == QLatin1String("RegisterStatusNotifierItem")) {
            // Calls arrive on the host's thread while the test polls registered() from its own, so
            // both take this mutex around the list.
            QMutexLocker lock(&mutex);
            items << message.arguments().value(0).toString();
            connection.send(message.createReply());
            return true;
        }
        return false;
    }
    QString introspect(const QString&) const override {
        return QStringLiteral(
            "<interface name=\"org.kde.StatusNotifierWatcher\">"
            "<method name=\"RegisterStatusNotifierItem\"><arg name=\"service\" type=\"s\" "
            "direction=\"in\"/></method>"
            "<method name=\"RegisterStatusNotifierHost\"><arg name=\"service\" type=\"s\" "
            "direction=\"in\"/></method>"
            "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
            "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
            "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
            "</interface>");
    }
    QStringList registered() {
        QMutexLocker lock(&mutex);
        return items;
    }

  private:
    QMutex mutex;
    QStringList items;
};

// Runs a Watcher on its own thread for as long as the object lives. The thread is declared before
// the watcher, so the watcher is destroyed first, after the destructor has stopped the thread.
class Host {
  public:
    Host() {
        thread_.start();
        // The move has to come before the blocking call below: a blocking queued call to an object
        // of the calling thread would deadlock.
        watcher_.moveToThread(&thread_);
        bool ok = false;
        QMetaObject::invokeMethod(
            &watcher_,
            [&] {
                auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                         QStringLiteral("tray-host"));
                // The name is claimed first. If another host already owns it, the object is not
                // registered and ready() gives false.
                ok = bus.registerService(QString::fromLatin1(WATCHER)) &&
                     bus.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &watcher_);
            },
            Qt::BlockingQueuedConnection);
        ready_ = ok;
    }
    ~Host() {
        // Disconnecting gives the name back and has to run while the thread's event loop still
        // turns; after quit() this blocking call would never return.
        QMetaObject::invokeMethod(
            &watcher_, [] { QDBusConnection::disconnectFromBus(QStringLiteral("tray-host")); },
            Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] QStringList registered() { return watcher_.registered(); }

  private:
    QThread thread_;
    Watcher watcher_;
    bool ready_ = false;
};

bool on_a_bus() {
    return QDBusConnection::sessionBus().isConnected();
}

TEST(TrayGui, WithoutATrayHostTheItemStandsUnseen) {
    if (!on_a_bus()) {
        GTEST_SKIP() << "needs a session bus";
    }
    // A real tray host on this bus makes the test fail here instead of skipping, since what
    // follows holds only without one.
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QString::fromLatin1(WATCHER)));
    EXPECT_FALSE(tray_available());
    Tray tray;
    tray.set_icon(40);
    tray.set_label("Jelly");
    int hidden = 0;
    tray.set_rows({{"Hide Jelly", [&] { ++hidden; }}});
    tray.menu()->actions().front()->trigger();
    EXPECT_EQ(hidden, 1) << "its rows still work for whoever shows them";
}

TEST(TrayGui, WithATrayHostTheItemRegisters) {
    if (!on_a_bus()) {
        GTEST_SKIP() << "needs a session bus";
    }
    // Made before the tray, so the watcher is there when the item looks for it, and destroyed
    // after it.
    Host host;
    ASSERT_TRUE(host.ready());
    EXPECT_TRUE(tray_available());
    Tray tray;
    tray.set_rows({{"Show Jelly", [] {}}});
    tray.set_icon(40);
    // The item names the bus name it serves on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.registered().isEmpty(); }, 5000));
    EXPECT_FALSE(host.registered().value(0).isEmpty());
}

}  // namespace
}  // namespace quenlo::ui::status_item
