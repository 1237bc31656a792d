// The status item on a session bus: with no tray host (stock GNOME) it
// stands, unseen, and says the desktop has no tray; with a host it
// registers its StatusNotifierItem, also when the host comes after it, and
// the host's click opens its menu. Each test must hold in any order in one
// process: the item keeps no answer from an earlier test.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMenu>
#include <QMutex>
#include <QSystemTrayIcon>
#include <QTest>
#include <QThread>

#include "test_support/wait_until.hpp"
#include "ui/surroundings/status_item/notifier.hpp"
#include "ui/surroundings/status_item/tray.hpp"

namespace quenlo::ui::status_item {
namespace {

using test_support::PATIENCE_MS;

// The bus name a tray host is found by: the host below takes it, and the first test asserts that
// nobody has.
constexpr const char* WATCHER = "org.kde.StatusNotifierWatcher";

// A tray host's watcher, on a connection and a thread of its own so that it
// answers while the program's thread waits for it.
class Watcher final : public QDBusVirtualObject {
  public:
    // Runs on the host's thread. Returning true says the message was answered here; false leaves
    // it to QtDBus as not handled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // A property Get carries the interface first and the property's name second, hence
        // argument 1. A property not named here reads as an empty list, which suits
        // RegisteredStatusNotifierItems.
        if (message.member() == QLatin1String("Get")) {
            const QString name = message.arguments().value(1).toString();
            QVariant value;
            if (name == QLatin1String("IsStatusNotifierHostRegistered")) {
                value = true;
            } else if (name == QLatin1String("ProtocolVersion")) {
                value = 0;
            } else {
                value = QStringList{};
            }
            // Get must answer with a D-Bus variant, so the value is put in a QDBusVariant. A bare
            // QVariant would be sent as the type it holds, a plain boolean for true.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
            return true;
        }
        if (message.member() == QLatin1String("RegisterStatusNotifierItem")) {
            // The test's thread reads the list through registered() while this one adds to it.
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

// Puts the watcher on the bus in the constructor and takes it off in the destructor, so a test has
// a tray for as long as its Host lives. Both steps run on the watcher's thread and hold the caller
// until they are done, which is why the lambda may write to a local of the constructor.
class Host {
  public:
    Host() {
        thread_.start();
        // Moved before the blocking call: if the watcher still belonged to the calling thread,
        // that call would wait for itself.
        watcher_.moveToThread(&thread_);
        bool ok = false;
        QMetaObject::invokeMethod(
            &watcher_,
            [&] {
                auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                         QStringLiteral("tray-host"));
                // Taking the name fails if someone else owns it, such as a real panel on the same
                // bus; ready() is then false and the test stops.
                ok = bus.registerService(QString::fromLatin1(WATCHER)) &&
                     bus.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &watcher_);
            },
            Qt::BlockingQueuedConnection);
        ready_ = ok;
    }
    ~Host() {
        // Dropping the connection gives up the watcher's name, so the next test starts without a
        // tray and a new Host can take the name. It has to come before quit(), as the lambda needs
        // the thread's event loop.
        QMetaObject::invokeMethod(
            &watcher_, [] { QDBusConnection::disconnectFromBus(QStringLiteral("tray-host")); },
            Qt::BlockingQueuedConnection);
        thread_.quit();
        // A QThread destroyed while it still runs aborts the program, and the watcher must not go
        // while its thread could use it.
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
    // Asserted because the checks below mean nothing with a tray on the bus, be it the desktop's
    // own or one left by an earlier test.
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QString::fromLatin1(WATCHER)));
    EXPECT_FALSE(tray_available());
    Tray tray;
    tray.set_icon(40);
    tray.set_label("Jelly");
    int hidden = 0;
    tray.set_rows({{"Hide Jelly", [&] { ++hidden; }}});
    // Triggered on the menu itself, as there is no panel to click.
    tray.menu()->actions().front()->trigger();
    EXPECT_EQ(hidden, 1) << "its rows still work for whoever shows them";
}

TEST(TrayGui, WithATrayHostTheItemRegisters) {
    if (!on_a_bus()) {
        GTEST_SKIP() << "needs a session bus";
    }
    // Made before the Tray, so the item finds a host from the start; the next test takes the other
    // order.
    Host host;
    ASSERT_TRUE(host.ready());
    EXPECT_TRUE(tray_available());
    Tray tray;
    tray.set_rows({{"Show Jelly", [] {}}});
    tray.set_icon(40);
    // The item names the bus name it serves on (the bus may be shared with
    // other test programs' items).
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return host.registered().contains(tray.notifier().service()); }, PATIENCE_MS));
    // The watcher notes the name before it sends its reply, so the item may not yet know that it
    // is registered and is waited for on its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tray.notifier().shown(); }, PATIENCE_MS));
    EXPECT_EQ(tray.fallback(), nullptr) << "no second icon in the old tray";
}

