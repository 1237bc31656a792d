/*
 * Turns the D-Bus traffic of media players into `State` snapshots, queued in `heard_` until `take`
 * empties it. `Ear` subscribes first, then asks the bus which players are already there and
 * resolves each to its unique name, because signals carry the sender's unique name and `names_`
 * has to translate it. `apply` merges the properties from signals and from GetAll answers into one
 * state per player in `states_`, and a copy is queued after each merge. Slots and reply handlers
 * share these members without a lock, so they must run on one thread.
 */
#include "platform/mpris.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <map>

#include "base/outside_text.hpp"
#include "platform/bus_connection.hpp"

namespace quenlo::platform::mpris {

namespace {

const QString PREFIX = QStringLiteral("org.mpris.MediaPlayer2.");
const QString PATH = QStringLiteral("/org/mpris/MediaPlayer2");
const QString PLAYER = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString PROPERTIES = QStringLiteral("org.freedesktop.DBus.Properties");
const QString DBUS = QStringLiteral("org.freedesktop.DBus");
const QString DBUS_PATH = QStringLiteral("/org/freedesktop/DBus");
// A player that does not answer within this long is asked nothing more.
constexpr int ANSWER_MS = 2000;

// A value as it comes over the bus, without the variants wrapped around it.
QVariant unwrapped(QVariant value) {
    // A variant may hold another variant, so this peels until a plain value is left; an invalid
    // QVariant passes through as it is.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// A dictionary a{sv}, whether Qt demarshalled it already or not.
QVariantMap as_map(const QVariant& value) {
    const QVariant plain = unwrapped(value);
    // A map nested inside another, as Metadata is, can arrive still marshalled, and toMap() would
    // give an empty map for it.
    if (plain.userType() == qMetaTypeId<QDBusArgument>())
        return qdbus_cast<QVariantMap>(plain.value<QDBusArgument>());
    return plain.toMap();
}

// None for a missing value or another type. MPRIS defines track ids as object paths, but a plain
// string is taken as well.
std::optional<std::string> text(const QVariant& value) {
    const QVariant plain = unwrapped(value);
    if (plain.userType() == qMetaTypeId<QDBusObjectPath>())
        return plain.value<QDBusObjectPath>().path().toStdString();
    if (plain.userType() == QMetaType::QString)
        return plain.toString().toStdString();
    return std::nullopt;
}

// The list "A", "B" gives "A, B", and a lone string converts to a list of one. A missing value or
// an empty list gives none, not an empty string.
std::optional<std::string> names(const QVariant& value) {
    const QVariant plain = unwrapped(value);
    QStringList list;
    if (plain.userType() == qMetaTypeId<QDBusArgument>())
        list = qdbus_cast<QStringList>(plain.value<QDBusArgument>());
    else if (plain.canConvert<QStringList>())
        list = plain.toStringList();
    if (list.isEmpty())
        return std::nullopt;
    return list.join(QStringLiteral(", ")).toStdString();
}

std::optional<std::string> shown(const std::optional<std::string>& told) {
    if (!told)
        return std::nullopt;
    return base::without_controls(*told, base::Breaks::ToSpace);
}

std::optional<double> number(const QVariant& value) {
    const QVariant plain = unwrapped(value);
    bool ok = false;
    const double n = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

// Takes what a set of Player properties says into a state.
void apply(State& state, const QVariantMap& properties) {
    // A key absent from the map leaves its field alone: a change that tells only PlaybackStatus
    // keeps the title heard before.
    if (const auto found = properties.find(QStringLiteral("PlaybackStatus"));
        found != properties.end()) {
        state.status = text(*found);
    }
    if (const auto found = properties.find(QStringLiteral("Metadata")); found != properties.end()) {
        // Metadata comes as one whole map, so all its fields are overwritten: a new track without
        // xesam:audioBPM resets the `bpm` of the track before to none.
        const QVariantMap metadata = as_map(*found);
        state.track_id = text(metadata.value(QStringLiteral("mpris:trackid")));
        // A player's words are outside text: nothing in them may show them
        // other than they read.
        state.title = shown(text(metadata.value(QStringLiteral("xesam:title"))));
        state.artist = shown(names(metadata.value(QStringLiteral("xesam:artist"))));
        state.bpm = number(metadata.value(QStringLiteral("xesam:audioBPM")));
    }
}

}  // namespace

// Held through a unique_ptr so that its address stays the same when a `Listener` moves: the bus
// connections and the reply handlers point to this object.
class Listener::Ear final : public QObject {
    Q_OBJECT
  public:
    explicit Ear(QDBusConnection bus) : bus_(std::move(bus)) {}

    bool listen() {
        // The empty service name matches any sender, since the players are not known beforehand.
        const bool heard =
            bus_.connect(QString(), PATH, PROPERTIES, QStringLiteral("PropertiesChanged"), this,
                         SLOT(changed(QDBusMessage)));
        const bool owners = bus_.connect(DBUS, DBUS_PATH, DBUS, QStringLiteral("NameOwnerChanged"),
                                         this, SLOT(owner(QString, QString, QString)));
        if (!heard || !owners)
            return false;
        // Asked only after subscribing: a player that turns up in between is then told by
        // NameOwnerChanged, where the other order could miss it in both.
        const auto call =
            QDBusMessage::createMethodCall(DBUS, DBUS_PATH, DBUS, QStringLiteral("ListNames"));
        watch(bus_.asyncCall(call, ANSWER_MS), [this](const QDBusMessage& reply) {
            for (const QString& name : reply.arguments().value(0).toStringList()) {
                if (name.startsWith(PREFIX))
                    ask_owner(name);
            }
        });
        return true;
    }

    std::vector<State> take() { return std::exchange(heard_, {}); }

  private Q_SLOTS:
    void changed(const QDBusMessage& message) {
        const QList<QVariant> arguments = message.arguments();
        // PropertiesChanged also comes for other interfaces on the same path. value(0) of an empty
        // message is an invalid QVariant, which reads as "" and is dropped here too.
        if (arguments.value(0).toString() != PLAYER)
            return;
        const auto name = names_.find(message.service());
        if (name == names_.end())
            return;  // not a player's name (yet): its state comes once its owner is known
        State& state = state_of(name->second);
        apply(state, as_map(arguments.value(1)));
        const QStringList invalidated = arguments.value(2).toStringList();
        // An invalidated property is named without its value, so the whole set is asked for again.
        // The state queued below still has the old value; another follows once the player answers.
        if (invalidated.contains(QStringLiteral("PlaybackStatus")) ||
            invalidated.contains(QStringLiteral("Metadata"))) {
            ask_state(name->second, message.service());
        }
        heard_.push_back(state);
    }

    // The arguments are the name, its old owner and its new one: "" then ":1.42" is an arrival,
    // ":1.42" then "" a departure. With both set the name changed hands, so the old player is
    // queued as gone before the new owner is asked.
    void owner(const QString& name, const QString& before, const QString& after) {
        if (!name.startsWith(PREFIX))
            return;
        if (!before.isEmpty()) {
            names_.erase(before);
            State gone{name.toStdString()};
            gone.gone = true;
            states_.erase(name);
            heard_.push_back(std::move(gone));
        }
        if (!after.isEmpty()) {
            names_[after] = name;
            ask_state(name, after);
        }
    }

  private:
    // The watcher is a child of this object, so `done` is not called once the object is destroyed.
    // Error replies, timeouts included, are dropped without a word.
    template <class F>
    void watch(const QDBusPendingCall& call, F done) {
        auto* watcher = new QDBusPendingCallWatcher(call, this);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
                         [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                             finished->deleteLater();
                             const QDBusMessage reply = finished->reply();
                             if (reply.type() == QDBusMessage::ReplyMessage)
                                 done(reply);
                         });
    }

    void ask_owner(const QString& name) {
        auto call =
            QDBusMessage::createMethodCall(DBUS, DBUS_PATH, DBUS, QStringLiteral("GetNameOwner"));
        call << name;
        watch(bus_.asyncCall(call, ANSWER_MS), [this, name](const QDBusMessage& reply) {
            const QString unique = reply.arguments().value(0).toString();
            // NameOwnerChanged may have entered this owner while the answer was on its way, and
            // its state has then been asked for already.
            if (unique.isEmpty() || names_.contains(unique))
                return;
            names_[unique] = name;
            ask_state(name, unique);
        });
    }

    // The call goes to the unique name, so the answer comes from this very connection and not from
    // a later owner of the player's name.
    void ask_state(const QString& name, const QString& unique) {
        auto call =
            QDBusMessage::createMethodCall(unique, PATH, PROPERTIES, QStringLiteral("GetAll"));
        call << PLAYER;
        watch(bus_.asyncCall(call, ANSWER_MS), [this, name, unique](const QDBusMessage& reply) {
            const auto known = names_.find(unique);
            if (known == names_.end() || known->second != name)
                return;  // the player left meanwhile
            State& state = state_of(name);
            apply(state, as_map(reply.arguments().value(0)));
            heard_.push_back(state);
        });
    }

    // The reference holds until `owner` erases the entry; adding other players to the std::map
    // does not move it.
    State& state_of(const QString& name) {
        auto [found, made] = states_.try_emplace(name, State{name.toStdString()});
        return found->second;
    }

    QDBusConnection bus_;
    std::map<QString, QString> names_;  // unique name -> the player's name
    std::map<QString, State> states_;   // by the player's name
    std::vector<State> heard_;
};

std::optional<Listener> Listener::hearing(Bus bus) {
    QDBusConnection connection = platform::connection(bus);
    if (!connection.isConnected())
        return std::nullopt;
    auto ear = std::make_unique<Ear>(connection);
    if (!ear->listen())
        return std::nullopt;
    return Listener(std::move(ear));
}

Listener::Listener(std::unique_ptr<Ear> ear) : ear_(std::move(ear)) {}
// Defaulted here, where `Ear` is a complete type, as the unique_ptr needs in order to delete it.
Listener::Listener(Listener&&) noexcept = default;
Listener& Listener::operator=(Listener&&) noexcept = default;
Listener::~Listener() = default;

std::vector<State> Listener::take() {
    // A listener that was moved from has no `ear_` and yields nothing.
    return ear_ ? ear_->take() : std::vector<State>{};
}

}  // namespace quenlo::platform::mpris

#include "mpris.moc"
