/*
 * Turns paths into URIs and asks the desktop's file manager to show them, or opens a folder when
 * it cannot be asked. An empty list succeeds at once; paths without a URI are dropped, and the
 * call fails if none remain. The session bus must be connected before `offered` looks for the
 * name, and only then is the request sent.
 */
#include "platform/file_manager.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>

#include "platform/open.hpp"

namespace quenlo::platform::file_manager {

namespace {

const QString service = QStringLiteral("org.freedesktop.FileManager1");

// Whether a program owns the name now or the bus can start one for it.
bool offered(QDBusConnection& bus) {
    QDBusConnectionInterface* daemon = bus.interface();
    if (daemon == nullptr)
        return false;
    // A failed query reads as false here, so the list of startable names is still tried.
    if (daemon->isServiceRegistered(service).value())
        return true;
    const QDBusReply<QStringList> activatable = daemon->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(service);
}

}  // namespace

std::expected<void, std::string> show(const std::vector<std::filesystem::path>& paths) {
    if (paths.empty())
        return {};
    QStringList uris;
    for (const auto& path : paths) {
        const std::string uri = open::file_uri(path);
        if (!uri.empty())
            uris << QString::fromStdString(uri);
    }
    if (uris.isEmpty())
        return std::unexpected(std::string("not an absolute path"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && offered(bus)) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                           service, QStringLiteral("ShowItems"));
        call << uris << QString();
        // True means only that the message was queued; no reply is read, so an error from the file
        // manager goes unseen.
        if (bus.send(call))
            return {};
    }
    return open::file(paths.front().parent_path());
}

}  // namespace quenlo::platform::file_manager
