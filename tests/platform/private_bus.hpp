#pragma once
// A private D-Bus daemon of the test's own, standing in for the system bus:
// the code under test is handed its address, so nothing of the machine's
// own buses is asked or disturbed.

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace quenlo::platform::testing {

class PrivateBus final {
  public:
    PrivateBus() {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
        if (!daemon_.waitForStarted(5000)) {
            return;
        }
        while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
        }
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        if (!address_.isEmpty()) {
            connection_ = QDBusConnection::connectToBus(address_, name());
        }
    }
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus(name());
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    [[nodiscard]] const QString& address() const { return address_; }
    // The test's own connection to the bus (not connected when the daemon
    // did not start).
    [[nodiscard]] const QDBusConnection& connection() const { return connection_; }

  private:
    QString name() const { return QStringLiteral("private bus ") + address_; }

    QProcess daemon_;
    QString address_;
    QDBusConnection connection_{QStringLiteral("not connected")};
};

}  // namespace quenlo::platform::testing
