// The XDG desktop portal's appearance settings over the session bus.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QVariant>

#include "platform/appearance.hpp"

namespace quenlo::platform::appearance {

namespace {

const QString SERVICE = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PATH = QStringLiteral("/org/freedesktop/portal/desktop");
const QString INTERFACE = QStringLiteral("org.freedesktop.portal.Settings");
// Used both as the argument of Read and as the filter on incoming signals.
const QString NAMESPACE = QStringLiteral("org.freedesktop.appearance");
// A desktop without a portal answers at once; a slow one must not hold up start.
constexpr int TIMEOUT_MS = 500;

// Settings.Read wraps the value in one more variant than ReadOne does.
std::optional<std::uint32_t> as_number(QVariant value) {
    // Unwraps to any depth, so a value 1 inside two variants and a value 1 inside one both come
    // out as 1. What is left must convert to an unsigned number, else the result is empty.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    bool ok = false;
    const auto number = value.toUInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return number;
}

class PortalSource final : public QObject, public Source {
    Q_OBJECT
  public:
    explicit PortalSource(QDBusConnection bus) : bus_(std::move(bus)) {
        for (const char* key : {"color-scheme", "contrast", "reduced-motion"}) {
            // Stores an entry even when the portal gave no answer, since changed() takes the keys
            // present here as the ones to follow. Each key is a separate blocking call with its
            // own timeout.
            values_[key] = ask(QString::fromLatin1(key));
        }
        // The slot is matched by its text signature at run time, so it must keep agreeing with
        // changed() and with the signal's two strings and a variant.
        bus_.connect(SERVICE, PATH, INTERFACE, QStringLiteral("SettingChanged"), this,
                     SLOT(changed(QString, QString, QDBusVariant)));
    }

    Reading read() const override {
        Reading reading;
        // The condition asks whether a number is known, not whether it is nonzero: a stored 0
        // still goes through the conversion, which turns it into an empty setting.
        if (const auto scheme = values_.value(QStringLiteral("color-scheme"))) {
            reading.dark = dark_from_color_scheme(*scheme);
        }
        if (const auto contrast = values_.value(QStringLiteral("contrast"))) {
            reading.increase_contrast = from_preference(*contrast);
        }
        if (const auto motion = values_.value(QStringLiteral("reduced-motion"))) {
            reading.reduce_motion = from_preference(*motion);
        }
        return reading;
    }

  private slots:
    void changed(const QString& name_space, const QString& key, const QDBusVariant& value) {
        // The signal covers every namespace of the portal's settings, so unrelated ones are
        // dropped here.
        if (name_space != NAMESPACE || !values_.contains(key)) {
            return;
        }
        // Stored before on_change runs, because the listener calls read() straight away. A value
        // that is no number empties the entry.
        values_[key] = as_number(value.variant());
        if (on_change) {
            on_change();
        }
    }

  private:
    std::optional<std::uint32_t> ask(const QString& key) {
        auto call =
            QDBusMessage::createMethodCall(SERVICE, PATH, INTERFACE, QStringLiteral("Read"));
        call << NAMESPACE << key;
        const QDBusMessage answer = bus_.call(call, QDBus::Block, TIMEOUT_MS);
        // Errors and timeouts arrive as a message of another type, and count as no answer.
        if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
            return std::nullopt;
        }
        return as_number(answer.arguments().constFirst());
    }

    QDBusConnection bus_;
    // A key with an empty value is followed but has no usable number yet.
    QHash<QString, std::optional<std::uint32_t>> values_;
};

}  // namespace

std::unique_ptr<Source> portal_source() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a bus there is no source, and Desktop works with the null pointer.
    if (!bus.isConnected()) {
        return nullptr;
    }
    return std::make_unique<PortalSource>(bus);
}

}  // namespace quenlo::platform::appearance

#include "appearance_portal.moc"
