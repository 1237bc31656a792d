#include "app/app_icon.hpp"

#include <QIcon>
#include <QString>

#include "base/app_id.hpp"

namespace quenlo::app {

QIcon app_icon() {
    // Drawn at build time from the installed scalable icon (see
    // src/app/CMakeLists.txt): a copy run from its build folder has no theme
    // to ask.
    QIcon carried;
    for (const int size : {16, 32, 48, 128}) {
        carried.addFile(QStringLiteral(":/quenlo/icon-%1.png").arg(size), QSize(size, size));
    }
    const QString id = QString::fromUtf8(APP_ID.data(), static_cast<qsizetype>(APP_ID.size()));
    return QIcon::fromTheme(id, carried);
}

}  // namespace quenlo::app