// The panel's side of the bus: a connection of its own, whose calls wait
// while the program's events run (the item answers from this thread).
QDBusMessage ask(const Tray& tray, const QString& path, const QString& interface,
                 const QString& member, const QList<QVariant>& arguments) {
    // Later calls share this connection: connectToBus hands back the open one when asked for the
    // same name again.
    auto panel = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "tray-panel");
    QDBusMessage call =
        QDBusMessage::createMethodCall(tray.notifier().service(), path, interface, member);
    call.setArguments(arguments);
    // BlockWithGui keeps the event loop turning during the wait. With a plain block the item,
    // which lives on this thread, could not answer, and the call would run into its 5000 ms limit.
    // A failed call comes back as an error message, so its type is to be checked before its
    // arguments are read.
    return panel.call(call, QDBus::BlockWithGui, 5000);
}
QDBusMessage ask_item(const Tray& tray, const QString& interface, const QString& member,
                      const QList<QVariant>& arguments) {
    return ask(tray, QStringLiteral("/StatusNotifierItem"), interface, member, arguments);
}

TEST(TrayGui, AnItemMadeBeforeThePanelRegistersOnceThePanelComes) {
    if (!on_a_bus()) {
        GTEST_SKIP() << "needs a session bus";
    }
    Tray tray;
    tray.set_label("Jelly");
    tray.set_icon(40);
    ASSERT_FALSE(tray.notifier().shown());
    ASSERT_NE(tray.fallback(), nullptr) << "no panel yet: the old tray's icon waits";
    {
        // The inner scope ends the host while the tray lives on, which is how a panel that goes
        // away looks to the item.
        Host host;
        ASSERT_TRUE(host.ready());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return host.registered().contains(tray.notifier().service()); }, PATIENCE_MS));
        EXPECT_TRUE(QTest::qWaitFor([&] { return tray.notifier().shown(); }, PATIENCE_MS));
        EXPECT_FALSE(tray.fallback()->isVisible()) << "shown once, by the panel";
    }
    // The panel went away: the old tray's icon stands in again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tray.notifier().shown(); }, PATIENCE_MS));
    // Not waited for: the old tray's icon must be back by the time shown() turns false.
    EXPECT_TRUE(tray.fallback()->isVisible());
}

TEST(TrayGui, ThePanelReadsTheItemAndItsClickOpensTheMenu) {
    if (!on_a_bus()) {
        GTEST_SKIP() << "needs a session bus";
    }
    Host host;
    ASSERT_TRUE(host.ready());
    Tray tray;
    tray.set_label("Jelly");
    tray.set_icon(40);
    tray.set_rows({{"Hide Jelly", [] {}}});
    const QString props = QStringLiteral("org.freedesktop.DBus.Properties");
    const QString item = QStringLiteral("org.kde.StatusNotifierItem");
    const QDBusMessage title = ask_item(tray, props, "Get", {item, QStringLiteral("Title")});
    ASSERT_EQ(title.type(), QDBusMessage::ReplyMessage) << title.errorMessage().toStdString();
    // The reply holds a variant with the title inside, so it is opened twice: to the QDBusVariant,
    // then to the value in it.
    EXPECT_EQ(title.arguments().value(0).value<QDBusVariant>().variant().toString(), "Jelly");
    const QDBusMessage icon = ask_item(tray, props, "Get", {item, QStringLiteral("IconPixmap")});
    ASSERT_EQ(icon.type(), QDBusMessage::ReplyMessage) << icon.errorMessage().toStdString();
    const QVariant pixmaps = icon.arguments().value(0).value<QDBusVariant>().variant();
    // The pixmaps stay undecoded in a QDBusArgument and their wire type alone is checked: an array
    // of structures of width, height and the image's bytes.
    EXPECT_EQ(pixmaps.value<QDBusArgument>().currentSignature(), "a(iiay)");

    // The arguments are the point on the screen, x then y.
    const QDBusMessage clicked = ask_item(tray, item, "ContextMenu", {200, 10});
    ASSERT_EQ(clicked.type(), QDBusMessage::ReplyMessage) << clicked.errorMessage().toStdString();
    // The reply says that the call arrived; the menu may open after it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tray.menu()->isVisible(); }, PATIENCE_MS));
    // Closed so that no popup is still open when the tray and its host are taken down.
    tray.menu()->close();
}

// The panel reads the exported menu as the dbusmenu protocol gives it.
QDBusMessage ask_menu(const Tray& tray, const QString& member, const QList<QVariant>& arguments) {
    return ask(tray, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"), member,
               arguments);
}

// One item of a layout: its id, its properties and its children's.
struct Item {
    int id = 0;
    QVariantMap properties;
    std::vector<Item> children;
};

// Reads one structure of type (ia{sv}av) and calls itself for the children. The reads must follow
// the order on the wire: id, properties, then the array. A child comes as a variant around another
// such structure, so it is unwrapped to a QDBusArgument first. A row without children has an empty
// array, which ends the recursion.
Item item_of(const QDBusArgument& in) {
    Item item;
    in.beginStructure();
    in >> item.id >> item.properties;
    in.beginArray();
    while (!in.atEnd()) {
        QDBusVariant child;
        in >> child;
        item.children.push_back(item_of(child.variant().value<QDBusArgument>()));
    }
    in.endArray();
    in.endStructure();
    return item;
}

