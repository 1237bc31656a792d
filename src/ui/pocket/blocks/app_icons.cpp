/*
 * Turns an application's name into a picture and remembers the answer, misses included. The name
 * is tried as an icon file, then as a desktop entry whose Icon key names a file or a theme icon,
 * and last as a theme icon itself. A step that recognises the name settles it, so a broken entry
 * does not fall through to the theme.
 */
#include "ui/pocket/blocks/app_icons.hpp"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>
#include <map>
#include <string>

#include "base/files.hpp"
#include "platform/desktop_entries.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {

constexpr int SIZE = 22;
constexpr int SCALE = 2;
// A desktop entry larger than this is not one.
constexpr std::size_t ENTRY_LIMIT = 256 * 1024;

std::optional<QImage> image_of(const QIcon& icon) {
    if (icon.isNull()) {
        return std::nullopt;
    }
    QImage image = icon.pixmap(QSize(SIZE * SCALE, SIZE * SCALE)).toImage();
    if (image.isNull()) {
        return std::nullopt;
    }
    // Makes the 44 pixels count as 22 points; without it the picture would draw at twice the size.
    image.setDevicePixelRatio(SCALE);
    return image;
}

// An absolute path is taken by its ending alone, and reading it shows whether it exists. Other
// names get ".desktop" added if absent and are searched for in the standard application folders.
std::optional<QString> entry_path(const QString& app) {
    if (QFileInfo(app).isAbsolute()) {
        return app.endsWith(QStringLiteral(".desktop")) ? std::optional(app) : std::nullopt;
    }
    const QString id =
        app.endsWith(QStringLiteral(".desktop")) ? app : app + QStringLiteral(".desktop");
    const QString found = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    return found.isEmpty() ? std::nullopt : std::optional(found);
}

std::optional<QImage> look_up(const QString& app) {
    if (app.isEmpty()) {
        return std::nullopt;
    }
    const QFileInfo info(app);
    if (info.isAbsolute() && !app.endsWith(QStringLiteral(".desktop"))) {
        // An icon file.
        return info.isFile() ? image_of(QIcon(app)) : std::nullopt;
    }
    if (const auto path = entry_path(app)) {
        // Read as a regular file only: a pipe named like an entry never blocks.
        const auto text = base::read_file(QFile::encodeName(*path).toStdString(), ENTRY_LIMIT);
        if (!text) {
            return std::nullopt;
        }
        const auto icon = entry_icon(*text);
        if (!icon) {
            return std::nullopt;
        }
        const QString name = QString::fromStdString(*icon);
        if (QFileInfo(name).isAbsolute()) {
            return QFileInfo(name).isFile() ? image_of(QIcon(name)) : std::nullopt;
        }
        return image_of(QIcon::fromTheme(name));
    }
    // Reached when no entry was found for a name that is not a path, such as a plain theme icon
    // name.
    return info.isAbsolute() ? std::nullopt : image_of(QIcon::fromTheme(app));
}

}  // namespace

std::optional<std::string> entry_icon(std::string_view entry) {
    std::string icon = platform::desktop_entries::parse(entry, "").icon;
    return icon.empty() ? std::nullopt : std::optional(std::move(icon));
}

std::optional<QImage> app_icon(std::string_view app) {
    // Each thread has its own map, so no lock is needed. std::less<> lets find take the
    // string_view without building a string.
    thread_local std::map<std::string, std::optional<QImage>, std::less<>> known;
    if (const auto found = known.find(app); found != known.end()) {
        return found->second;
    }
    auto image = look_up(QString::fromUtf8(app.data(), static_cast<qsizetype>(app.size())));
    known.emplace(std::string(app), image);
    return image;
}

}  // namespace quenlo::ui::pocket::blocks
