/*
 * Puts an icon with a tooltip and a menu on the session bus and keeps it registered with the
 * panel's watcher. The constructor takes a bus name, exports the item, creates the DbusMenu on the
 * same connection and only then looks for a watcher. The setters change the stored state and
 * signal it, and panels read the values back through handleMessage, which builds the property map
 * anew for each read. Clicks come in by the same route and are queued for the event loop. Queued
 * clicks and watcher answers hold the state weakly, so they do nothing once the item is gone.
 */
#include "ui/surroundings/status_item/notifier.hpp"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QtEndian>
#include <atomic>
#include <vector>

#include "ui/surroundings/status_item/dbus_menu.hpp"

namespace quenlo::ui::status_item::sni {

// An icon as the protocol carries it: ARGB32 pixels, network byte order.
struct Pixmap {
    int width = 0;
    int height = 0;
    // Four bytes a pixel, alpha first, rows from the top with no padding: a 22 by 22 icon takes
    // 1936 bytes.
    QByteArray argb;
};

// The tooltip: an icon name, icons, a title and a description.
struct ToolTip {
    QString icon_name;
    QList<Pixmap> icons;
    QString title;
    QString description;
};

}  // namespace quenlo::ui::status_item::sni

// Has to stand outside the namespace, and lets the struct travel inside the QVariant values of the
// property map.
Q_DECLARE_METATYPE(quenlo::ui::status_item::sni::Pixmap)
Q_DECLARE_METATYPE(quenlo::ui::status_item::sni::ToolTip)

namespace quenlo::ui::status_item {
namespace sni {

// Goes out as (iiay); the pixels become a byte array because they are held in a QByteArray.
QDBusArgument& operator<<(QDBusArgument& out, const Pixmap& p) {
    out.beginStructure();
    out << p.width << p.height << p.argb;
    out.endStructure();
    return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, Pixmap& p) {
    in.beginStructure();
    in >> p.width >> p.height >> p.argb;
    in.endStructure();
    return in;
}
// Goes out as (sa(iiay)ss). The icon list is written through the Pixmap operator above, so a
// change there alters this type as well.
QDBusArgument& operator<<(QDBusArgument& out, const ToolTip& t) {
    out.beginStructure();
    out << t.icon_name << t.icons << t.title << t.description;
    out.endStructure();
    return out;
}
// Needed for the registration with QtDBus, which takes a reader and a writer; the item itself only
// sends tooltips.
const QDBusArgument& operator>>(const QDBusArgument& in, ToolTip& t) {
    in.beginStructure();
    in >> t.icon_name >> t.icons >> t.title >> t.description;
    in.endStructure();
    return in;
}

}  // namespace sni

namespace {

constexpr const char* item_path = "/StatusNotifierItem";
constexpr const char* item_interface = "org.kde.StatusNotifierItem";
constexpr const char* properties_interface = "org.freedesktop.DBus.Properties";

// Runs once per process through the static's initialiser. The list of pixmaps is registered as
// well as the pixmap, because the icon properties each hold a whole list in one QVariant.
void register_types() {
    static const bool done = [] {
        qDBusRegisterMetaType<sni::Pixmap>();
        qDBusRegisterMetaType<QList<sni::Pixmap>>();
        qDBusRegisterMetaType<sni::ToolTip>();
        return true;
    }();
    (void)done;
}

// Converts to plain ARGB32 first, so that images in other formats, premultiplied ones included,
// all reach the loop as the same 32-bit pixels.
sni::Pixmap pixmap_of(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    sni::Pixmap p{argb.width(), argb.height(), {}};
    // The cast comes before the multiplication, so the size is worked out in qsizetype and not in
    // int.
    p.argb.resize(static_cast<qsizetype>(argb.width()) * argb.height() * 4);
    auto* out = reinterpret_cast<quint32*>(p.argb.data());
    for (int y = 0; y < argb.height(); ++y) {
        // Going row by row leaves out any padding at the end of a scan line, and constScanLine
        // reads without detaching the image.
        const auto* row = reinterpret_cast<const quint32*>(argb.constScanLine(y));
        // QImage keeps a pixel as a number in the machine's own byte order. Swapping to big-endian
        // where needed puts alpha first everywhere: 0x80FF0000 becomes the bytes 80 FF 00 00.
        for (int x = 0; x < argb.width(); ++x) {
            *out++ = qToBigEndian(row[x]);
        }
    }
    return p;
}

// The process id sets processes apart and the counter sets items within one apart: in process 4321
// the first item ends in -4321-1 and the second in -4321-2.
QString next_service() {
    static std::atomic<int> made{0};
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++made);
}

}  // namespace