TEST(TrayGui, ThePanelDrawsTheExportedMenuAndItsChoiceRunsTheRow) {
    if (!on_a_bus()) {
        GTEST_SKIP() << "needs a session bus";
    }
    Host host;
    ASSERT_TRUE(host.ready());
    Tray tray;
    tray.set_icon(40);
    int shown = 0;
    int quit = 0;
    // A row without a label becomes a separator. The ids follow the rows' places, with 0 for the
    // root: Show Jelly is 1, the separator 2, Quit_now 3.
    tray.set_rows(
        {{"Show Jelly", [&] { ++shown; }}, {std::nullopt, {}}, {"Quit_now", [&] { ++quit; }}});
    const QDBusMessage path =
        ask_item(tray, QStringLiteral("org.freedesktop.DBus.Properties"), "Get",
                 {QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Menu")});
    ASSERT_EQ(path.type(), QDBusMessage::ReplyMessage) << path.errorMessage().toStdString();
    EXPECT_EQ(
        path.arguments().value(0).value<QDBusVariant>().variant().value<QDBusObjectPath>().path(),
        "/MenuBar");

    // From the root (0), to any depth (-1), with every property (an empty list of names).
    const QDBusMessage layout = ask_menu(tray, "GetLayout", {0, -1, QStringList{}});
    ASSERT_EQ(layout.type(), QDBusMessage::ReplyMessage) << layout.errorMessage().toStdString();
    // The exact types the panels' libraries check.
    EXPECT_EQ(layout.signature(), "u(ia{sv}av)");
    const QDBusMessage group = ask_menu(tray, "GetGroupProperties",
                                        {QVariant::fromValue(QList<int>{1, 3}), QStringList{}});
    ASSERT_EQ(group.type(), QDBusMessage::ReplyMessage) << group.errorMessage().toStdString();
    EXPECT_EQ(group.signature(), "a(ia{sv})");
    // Kept to compare with the revision after the rows change.
    const uint revision = layout.arguments().value(0).toUInt();
    const Item root = item_of(layout.arguments().value(1).value<QDBusArgument>());
    EXPECT_EQ(root.id, 0);
    EXPECT_EQ(root.properties.value("children-display").toString(), "submenu");
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0].id, 1);
    EXPECT_EQ(root.children[0].properties.value("label").toString(), "Show Jelly");
    EXPECT_EQ(root.children[1].properties.value("type").toString(), "separator");
    // In dbusmenu labels one underscore marks the access key and two stand for a plain one, so
    // Quit_now goes out as Quit__now.
    EXPECT_EQ(root.children[2].properties.value("label").toString(), "Quit__now")
        << "a plain underscore is no access key";

    // The panel's click on the third row runs it, and only it.
    const QDBusMessage clicked = ask_menu(
        tray, "Event", {3, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0U});
    ASSERT_EQ(clicked.type(), QDBusMessage::ReplyMessage) << clicked.errorMessage().toStdString();
    // The row may run after the reply has gone out, so its count is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return quit == 1; }, PATIENCE_MS));
    EXPECT_EQ(shown, 0);
    // A separator or a row that is not there runs nothing; the latter is an
    // error. Looked at once a click after them, on the first row, has run.
    (void)ask_menu(tray, "Event",
                   {2, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0U});
    // Id 9 lies past the three rows.
    const QDBusMessage missing = ask_menu(
        tray, "Event", {9, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0U});
    EXPECT_EQ(missing.type(), QDBusMessage::ErrorMessage);
    (void)ask_menu(tray, "Event",
                   {1, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0U});
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 1; }, PATIENCE_MS));
    EXPECT_EQ(quit, 1);
    EXPECT_EQ(shown, 1);

    // New rows: a new revision, read afresh.
    tray.set_rows({{"Hide Jelly", [&] { ++shown; }}});
    const QDBusMessage again = ask_menu(tray, "GetLayout", {0, -1, QStringList{}});
    ASSERT_EQ(again.type(), QDBusMessage::ReplyMessage);
    EXPECT_GT(again.arguments().value(0).toUInt(), revision);
    const Item now = item_of(again.arguments().value(1).value<QDBusArgument>());
    ASSERT_EQ(now.children.size(), 1u);
    EXPECT_EQ(now.children[0].properties.value("label").toString(), "Hide Jelly");
    // Item 1 by itself (depth 0) and with its label alone: the one row of the new set. The reply's
    // outer structure is then that row, not the root.
    const QDBusMessage version = ask_menu(tray, "GetLayout", {1, 0, QStringList{"label"}});
    ASSERT_EQ(version.type(), QDBusMessage::ReplyMessage);
    const Item row = item_of(version.arguments().value(1).value<QDBusArgument>());
    EXPECT_EQ(row.properties.keys(), QStringList{"label"}) << "only the properties asked for";
}

}  // namespace
}  // namespace quenlo::ui::status_item
