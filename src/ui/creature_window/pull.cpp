/*
 * Carries files out of the creature by a Qt drag: pullable picks the paths that can go, pull_out
 * runs the drag under a painted sheet, and given_of turns the action the drop took into the report
 * for the catching module.
 */
#include "ui/creature_window/pull.hpp"

#include <QDrag>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QUrl>
#include <QWidget>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace quenlo::ui::creature_window {

std::vector<std::string> pullable(const module::carry::Carry& carry) {
    std::vector<std::string> paths;
    for (const auto& path : carry.paths) {
        std::error_code error;
        // With an error code a path that cannot be looked up counts as missing instead of
        // throwing.
        if (std::filesystem::exists(path, error)) {
            paths.push_back(path);
        }
    }
    return paths;
}

Qt::DropAction pull_out(QWidget& source, const std::vector<std::string>& paths,
                        const held::Look* look, const held::Sheet& sheet, bool movable) {
    QList<QUrl> urls;
    for (const auto& path : paths) {
        urls.push_back(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
    }
    // The drag object takes ownership of the data in setMimeData.
    auto* mime = new QMimeData;
    mime->setUrls(urls);
    auto* drag = new QDrag(&source);
    drag->setMimeData(mime);
    // The 8 extra points leave a margin of 4 on each side of the sheet.
    QImage image(static_cast<int>(std::ceil(sheet.width + 8)),
                 static_cast<int>(std::ceil(sheet.height + 8)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.translate(image.width() / 2.0, image.height() / 2.0);
        // The sheet is drawn with y growing upward, the image has it downward.
        p.scale(1, -1);
        held::sheet(p, look != nullptr ? look->kind : 0,
                    look != nullptr ? look->thumbnail : std::nullopt, sheet);
    }
    drag->setPixmap(QPixmap::fromImage(image));
    const Qt::DropActions actions =
        movable ? (Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) : Qt::CopyAction;
    return drag->exec(actions, Qt::CopyAction);
}

module::carry::Given given_of(std::vector<std::string> paths, Qt::DropAction done) {
    module::carry::Given given;
    given.paths = std::move(paths);
    // A drag that nothing took leaves both moved and kept false.
    given.moved = done == Qt::MoveAction;
    given.kept = done == Qt::CopyAction || done == Qt::LinkAction;
    return given;
}

}  // namespace quenlo::ui::creature_window