// Asks the bus daemon and waits for its reply. The connection is tested first, as there is no bus
// interface to ask without one, and a failed query reads as false.
bool watcher_present() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() &&
           bus.interface()->isServiceRegistered(QString::fromLatin1(watcher_service)).value();
}

// The item's object on the bus: its properties, methods and signals.
struct Notifier::State final : QDBusVirtualObject {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Picked before the bus has accepted it, so it holds a name even when on_bus stays false.
    QString service = next_service();
    std::function<void(QPoint)> clicked;
    std::function<void(bool)> shown_changed;
    QList<sni::Pixmap> icons;
    QString tool_tip;
    bool on_bus = false;
    // Separate from on_bus: the item can stand on the bus while no watcher has taken it.
    bool shown = false;
    // Owned by hand and deleted in ~Notifier. It is the parent of the pending answers and the
    // context of the owner-change connection, so deleting it ends both. Stays null when the item
    // did not get on the bus.
    QDBusServiceWatcher* watching = nullptr;
    std::unique_ptr<DbusMenu> menu;
    std::weak_ptr<State> self;

    // Calls the listener on a change only, so a repeated registration stays quiet. The field is
    // set first, so shown() already agrees with the value passed.
    void set_shown(bool now) {
        if (shown == now) {
            return;
        }
        shown = now;
        if (shown_changed) {
            shown_changed(now);
        }
    }

