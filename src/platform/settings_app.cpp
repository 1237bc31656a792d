#include "platform/settings_app.hpp"

#include <QProcess>
#include <QStringList>

#include "base/log.hpp"

namespace quenlo::platform::settings_app {

bool open_online_accounts() {
    if (QProcess::startDetached(QStringLiteral("gnome-control-center"),
                                {QStringLiteral("online-accounts")})) {
        return true;
    }
    log::warn("could not open the online accounts settings");
    return false;
}

bool open_notifications() {
    if (QProcess::startDetached(QStringLiteral("gnome-control-center"),
                                {QStringLiteral("notifications")})) {
        return true;
    }
    log::warn("could not open the notification settings");
    return false;
}

}  // namespace quenlo::platform::settings_app
