#include "ui/window/open.hpp"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace quenlo::ui::open {

bool url(const std::string& text) {
    const QUrl address(QString::fromStdString(text), QUrl::StrictMode);
    if (!address.isValid() || address.isRelative()) {
        return false;
    }
    return QDesktopServices::openUrl(address);
}

bool file(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    return QDesktopServices::openUrl(
        QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
}

}  // namespace quenlo::ui::open
