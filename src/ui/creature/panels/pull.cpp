/*
 * Carries files out of the window through a Qt drag. The path list decides everything: its length
 * gives the fan of sheets, the fan gives the size of the drag picture and the hot spot, and the
 * paths themselves become file URLs. The action the drop returns is then turned into the moved and
 * kept flags for the catching module.
 */
#include "ui/creature/panels/pull.hpp"

#include <QDrag>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace quenlo::ui::creature_window {

std::vector<std::string> pullable(const module::carry::Carry& carry) {
    std::vector<std::string> paths;
    for (const auto& path : carry.paths) {
        std::error_code error;
        // With the error_code overload a path that cannot be checked, say for lack of permission,
        // counts as absent and is skipped instead of throwing.
        if (std::filesystem::exists(path, error)) {
            paths.push_back(path);
        }
    }
    return paths;
}

std::vector<PullItem> pull_items(std::size_t count) {
    std::vector<PullItem> items;
    for (std::size_t i = 0; i < count; ++i) {
        if (i == 0) {
            items.push_back({0.0, 0.0, true});
        } else if (i == 1) {
            items.push_back({3.5, 2.5, true});
        } else {
            // The fourth path (i = 3) gets the third's offset with image false, so the picture
            // stops growing after three items.
            items.push_back({-3.0, 4.0, i == 2});
        }
    }
    return items;
}

Qt::DropAction pull_out(QWidget& source, const std::vector<std::string>& paths,
                        const held::Look* look, const held::Sheet& sheet, bool movable) {
    QList<QUrl> urls;
    for (const auto& path : paths) {
        urls.push_back(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
    }
    auto* mime = new QMimeData;
    // setMimeData below hands this object to the drag, which then owns it.
    mime->setUrls(urls);
    auto* drag = new QDrag(&source);
    drag->setMimeData(mime);
    // Qt drags one picture: the items' sheets are drawn into it as a stack,
    // the front one last, around the first sheet's place.
    const std::vector<PullItem> items = pull_items(paths.size());
    // How far the fan extends past the first sheet on each side. With three items left is 3, right
    // 3.5, up 4 and down 0, so the picture is 6.5 wider and 4 taller than one padded sheet.
    double left = 0.0;
    double right = 0.0;
    double up = 0.0;
    double down = 0.0;
    for (const PullItem& item : items) {
        left = std::max(left, -item.dx);
        right = std::max(right, item.dx);
        up = std::max(up, item.dy);
        down = std::max(down, -item.dy);
    }
    const double w = sheet.width + 8.0;
    const double h = sheet.height + 8.0;
    QImage image(static_cast<int>(std::ceil(w + left + right)),
                 static_cast<int>(std::ceil(h + up + down)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        // Counts down so that item 0 is painted last; the test before the decrement lets the
        // unsigned index end at zero, and an empty list paints nothing.
        for (std::size_t i = items.size(); i-- > 0;) {
            if (!items[i].image) {
                continue;
            }
            p.save();
            // Offsets have y up while the image has y down, hence the subtraction here and the
            // flip in the scale below.
            p.translate(left + w / 2.0 + items[i].dx, up + h / 2.0 - items[i].dy);
            p.scale(1, -1);
            const bool front = i == 0 && look != nullptr;
            held::sheet(p, front ? look->kind : 0, front ? look->thumbnail : std::nullopt, sheet);
            p.restore();
        }
    }
    // The front sheet keeps its place under the pointer.
    drag->setHotSpot(
        QPoint(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(up))));
    drag->setPixmap(QPixmap::fromImage(image));
    const Qt::DropActions actions =
        movable ? (Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) : Qt::CopyAction;
    return drag->exec(actions, Qt::CopyAction);
}

module::carry::Given given_of(std::vector<std::string> paths, Qt::DropAction done) {
    module::carry::Given given;
    given.paths = std::move(paths);
    given.moved = done == Qt::MoveAction;
    // An ignored drop leaves both flags false.
    given.kept = done == Qt::CopyAction || done == Qt::LinkAction;
    return given;
}

}  // namespace quenlo::ui::creature_window
