/*
 * Answers com.canonical.dbusmenu calls from a plain vector of labels. set_rows replaces that
 * vector, raises the revision and sends LayoutUpdated; a panel then calls back, and handleMessage
 * builds its answer from the same rows, so no reply is cached. A click travels the other way:
 * Event or EventGroup checks the id, choose queues the row's index on the application's event
 * loop, and the callback runs from there. The state sits in a shared_ptr, and queued clicks hold
 * it weakly so they can tell when the menu is gone.
 */
#include "ui/surroundings/status_item/dbus_menu.hpp"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>

namespace quenlo::ui::status_item::dbusmenu {

// One item and its children, as the layout carries it: (ia{sv}av).
struct Layout {
    int id = 0;
    QVariantMap properties;
    // Each child is a whole Layout wrapped in a variant, since a D-Bus signature cannot contain
    // itself.
    QList<QDBusVariant> children;
};

// One item's properties: (ia{sv}).
struct Properties {
    int id = 0;
    QVariantMap properties;
};

}  // namespace quenlo::ui::status_item::dbusmenu

// Stands at global scope because the macro specialises a Qt template. With it QVariant::fromValue
// can carry the struct into a reply.
Q_DECLARE_METATYPE(quenlo::ui::status_item::dbusmenu::Layout)
Q_DECLARE_METATYPE(quenlo::ui::status_item::dbusmenu::Properties)

namespace quenlo::ui::status_item {
namespace dbusmenu {

// Writes the fields in the order of the signature. The operators sit in the struct's own namespace
// so that Qt's templates find them by argument-dependent lookup.
QDBusArgument& operator<<(QDBusArgument& out, const Layout& layout) {
    out.beginStructure();
    out << layout.id << layout.properties;
    // The element type is named up front so that an item without children still gives a typed
    // empty array, av, as the signature needs.
    out.beginArray(qMetaTypeId<QDBusVariant>());
    for (const QDBusVariant& child : layout.children) {
        out << child;
    }
    out.endArray();
    out.endStructure();
    return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, Layout& layout) {
    in.beginStructure();
    in >> layout.id >> layout.properties;
    in.beginArray();
    // The target may already hold children, and the loop below appends.
    layout.children.clear();
    while (!in.atEnd()) {
        QDBusVariant child;
        in >> child;
        layout.children.push_back(child);
    }
    in.endArray();
    in.endStructure();
    return in;
}
QDBusArgument& operator<<(QDBusArgument& out, const Properties& item) {
    out.beginStructure();
    out << item.id << item.properties;
    out.endStructure();
    return out;
}
// Registering a type with QtDBus takes both operators, so the readers are needed even though this
// menu only sends these structs. Fields are read in the order they are written.
const QDBusArgument& operator>>(const QDBusArgument& in, Properties& item) {
    in.beginStructure();
    in >> item.id >> item.properties;
    in.endStructure();
    return in;
}

}  // namespace dbusmenu

namespace {

constexpr const char* menu_interface = "com.canonical.dbusmenu";
constexpr const char* properties_interface = "org.freedesktop.DBus.Properties";

// The lambda initialises a function-local static, so the registrations run once per process and
// later menus skip them. Without them Qt cannot marshal these structs when a QVariant holds them.
void register_types() {
    static const bool done = [] {
        qDBusRegisterMetaType<dbusmenu::Layout>();
        qDBusRegisterMetaType<dbusmenu::Properties>();
        // The list is a type of its own to Qt, and GetGroupProperties replies with a whole list in
        // one QVariant.
        qDBusRegisterMetaType<QList<dbusmenu::Properties>>();
        return true;
    }();
    (void)done;
}

// Only the names asked for; all of them when none are.
QVariantMap only(const QVariantMap& all, const QStringList& names) {
    if (names.isEmpty()) {
        return all;
    }
    QVariantMap out;
    for (const QString& name : names) {
        // A name the item does not have is left out without an error: a separator asked for "type"
        // and "label" answers with "type" alone.
        if (const auto found = all.constFind(name); found != all.constEnd()) {
            out.insert(name, *found);
        }
    }
    return out;
}

}  // namespace

// The object Qt hands the messages for the menu's path to. The bus keeps a plain pointer to it, so
// it must be unregistered before the last shared_ptr goes.
struct DbusMenu::State final : QDBusVirtualObject {
    QDBusConnection bus;
    std::function<void(std::size_t)> chosen;
    // A separator takes up an index too: with Open, a separator and Quit, the last row has index 2
    // and id 3.
    std::vector<std::optional<QString>> rows;
    // Rises by one with each set_rows, so the first rows set go out as revision 2.
    unsigned revision = 1;
    bool on_bus = false;
    // Weak, as a shared_ptr to itself would keep the state alive for good. DbusMenu's constructor
    // fills it in, once the owning shared_ptr exists.
    std::weak_ptr<State> self;

