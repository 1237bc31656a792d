// The shelf's stall: tiles of every kind of art, with the block's buttons.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "block_page.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/pocket/blocks/stall.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
namespace art = module::ui::art;
using module::ui::CardAction;
using module::ui::StallTile;

// Serves both the tiles' Remove buttons and the block's own buttons under the one "shelf" key, so
// their items must not overlap.
CardAction act(std::string label, std::uint32_t item, std::optional<std::uint8_t> icon = {}) {
    return {std::move(label), module::ui::menu::Press{}, {"shelf", item}, true, icon};
}

// The one source of the path: write_picture saves to it and the typical case reads from it, so the
// two agree.
QString picture_file() {
    return QDir::temp().filePath(QStringLiteral("quenlo-gallery-picture.png"));
}

// A small picture for the picture tile.
void write_picture() {
    // A new QImage has undefined pixels, so the gradient below must fill the whole rectangle
    // before anything else is drawn.
    QImage image(160, 108, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 108);
    sky.setColorAt(0, QColor(0x7e, 0xb6, 0xe8));
    sky.setColorAt(1, QColor(0xf4, 0xd7, 0xa1));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0x3f, 0x7d, 0x4e));
    painter.setPen(Qt::NoPen);
    // The centre lies at 120, below the picture's bottom edge at 108, so only the top of the
    // ellipse shows, from 80 down, as a hill.
    painter.drawEllipse(QPointF(60, 120), 90, 40);
    // Painting ends before the save; left to the destructor, it would end only after it.
    painter.end();
    // No format is given, so Qt takes it from the file name's png suffix.
    image.save(picture_file());
}

// The number n serves as the tile's key and also sets the item of its Remove button, 10 + n. Tiles
// 0 to 4 thus use 10 to 14, clear of the block's buttons at 20 and 21; n must stay below 10 for
// that to hold.
StallTile tile(module::ui::Art a, std::string title, std::string subtitle, std::uint16_t n,
               std::uint8_t badge = 0, std::uint8_t dimmed = 0) {
    return {std::move(a), std::move(title),           {"tile", n}, n,     std::move(subtitle),
            "Open it",    {act("Remove", 10 + n, 9)}, badge,       dimmed};
}

// The picture's path is put in the typical case at startup, but the file is written by
// write_picture only when that stage is drawn, just before the block is made. Cases with no such
// step leave it empty, and hovered passes empty braces to reach the field after it.
const Registration registration{
    "block-stall",
    block_states({
        {"empty", block::Stall{}, 360, 20},
        {"typical",
         block::Stall{{tile(art::Picture{QFile::encodeName(picture_file()).toStdString()},
                            "Holiday", "PNG · 2 MB", 0),
                       tile(art::Document{"pdf"}, "Invoice", "PDF · 80 KB", 1, 1),
                       tile(art::Folder{}, "Projects", "12 items", 2),
                       tile(art::Link{}, "example.org", "link", 3),
                       tile(art::Other{}, "Notes", "text", 4, 0, 1)},
                      {act("Open the shelf", 20), act("Empty", 21)}},
         360, 330, write_picture},
        {"hovered",
         block::Stall{{tile(art::Document{"pdf"}, "Invoice", "PDF · 80 KB", 0, 1),
                       tile(art::Folder{}, "Projects", "12 items", 1)},
                      {act("Open the shelf", 20)}},
         300,
         180,
         {},
         [](ui::pocket::blocks::BlockView& view) {
             // The cast to a reference throws if the block's view is not a StallView. Index 1 is
             // the second tile, Projects, so this case needs at least two tiles. The hover is set
             // directly, with no pointer involved.
             dynamic_cast<ui::pocket::blocks::StallView&>(view).tiles()[1]->surface->show_as(
                 {.hovered = 1});
         }},
        // A kept copy deleted from the folder by hand, beside one still there.
        {"file-gone",
         block::Stall{{tile(art::Document{"TXT"}, "notes.txt", "File gone", 0, 0, 1),
                       tile(art::Document{"pdf"}, "Invoice", "PDF · 80 KB", 1)},
                      {act("Open the shelf", 20)}},
         300, 180},
        {"two-columns",
         block::Stall{{tile(art::Folder{}, "Projects", "12 items", 0)},
                      {act("Open the shelf", 20)}},
         300, 170},
        {"long-en",
         block::Stall{{tile(art::Document{LONG_EN}, LONG_EN, LONG_EN, 0, 1)}, {act(LONG_EN, 20)}},
         360, 170},
        {"long-fr",
         block::Stall{{tile(art::Document{LONG_FR}, LONG_FR, LONG_FR, 0, 1)}, {act(LONG_FR, 20)}},
         360, 170},
    })};

}  // namespace
}  // namespace quenlo::gallery
