#pragma once
// The shelf's stall: a grid of tiles, one per thing the shelf holds, each
// with a small picture of it (its own picture, or a drawing of a document,
// folder or link), its title and subtitle, an optional badge dot and action
// buttons shown under the pointer; then a row of buttons under the grid. A
// tile is pressable as a whole. A tile's action buttons are made the first
// time the pointer or the focus comes to it: a shelf of hundreds of things
// would otherwise make (and lay out) hundreds of hidden buttons on opening.

#include <QImage>
#include <QPainterPath>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::layer {
class ImageLayer;
class ShapeLayer;
}  // namespace quenlo::ui::layer
namespace quenlo::ui::design::views {
namespace button {
class PebbleButton;
}
namespace pebble_view {
class Pebble;
}
}  // namespace quenlo::ui::design::views
namespace quenlo::ui::design::views::card_switch {
class CardSwitch;
}

namespace quenlo::ui::pocket::blocks {

// The drawing of an art of that size (empty for a picture), y up.
[[nodiscard]] QPainterPath drawing_path(const module::ui::Art& art, QSizeF size);

class StallView final : public KindView<module::ui::block::Stall> {
  public:
    struct Tile {
        // Empty until the tile is first hovered or focused.
        std::vector<design::views::button::PebbleButton*> buttons;
        // What its buttons do, the latest shown.
        std::vector<module::ui::CardAction> actions;
        design::views::pebble_view::Pebble* pebble = nullptr;
        std::shared_ptr<layer::Layer> art_view;
        std::shared_ptr<layer::ImageLayer> picture;
        std::shared_ptr<layer::ShapeLayer> drawing;
        design::views::label::Label glyph;
        design::views::label::Label title;
        design::views::label::Label subtitle;
        std::shared_ptr<layer::Layer> badge;
        design::views::card_switch::CardSwitch* surface = nullptr;
        module::ui::Art art;
        // The picture file shown.
        QString picture_path;
        bool has_picture = false;
        explicit Tile(design::views::pebble_view::Pebble* p);
    };

    StallView(QWidget* container, const module::ui::block::Stall& stall);

    double place(double x, double y, double width) override;

    [[nodiscard]] const std::vector<std::unique_ptr<Tile>>& tiles() const { return tiles_; }
    [[nodiscard]] const std::vector<design::views::button::PebbleButton*>& buttons() const {
        return buttons_;
    }

  protected:
    void show(const module::ui::block::Stall& stall) override;
    // Tiles, their buttons and the block's buttons press their keys.
    void wire(const module::ui::block::Stall& stall, const panel::Context& context) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    void paint_art(Tile& tile, const design::palette::Palette& palette);
    // Makes the tile's action buttons when it has none yet, wired and placed.
    void make_buttons(Tile& tile);
    void place_buttons(Tile& tile);
    // The picture read for the path, or null while it is read (on a worker
    // thread, once per path) or when it cannot be.
    QImage picture(const QString& path);
    // A picture read: shown on every tile of that path.
    void took(const QString& path, const QImage& image);

    std::vector<std::unique_ptr<Tile>> tiles_;
    std::vector<design::views::button::PebbleButton*> buttons_;
    // The block buttons' whole titles (empty for an icon), cut where the
    // block is too narrow.
    std::vector<std::string> titles_;
    // Pictures read so far, by path, and the paths being read.
    std::unordered_map<QString, QImage> pictures_;
    std::unordered_set<QString> reading_;
    bool placed_ = false;
    // The wired context, and a tile's inner width and height at the last place.
    std::optional<panel::Context> context_;
    double inner_width_ = 0;
    double tile_height_ = 0;
};

}  // namespace quenlo::ui::pocket::blocks