    // Asks the watcher to show the item; it answers later.
    void register_with_watcher(const std::weak_ptr<State>& self) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QString::fromLatin1(watcher_service), QStringLiteral("/StatusNotifierWatcher"),
            QString::fromLatin1(watcher_service), QStringLiteral("RegisterStatusNotifierItem"));
        call << service;
        // Parented to `watching`, which therefore has to exist before this method is called. The
        // call does not block; the outcome arrives through the event loop.
        auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(call), watching);
        QObject::connect(answer, &QDBusPendingCallWatcher::finished, answer,
                         [self](QDBusPendingCallWatcher* w) {
                             if (auto state = self.lock()) {
                                 // An error reply, such as the one for a watcher that has just
                                 // left, counts as not shown.
                                 state->set_shown(!w->isError());
                             }
                             // Deleted later and not at once, because this code runs inside the
                             // object's own signal.
                             w->deleteLater();
                         });
    }

    // The signals carry no values, so a panel has to read the property again after one. Callers
    // therefore update the field before they call this.
    void emit_signal(const char* name) const {
        if (on_bus) {
            bus.send(QDBusMessage::createSignal(QString::fromLatin1(item_path),
                                                QString::fromLatin1(item_interface),
                                                QString::fromLatin1(name)));
        }
    }

    // Made from the current fields on each read, so a setter has nothing else to refresh. The C++
    // type of each value decides its D-Bus type and has to match introspect().
    [[nodiscard]] QVariantMap properties() const {
        QVariantMap all;
        all[QStringLiteral("Category")] = QStringLiteral("ApplicationStatus");
        all[QStringLiteral("Id")] = QStringLiteral("quenlo");
        // The tooltip text also serves as the title, which is why set_tool_tip sends two signals.
        all[QStringLiteral("Title")] = tool_tip;
        all[QStringLiteral("Status")] = QStringLiteral("Active");
        all[QStringLiteral("WindowId")] = 0;
        all[QStringLiteral("IconName")] = QString();
        all[QStringLiteral("IconPixmap")] = QVariant::fromValue(icons);
        all[QStringLiteral("OverlayIconName")] = QString();
        all[QStringLiteral("OverlayIconPixmap")] = QVariant::fromValue(QList<sni::Pixmap>{});
        all[QStringLiteral("AttentionIconName")] = QString();
        all[QStringLiteral("AttentionIconPixmap")] = QVariant::fromValue(QList<sni::Pixmap>{});
        all[QStringLiteral("AttentionMovieName")] = QString();
        all[QStringLiteral("ToolTip")] =
            QVariant::fromValue(sni::ToolTip{QString(), {}, tool_tip, QString()});
        // A click of either button opens the menu: the panel's drawing of
        // the exported one, or the item's own when the panel asks for it.
        all[QStringLiteral("ItemIsMenu")] = true;
        // QDBusObjectPath gives the value the type o where a QString would go out as s. The second
        // path is named while there is no menu or the menu did not get its own path.
        all[QStringLiteral("Menu")] = QVariant::fromValue(QDBusObjectPath(
            QString::fromLatin1(menu && menu->on_bus() ? menu_path : "/NO_DBUSMENU")));
        return all;
    }

    // Returns true once a reply is sent and false to leave the message to Qt. Property reads are
    // recognised by interface, everything else by member name.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString member = message.member();
        const QList<QVariant> args = message.arguments();
        if (message.interface() == QLatin1String(properties_interface)) {
            if (member == QLatin1String("GetAll")) {
                connection.send(message.createReply(QVariant::fromValue(properties())));
                return true;
            }
            if (member == QLatin1String("Get")) {
                const QVariantMap all = properties();
                const auto found = all.constFind(args.value(1).toString());
                // A name missing from the map is answered with an error, so the caller is not left
                // waiting for a reply.
                if (found == all.constEnd()) {
                    connection.send(message.createErrorReply(
                        QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                        args.value(1).toString()));
                } else {
                    connection.send(message.createReply(QVariant::fromValue(QDBusVariant(*found))));
                }
                return true;
            }
            return false;
        }
        // The three members lead to the same callback, which is not told which one was called.
        // Activate with 100 and 20 arrives there as QPoint(100, 20).
        if (member == QLatin1String("ContextMenu") || member == QLatin1String("Activate") ||
            member == QLatin1String("SecondaryActivate")) {
            const QPoint at(args.value(0).toInt(), args.value(1).toInt());
            connection.send(message.createReply());
            // The menu opens once the call is answered, outside the bus's dispatch.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weak = self, at] {
                    // The item may be gone by the time this runs. While the callback runs, the
                    // locked pointer keeps the state alive, even if the callback destroys the
                    // Notifier.
                    const auto state = weak.lock();
                    if (state && state->clicked) {
                        state->clicked(at);
                    }
                },
                Qt::QueuedConnection);
            return true;
        }
        // Acknowledged without effect, so that turning the wheel over the icon gives the panel no
        // error.
        if (member == QLatin1String("Scroll")) {
            connection.send(message.createReply());
            return true;
        }
        return false;
    }

    // Has to be kept in step by hand with properties() and handleMessage: a property added there
    // stays hidden from clients that rely on introspection until it is listed here.
    QString introspect(const QString&) const override {
        return QStringLiteral(
            "<interface name=\"org.kde.StatusNotifierItem\">"
            "<property name=\"Category\" type=\"s\" access=\"read\"/>"
            "<property name=\"Id\" type=\"s\" access=\"read\"/>"
            "<property name=\"Title\" type=\"s\" access=\"read\"/>"
            "<property name=\"Status\" type=\"s\" access=\"read\"/>"
            "<property name=\"WindowId\" type=\"i\" access=\"read\"/>"
            "<property name=\"IconName\" type=\"s\" access=\"read\"/>"
            "<property name=\"IconPixmap\" type=\"a(iiay)\" access=\"read\"/>"
            "<property name=\"OverlayIconName\" type=\"s\" access=\"read\"/>"
            "<property name=\"OverlayIconPixmap\" type=\"a(iiay)\" access=\"read\"/>"
            "<property name=\"AttentionIconName\" type=\"s\" access=\"read\"/>"
            "<property name=\"AttentionIconPixmap\" type=\"a(iiay)\" access=\"read\"/>"
            "<property name=\"AttentionMovieName\" type=\"s\" access=\"read\"/>"
            "<property name=\"ToolTip\" type=\"(sa(iiay)ss)\" access=\"read\"/>"
            "<property name=\"ItemIsMenu\" type=\"b\" access=\"read\"/>"
            "<property name=\"Menu\" type=\"o\" access=\"read\"/>"
            "<method name=\"ContextMenu\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
            "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>"
            "<method name=\"Activate\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
            "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>"
            "<method name=\"SecondaryActivate\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
            "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>"
            "<method name=\"Scroll\"><arg name=\"delta\" type=\"i\" direction=\"in\"/>"
            "<arg name=\"orientation\" type=\"s\" direction=\"in\"/></method>"
            "<signal name=\"NewTitle\"/><signal name=\"NewIcon\"/>"
            "<signal name=\"NewAttentionIcon\"/><signal name=\"NewOverlayIcon\"/>"
            "<signal name=\"NewToolTip\"/>"
            "<signal name=\"NewStatus\"><arg name=\"status\" type=\"s\"/></signal>"
            "</interface>");
    }
};

