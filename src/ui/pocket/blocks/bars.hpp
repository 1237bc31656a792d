#pragma once
// The bars block: tiles two to a row, each with a small capitalised label,
// then a bar or a sketch of two sample series mirrored about a base line,
// then its value.

#include <memory>
#include <optional>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/bar_view.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}

namespace quenlo::ui::pocket::blocks {

// The two mirrored halves of a sketch and its base line, in a layer that
// clips them to its bounds.
struct TraceLayers {
    std::shared_ptr<layer::Layer> view;
    std::shared_ptr<layer::ShapeLayer> upper;
    std::shared_ptr<layer::ShapeLayer> lower;
    std::shared_ptr<layer::ShapeLayer> base;
    explicit TraceLayers(layer::Layer& parent);
};

class FlatTile {
  public:
    FlatTile(layer::Layer& parent, const module::ui::FlatBar& bar, double delay);

    // Redraws the sketch for its current size (nothing without series or
    // under 1 point); the first draw with two or more upper values eases it in.
    void draw();
    void restyle(const design::palette::Palette& palette);

    design::views::label::Label label;
    BarView bar;
    TraceLayers trace;
    design::views::label::Label value;
    std::optional<std::pair<std::vector<float>, std::vector<float>>> series;
    std::uint8_t tone = 1;
    double delay = 0;
    bool eased = false;
};

class BarsBlock final : public KindView<module::ui::block::Bars> {
  public:
    BarsBlock(QWidget* container, const std::vector<module::ui::FlatBar>& bars);

    double place(double x, double y, double width) override;

    [[nodiscard]] const std::vector<std::unique_ptr<FlatTile>>& tiles() const { return tiles_; }

  protected:
    void show(const module::ui::block::Bars& block) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    std::vector<std::unique_ptr<FlatTile>> tiles_;
};

}  // namespace quenlo::ui::pocket::blocks
