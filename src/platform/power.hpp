#pragma once
// Low-power mode: power-profiles-daemon's active profile is "power-saver".
// The daemon answers under its older name net.hadess.PowerProfiles and, from
// version 0.20, org.freedesktop.UPower.PowerProfiles; the older is asked first.
// It lives on the system bus; the caller hands the connection in.

#include <QDBusConnection>
#include <QObject>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

class QDBusPendingCallWatcher;

namespace quenlo::platform::power {

// Whether a profile name means low-power mode.
[[nodiscard]] bool saves_power(std::string_view profile);

// Low-power mode in the daemon's answer: a text naming one of its profiles
// ("power-saver", "balanced", "performance"); none for anything else.
[[nodiscard]] std::optional<bool> low_power_of(const QVariant& profile);

// The daemon's verdict; none when no daemon answers (or answers garbage).
// A blocking call with a short limit.
[[nodiscard]] std::optional<bool> low_power(const QDBusConnection& bus);

// Low-power mode as the daemon last told it, followed through its change
// signals and its coming and going, without ever waiting for it: asked at
// once and again when it comes back. A daemon that leaves or announces a
// profile it should not leaves the last verdict, with one log line.
class ProfileWatch final : public QObject {
    Q_OBJECT
  public:
    explicit ProfileWatch(QDBusConnection bus, QObject* parent = nullptr);

    // None until the daemon first answered.
    [[nodiscard]] std::optional<bool> low_power() const { return low_; }

  Q_SIGNALS:
    // low_power() changed.
    void changed();

  private Q_SLOTS:
    void properties_changed(const QString& interface, const QVariantMap& changed,
                            const QStringList& invalidated);
    void registered(const QString& service);
    void unregistered(const QString& service);

  private:
    void ask(const QString& service);
    void answered(QDBusPendingCallWatcher* call, std::size_t name, std::uint64_t asked);
    void take(const QVariant& profile);

    QDBusConnection bus_;
    std::optional<bool> low_;
    // Counts the verdicts taken, so that an answer asked for before a
    // newer announcement is not taken over it.
    std::uint64_t taken_ = 0;
    std::uint8_t present_ = 0;  // the daemon's names that answered, one bit each
};

}  // namespace quenlo::platform::power
