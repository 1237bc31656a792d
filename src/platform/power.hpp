#pragma once
// Low-power mode: power-profiles-daemon's active profile is "power-saver".
// The daemon answers under its older name net.hadess.PowerProfiles and, from
// version 0.20, org.freedesktop.UPower.PowerProfiles; the older is asked first.
// It lives on the system bus; the caller hands the connection in.

#include <QDBusConnection>
#include <QObject>
#include <optional>
#include <string_view>

namespace quenlo::platform::power {

// Whether a profile name means low-power mode.
[[nodiscard]] bool saves_power(std::string_view profile);

// The daemon's verdict; none when no daemon answers.
[[nodiscard]] std::optional<bool> low_power(const QDBusConnection& bus);

// Calls `changed` whenever the daemon announces a new active profile.
class ProfileWatch final : public QObject {
    Q_OBJECT
  public:
    explicit ProfileWatch(QDBusConnection bus, QObject* parent = nullptr);

  Q_SIGNALS:
    void changed();

  private Q_SLOTS:
    void properties_changed(const QString& interface, const QVariantMap& changed,
                            const QStringList& invalidated);
};

}  // namespace quenlo::platform::power