    explicit State(QDBusConnection connection) : bus(std::move(connection)) {}

    // Accepts the root as well as the rows. The upper bound is inclusive because ids run one ahead
    // of indices: with 3 rows, 0 to 3 pass while 4 and -1 do not.
    [[nodiscard]] bool known(int id) const {
        return id >= 0 && static_cast<std::size_t>(id) <= rows.size();
    }

    // The id must have passed known() first, as the row is indexed without a bounds check.
    [[nodiscard]] QVariantMap properties_of(int id) const {
        QVariantMap p;
        if (id == 0) {
            // The root has no row behind it; this property marks it as the item that holds the
            // others.
            p[QStringLiteral("children-display")] = QStringLiteral("submenu");
            return p;
        }
        const std::optional<QString>& row = rows[static_cast<std::size_t>(id - 1)];
        if (!row) {
            p[QStringLiteral("type")] = QStringLiteral("separator");
            return p;
        }
        // An underscore marks the access key in these labels: a plain one is doubled.
        QString label = *row;
        // replace() edits in place, hence the copy: a row my_file goes out as my__file while the
        // stored row keeps its single underscore.
        p[QStringLiteral("label")] = label.replace(QLatin1Char('_'), QStringLiteral("__"));
        p[QStringLiteral("enabled")] = true;
        p[QStringLiteral("visible")] = true;
        return p;
    }

    // Builds the tree afresh, calling itself once for each row. Only the root has children, so the
    // recursion stops after one level whatever depth is asked for. Depth 0 gives the root alone, 1
    // the root with its rows, and a negative depth sets no limit. The name filter applies to the
    // root and the rows alike.
    [[nodiscard]] dbusmenu::Layout layout_of(int id, int depth, const QStringList& names) const {
        dbusmenu::Layout layout{id, only(properties_of(id), names), {}};
        if (id == 0 && depth != 0) {
            for (std::size_t i = 0; i < rows.size(); ++i) {
                layout.children.push_back(QDBusVariant(QVariant::fromValue(
                    layout_of(static_cast<int>(i) + 1, depth < 0 ? depth : depth - 1, names))));
            }
        }
        return layout;
    }

