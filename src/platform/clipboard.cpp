/*
 * Each call builds one `QMimeData` holding every form of the same content and hands it over in a
 * single step, so a paste target can pick the form it knows. `board` comes first in both paths,
 * and its error is returned before anything is built.
 */
#include "platform/clipboard.hpp"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace quenlo::platform::clipboard {

namespace {

// The cast also fails for a plain `QCoreApplication`, which has no clipboard; a null instance
// fails the same way.
[[nodiscard]] std::expected<QClipboard*, std::string> board() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return std::unexpected(std::string("no clipboard without the application"));
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return std::unexpected(std::string("no clipboard"));
    return clipboard;
}

}  // namespace

std::expected<void, std::string> put_files(const std::vector<std::filesystem::path>& paths) {
    auto clipboard = board();
    if (!clipboard)
        return std::unexpected(std::move(clipboard.error()));
    QList<QUrl> urls;
    QByteArray gnome("copy");
    for (const auto& path : paths) {
        const QUrl url = QUrl::fromLocalFile(QFile::decodeName(path.c_str()));
        urls << url;
        gnome += '\n';
        gnome += url.toEncoded();
    }
    auto* data = new QMimeData;
    data->setUrls(urls);
    data->setData(QStringLiteral("x-special/gnome-copied-files"), gnome);
    // "0" marks a copy; "1" would tell KDE's file manager to move the files on paste.
    data->setData(QStringLiteral("application/x-kde-cutselection"), QByteArray("0"));
    (*clipboard)->setMimeData(data);  // the clipboard takes it
    return {};
}

std::expected<void, std::string> put_text(std::string_view text) {
    return put_text_with(text, {});
}

std::expected<void, std::string> put_text_with(
    std::string_view text, const std::vector<std::pair<std::string, std::string>>& beside) {
    auto clipboard = board();
    if (!clipboard)
        return std::unexpected(std::move(clipboard.error()));
    auto* data = new QMimeData;
    data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // Runs after `setText`, so an entry typed "text/plain" would replace the text itself.
    for (const auto& [type, bytes] : beside)
        data->setData(QString::fromStdString(type),
                      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    (*clipboard)->setMimeData(data);  // the clipboard takes it
    return {};
}

}  // namespace quenlo::platform::clipboard
