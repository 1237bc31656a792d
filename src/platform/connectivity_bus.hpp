#pragma once
// NetworkManager's verdict read over the system bus and followed through its
// change signals; none where NetworkManager does not run.

#include <QDBusConnection>
#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/connectivity.hpp"

namespace quenlo::platform::connectivity {

// Asks NetworkManager once; none when it does not answer (or answers garbage).
[[nodiscard]] std::optional<Connectivity> read(const QDBusConnection& bus);

// The latest verdict, shared with the threads that read it (Unknown while
// NetworkManager has not answered or is gone).
using Shared = std::shared_ptr<std::atomic<Connectivity>>;

// Reads once, then follows the property's changes and NetworkManager coming
// and going, on the thread it lives on (the main thread, with an event loop).
// A value it should not send leaves the last verdict; its leaving makes the
// verdict unknown (the routes tell then); either is one log line.
class Follow final : public QObject {
    Q_OBJECT
  public:
    Follow(QDBusConnection bus, QObject* parent = nullptr);

    [[nodiscard]] const Shared& shared() const { return shared_; }

  private Q_SLOTS:
    void properties_changed(const QString& interface, const QVariantMap& changed,
                            const QStringList& invalidated);
    void owner_changed(const QString& name, const QString& before, const QString& after);

  private:
    void ask();
    // Garbage leaves the last verdict, said in the log.
    static void refused();

    QDBusConnection bus_;
    Shared shared_ = std::make_shared<std::atomic<Connectivity>>(Connectivity::Unknown);
};

}  // namespace quenlo::platform::connectivity
