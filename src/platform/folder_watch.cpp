/*
 * Hands the folder to a QFileSystemWatcher and returns that watcher as an opaque handle, so the
 * caller's last copy of it decides how long changes are reported.
 */
#include "platform/folder_watch.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QFileSystemWatcher>

namespace quenlo::platform::folder_watch {

std::expected<std::shared_ptr<void>, std::string> watch(const std::filesystem::path& folder,
                                                        std::function<void()> changed) {
    if (QCoreApplication::instance() == nullptr) {
        return std::unexpected(std::string("no application to watch the folder"));
    }
    auto watcher = std::make_shared<QFileSystemWatcher>();
    if (!watcher->addPath(QFile::decodeName(folder.c_str()))) {
        return std::unexpected(std::string("the folder cannot be watched"));
    }
    QObject::connect(watcher.get(), &QFileSystemWatcher::directoryChanged, watcher.get(),
                     [changed = std::move(changed)](const QString&) { changed(); });
    // The type is erased but the deleter is kept: dropping the last copy destroys the watcher, and
    // the connection goes with it.
    return std::shared_ptr<void>(std::move(watcher));
}

}  // namespace quenlo::platform::folder_watch
