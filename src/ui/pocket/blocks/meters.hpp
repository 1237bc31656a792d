#pragma once
// The meters block: tiles two to a row, each a pebble with a title (and an
// optional icon), a value and its caption, and a bar or a row of pips.

#include <memory>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/bar_view.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}

namespace quenlo::ui::pocket::blocks {

// A meter's icon, from its mark code (0 and codes past the icons mean none).
[[nodiscard]] std::optional<std::uint8_t> meter_icon(const module::ui::Meter& meter);

class MetersBlock final : public KindView<module::ui::block::Meters> {
  public:
    struct Tile {
        design::views::pebble_view::Pebble* pebble = nullptr;
        design::views::label::Label title;
        design::views::label::Label value;
        design::views::label::Label caption;
        BarView bar;
        std::shared_ptr<layer::Layer> icon;
        Tile(design::views::pebble_view::Pebble* p);
    };

    MetersBlock(QWidget* container, const std::vector<module::ui::Meter>& meters);

    double place(double x, double y, double width) override;
    // The bottom of each row of two tiles.
    [[nodiscard]] std::vector<double> line_ends() const override;

    [[nodiscard]] const std::vector<std::unique_ptr<Tile>>& tiles() const { return tiles_; }

  protected:
    void show(const module::ui::block::Meters& block) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    std::vector<std::unique_ptr<Tile>> tiles_;
    std::vector<double> row_ends_;
};

}  // namespace quenlo::ui::pocket::blocks
