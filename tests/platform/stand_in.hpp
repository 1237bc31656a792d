#pragma once
// A stand-in D-Bus service for bus tests: it takes a name on the session bus
// (or on a private bus given by its address) and answers the calls to its
// objects through a handler, on a thread and a connection of its own (the
// code under test asks with blocking calls).

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QThread>
#include <functional>
#include <optional>
#include <vector>

namespace quenlo::platform::testing {

class StandIn final : public QThread {
  public:
    // The reply to a call, or none to refuse it as unknown.
    using Handler = std::function<std::optional<QDBusMessage>(const QDBusMessage&)>;

    StandIn(QString service, QString path, Handler handler, QString address = {})
        : service_(std::move(service)),
          path_(std::move(path)),
          handler_(std::move(handler)),
          address_(std::move(address)) {}
    ~StandIn() override {
        quit();
        wait();
    }

    // Whether the name is free on this bus (no real service holds it).
    static bool free(const QString& service) {
        auto* bus = QDBusConnection::sessionBus().interface();
        return bus != nullptr && !bus->isServiceRegistered(service).value() &&
               !bus->activatableServiceNames().value().contains(service);
    }

    // Sends a message (a signal) from the stand-in's own connection, so that
    // it comes from the service's name. Any thread, once serving.
    bool send(const QDBusMessage& message) const {
        return QDBusConnection(connection_name()).send(message);
    }

    void start_serving() {
        start();
        while (!ready_.loadAcquire())
            QThread::msleep(5);
    }

  protected:
    void run() override {
        const QString name = connection_name();
        auto bus = address_.isEmpty()
                       ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)
                       : QDBusConnection::connectToBus(address_, name);
        Object object(handler_);
        bus.registerVirtualObject(path_, &object, QDBusConnection::SubPath);
        bus.registerService(service_);
        ready_.storeRelease(1);
        exec();
        bus.unregisterService(service_);
        bus.unregisterObject(path_);
        QDBusConnection::disconnectFromBus(name);
    }

  private:
    QString connection_name() const { return QStringLiteral("stand-in ") + service_; }

    class Object final : public QDBusVirtualObject {
      public:
        explicit Object(Handler& handler) : handler_(handler) {}
        QString introspect(const QString&) const override { return {}; }
        bool handleMessage(const QDBusMessage& message,
                           const QDBusConnection& connection) override {
            auto reply = handler_(message);
            if (!reply)
                return false;
            connection.send(*reply);
            return true;
        }

      private:
        Handler& handler_;
    };

    QString service_;
    QString path_;
    Handler handler_;
    QString address_;
    QAtomicInt ready_{0};
};

}  // namespace quenlo::platform::testing