    // Runs the row once the call is answered, outside the bus's dispatch.
    void choose(int id) const {
        // known() also accepts 0, so the root is turned away by the first test. The row may be
        // indexed only after both tests pass, so their order matters. A click on the root or a
        // separator does nothing.
        if (id < 1 || !known(id) || !rows[static_cast<std::size_t>(id - 1)]) {
            return;
        }
        // A queued call runs on a later turn of the event loop even when the caller is already on
        // the application's thread, so the callback may open windows or change the rows without
        // re-entering this handler.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak = self, index = static_cast<std::size_t>(id - 1)] {
                // The menu may be destroyed or given fewer rows while the click waits, so both are
                // checked again. The locked pointer also keeps the state alive for as long as the
                // callback runs, even if that destroys the menu.
                const auto state = weak.lock();
                if (state && state->chosen && index < state->rows.size()) {
                    state->chosen(index);
                }
            },
            Qt::QueuedConnection);
    }

    [[nodiscard]] QVariantMap menu_properties() const {
        QVariantMap all;
        // Unsigned, so that it goes out as the type u declared in introspect().
        all[QStringLiteral("Version")] = 3U;
        all[QStringLiteral("TextDirection")] = QStringLiteral("ltr");
        all[QStringLiteral("Status")] = QStringLiteral("normal");
        all[QStringLiteral("IconThemePath")] = QStringList{};
        return all;
    }

    // Serves the standard Properties interface. The property name is the second argument, after an
    // interface name that is not looked at. Members other than GetAll and Get return false; the
    // properties are read-only.
    bool properties_call(const QDBusMessage& message, const QDBusConnection& connection) const {
        const QString member = message.member();
        const QList<QVariant> args = message.arguments();
        const QVariantMap all = menu_properties();
        if (member == QLatin1String("GetAll")) {
            connection.send(message.createReply(QVariant::fromValue(all)));
            return true;
        }
        if (member == QLatin1String("Get")) {
            const auto found = all.constFind(args.value(1).toString());
            // Get answers with a variant, so the value is wrapped in a QDBusVariant; a bare value
            // would go out under its own type.
            connection.send(found == all.constEnd()
                                ? message.createErrorReply(
                                      QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                      args.value(1).toString())
                                : message.createReply(QVariant::fromValue(QDBusVariant(*found))));
            return true;
        }
        return false;
    }

    // Takes the calls made to the menu's path. True means that a reply, perhaps an error, was sent
    // from here; false leaves the message to Qt. Calls on the Properties interface are split off
    // first, and the rest are told apart by member name.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() == QLatin1String(properties_interface)) {
            return properties_call(message, connection);
        }
        const QString member = message.member();
        const QList<QVariant> args = message.arguments();
        // Returns true because an error reply answers the call as well, which lets the branches
        // below return its result directly.
        const auto no_item = [&](int id) {
            connection.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                         QStringLiteral("no menu item %1").arg(id)));
            return true;
        };
        if (member == QLatin1String("GetLayout")) {
            const int parent = args.value(0).toInt();
            if (!known(parent)) {
                return no_item(parent);
            }
            const dbusmenu::Layout layout =
                layout_of(parent, args.value(1).toInt(), args.value(2).toStringList());
            // The method has two out arguments, so the reply takes a list of two values and not
            // one struct.
            connection.send(message.createReply(
                QList<QVariant>{QVariant::fromValue(revision), QVariant::fromValue(layout)}));
            return true;
        }
        if (member == QLatin1String("GetGroupProperties")) {
            QList<int> ids;
            // An array of ints arrives still marshalled, as a QDBusArgument, and has to be
            // streamed out.
            args.value(0).value<QDBusArgument>() >> ids;
            const QStringList names = args.value(1).toStringList();
            QList<dbusmenu::Properties> out;
            for (const int id : ids) {
                // An unknown id drops out of the answer and the others are still served, unlike
                // GetLayout, which fails the call.
                if (known(id)) {
                    out.push_back({id, only(properties_of(id), names)});
                }
            }
            connection.send(message.createReply(QVariant::fromValue(out)));
            return true;
        }
        if (member == QLatin1String("GetProperty")) {
            const int id = args.value(0).toInt();
            if (!known(id)) {
                return no_item(id);
            }
            const QVariantMap all = properties_of(id);
            const auto found = all.constFind(args.value(1).toString());
            connection.send(message.createReply(
                QVariant::fromValue(QDBusVariant(found == all.constEnd() ? QVariant() : *found))));
            return true;
        }
        if (member == QLatin1String("Event")) {
            const int id = args.value(0).toInt();
            if (!known(id)) {
                return no_item(id);
            }
            // Other kinds of event are acknowledged and have no effect.
            if (args.value(1).toString() == QLatin1String("clicked")) {
                choose(id);
            }
            connection.send(message.createReply());
            return true;
        }
        // Handles a batch of events, where an unknown id is collected for the reply and does not
        // stop the rest. With 2 rows, clicks on ids 1 and 5 queue index 0 and report 5.
        if (member == QLatin1String("EventGroup")) {
            QList<int> errors;
            const QDBusArgument events = args.value(0).value<QDBusArgument>();
            events.beginArray();
            while (!events.atEnd()) {
                int id = 0;
                QString kind;
                QDBusVariant data;
                uint timestamp = 0;
                events.beginStructure();
                // All four fields are read, though two go unused, to keep the reader in step with
                // the structure.
                events >> id >> kind >> data >> timestamp;
                events.endStructure();
                if (!known(id)) {
                    errors.push_back(id);
                } else if (kind == QLatin1String("clicked")) {
                    choose(id);
                }
            }
            events.endArray();
            connection.send(message.createReply(QVariant::fromValue(errors)));
            return true;
        }
        if (member == QLatin1String("AboutToShow")) {
            // False says that no fresh layout is needed: rows are pushed by set_rows, which
            // announces them itself, and are not made when the menu opens.
            connection.send(message.createReply(QVariant(false)));
            return true;
        }
        if (member == QLatin1String("AboutToShowGroup")) {
            connection.send(message.createReply(QList<QVariant>{
                QVariant::fromValue(QList<int>{}), QVariant::fromValue(QList<int>{})}));
            return true;
        }
        return false;
    }

    // Qt uses this text when a client introspects the path. The compiler cannot compare it with
    // the code, so a change to a method, an argument type or menu_properties() has to be repeated
    // here.
    QString introspect(const QString&) const override {
        return QStringLiteral(
            "<interface name=\"com.canonical.dbusmenu\">"
            "<property name=\"Version\" type=\"u\" access=\"read\"/>"
            "<property name=\"TextDirection\" type=\"s\" access=\"read\"/>"
            "<property name=\"Status\" type=\"s\" access=\"read\"/>"
            "<property name=\"IconThemePath\" type=\"as\" access=\"read\"/>"
            "<method name=\"GetLayout\"><arg type=\"i\" name=\"parentId\" direction=\"in\"/>"
            "<arg type=\"i\" name=\"recursionDepth\" direction=\"in\"/>"
            "<arg type=\"as\" name=\"propertyNames\" direction=\"in\"/>"
            "<arg type=\"u\" name=\"revision\" direction=\"out\"/>"
            "<arg type=\"(ia{sv}av)\" name=\"layout\" direction=\"out\"/></method>"
            "<method name=\"GetGroupProperties\"><arg type=\"ai\" name=\"ids\" direction=\"in\"/>"
            "<arg type=\"as\" name=\"propertyNames\" direction=\"in\"/>"
            "<arg type=\"a(ia{sv})\" name=\"properties\" direction=\"out\"/></method>"
            "<method name=\"GetProperty\"><arg type=\"i\" name=\"id\" direction=\"in\"/>"
            "<arg type=\"s\" name=\"name\" direction=\"in\"/>"
            "<arg type=\"v\" name=\"value\" direction=\"out\"/></method>"
            "<method name=\"Event\"><arg type=\"i\" name=\"id\" direction=\"in\"/>"
            "<arg type=\"s\" name=\"eventId\" direction=\"in\"/>"
            "<arg type=\"v\" name=\"data\" direction=\"in\"/>"
            "<arg type=\"u\" name=\"timestamp\" direction=\"in\"/></method>"
            "<method name=\"EventGroup\"><arg type=\"a(isvu)\" name=\"events\" direction=\"in\"/>"
            "<arg type=\"ai\" name=\"idErrors\" direction=\"out\"/></method>"
            "<method name=\"AboutToShow\"><arg type=\"i\" name=\"id\" direction=\"in\"/>"
            "<arg type=\"b\" name=\"needUpdate\" direction=\"out\"/></method>"
            "<method name=\"AboutToShowGroup\"><arg type=\"ai\" name=\"ids\" direction=\"in\"/>"
            "<arg type=\"ai\" name=\"updatesNeeded\" direction=\"out\"/>"
            "<arg type=\"ai\" name=\"idErrors\" direction=\"out\"/></method>"
            "<signal name=\"ItemsPropertiesUpdated\">"
            "<arg type=\"a(ia{sv})\" name=\"updatedProps\" direction=\"out\"/>"
            "<arg type=\"a(ias)\" name=\"removedProps\" direction=\"out\"/></signal>"
            "<signal name=\"LayoutUpdated\"><arg type=\"u\" name=\"revision\" direction=\"out\"/>"
            "<arg type=\"i\" name=\"parent\" direction=\"out\"/></signal>"
            "<signal name=\"ItemActivationRequested\">"
            "<arg type=\"i\" name=\"id\" direction=\"out\"/>"
            "<arg type=\"u\" name=\"timestamp\" direction=\"out\"/></signal>"
            "</interface>");
    }
};