// Without a bus, or when the name or the path is refused, the constructor returns early and the
// object remains usable: menu() is null, shown() stays false, and images and tooltip are stored
// but not signalled.
Notifier::Notifier(std::function<void(QPoint)> clicked, std::function<void(std::size_t)> chosen)
    : state_(std::make_shared<State>()) {
    register_types();
    State& s = *state_;
    s.self = state_;
    s.clicked = std::move(clicked);
    if (!s.bus.isConnected()) {
        return;
    }
    // Both steps come before any contact with the watcher, because the watcher is given only the
    // name and panels look for the object under it.
    s.on_bus = s.bus.registerService(s.service) &&
               s.bus.registerVirtualObject(QString::fromLatin1(item_path), &s);
    if (!s.on_bus) {
        return;
    }
    // Created before the item registers with a watcher, so that a panel's first read of "Menu"
    // finds the exported path.
    s.menu = std::make_unique<DbusMenu>(s.bus, std::move(chosen));
    // Registered whenever a watcher takes the name: at start, when the
    // panel comes later, and again when it restarts.
    s.watching = new QDBusServiceWatcher(QString::fromLatin1(watcher_service), s.bus,
                                         QDBusServiceWatcher::WatchForOwnerChange);
    // Captured weakly, so that the connection does not itself keep the state alive.
    const std::weak_ptr<State> self = state_;
    QObject::connect(s.watching, &QDBusServiceWatcher::serviceOwnerChanged, s.watching,
                     [self](const QString&, const QString&, const QString& owner) {
                         auto state = self.lock();
                         if (!state) {
                             return;
                         }
                         // The third argument is the new owner and is empty when the name was
                         // given up. When the name passes straight from one watcher to another,
                         // the item registers with the new one.
                         if (owner.isEmpty()) {
                             state->set_shown(false);
                         } else {
                             state->register_with_watcher(self);
                         }
                     });
    // The service watcher reports only changes, so a panel that is already running is handled
    // here. The connection is made first, so one that starts in between is not missed.
    if (watcher_present()) {
        s.register_with_watcher(self);
    }
}

// Goes in reverse of the constructor. The watcher object is deleted first, so no owner change or
// late answer reaches the listener during the teardown, and the listener is not told that the item
// went away.
Notifier::~Notifier() {
    State& s = *state_;
    delete s.watching;  // its pending answers go with it
    s.watching = nullptr;
    // Takes the menu's path off the bus while the item still has its name there.
    s.menu.reset();
    if (s.on_bus) {
        s.bus.unregisterObject(QString::fromLatin1(item_path));
        s.bus.unregisterService(s.service);
    }
}

// Replaces the whole set, converting each image now so that property reads only copy the finished
// bytes. An empty vector leaves the item with no icon pixels.
void Notifier::set_images(const std::vector<QImage>& images) {
    state_->icons.clear();
    for (const QImage& image : images) {
        state_->icons.push_back(pixmap_of(image));
    }
    state_->emit_signal("NewIcon");
}

void Notifier::set_tool_tip(const QString& text) {
    state_->tool_tip = text;
    state_->emit_signal("NewTitle");
    state_->emit_signal("NewToolTip");
}

// Without a menu the rows are dropped, not kept for later; the menu is made in the constructor or
// not at all.
void Notifier::set_rows(std::vector<std::optional<QString>> rows) {
    if (state_->menu) {
        state_->menu->set_rows(std::move(rows));
    }
}

// The pointer belongs to the item and must not be used after the Notifier is destroyed.
const DbusMenu* Notifier::menu() const {
    return state_->menu.get();
}

bool Notifier::on_bus() const {
    return state_->on_bus;
}

QString Notifier::service() const {
    return state_->service;
}

// False until the watcher's answer has come in through the event loop, even if a panel was there
// at construction.
bool Notifier::shown() const {
    return state_->shown;
}

// Replaces the earlier listener and does not report the current value, so a caller who needs that
// reads shown() as well. An empty function turns the reports off.
void Notifier::on_shown_changed(std::function<void(bool)> listener) {
    state_->shown_changed = std::move(listener);
}

}  // namespace quenlo::ui::status_item