DbusMenu::DbusMenu(QDBusConnection bus, std::function<void(std::size_t)> chosen)
    : state_(std::make_shared<State>(std::move(bus))) {
    // Comes before the object goes on the bus, so that the first call can already be answered with
    // the custom types.
    register_types();
    State& s = *state_;
    s.self = state_;
    s.chosen = std::move(chosen);
    // If either step fails, the menu still stores rows and counts revisions but sends no signals.
    s.on_bus =
        s.bus.isConnected() && s.bus.registerVirtualObject(QString::fromLatin1(menu_path), &s);
}

// Unregisters while state_ still holds the object, since the bus has only a plain pointer. The
// test keeps a menu that failed to get the path from removing another object registered there.
DbusMenu::~DbusMenu() {
    if (state_->on_bus) {
        state_->bus.unregisterObject(QString::fromLatin1(menu_path));
    }
}

// Rows and revision change before the signal goes out, so a panel that asks for the layout in
// response gets the new rows under the new number.
void DbusMenu::set_rows(std::vector<std::optional<QString>> rows) {
    State& s = *state_;
    s.rows = std::move(rows);
    ++s.revision;
    if (s.on_bus) {
        QDBusMessage changed = QDBusMessage::createSignal(QString::fromLatin1(menu_path),
                                                          QString::fromLatin1(menu_interface),
                                                          QStringLiteral("LayoutUpdated"));
        // The second value is the parent whose layout changed; 0 is the root and so covers the
        // whole menu.
        changed << s.revision << 0;
        s.bus.send(changed);
    }
}

bool DbusMenu::on_bus() const {
    return state_->on_bus;
}

unsigned DbusMenu::revision() const {
    return state_->revision;
}

}  // namespace quenlo::ui::status_item
