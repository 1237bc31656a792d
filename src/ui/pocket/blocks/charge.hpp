#pragma once
// The charge block: a battery (an outline with its nub, a level that springs
// to the charge, a sheen that sweeps across it every 7 s, a bolt while
// charging) above a big figure and its caption.

#include <memory>
#include <optional>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}

namespace quenlo::ui::pocket::blocks {

class ChargeBlock final : public KindView<module::ui::block::Charge> {
  public:
    ChargeBlock(QWidget* container, const module::ui::block::Charge& charge);

    double place(double x, double y, double width) override;

    // Redraws the battery for its size (nothing at 1 point or less).
    void draw();

    [[nodiscard]] layer::Layer& cell() const { return *cell_; }
    [[nodiscard]] layer::ShapeLayer& outline() const { return *outline_; }
    [[nodiscard]] layer::ShapeLayer& level() const { return *level_; }
    [[nodiscard]] layer::ShapeLayer& sheen() const { return *sheen_; }
    [[nodiscard]] layer::ShapeLayer& bolt() const { return *bolt_; }
    [[nodiscard]] const design::views::label::Label& figure() const { return figure_; }
    [[nodiscard]] const design::views::label::Label& caption() const { return caption_; }
    [[nodiscard]] double fraction() const { return fraction_; }

  protected:
    void show(const module::ui::block::Charge& block) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    std::shared_ptr<layer::Layer> cell_;
    std::shared_ptr<layer::ShapeLayer> outline_;
    std::shared_ptr<layer::ShapeLayer> nub_;
    std::shared_ptr<layer::Layer> clip_;
    std::shared_ptr<layer::ShapeLayer> level_;
    std::shared_ptr<layer::ShapeLayer> mask_;
    std::shared_ptr<layer::ShapeLayer> sheen_;
    std::shared_ptr<layer::ShapeLayer> bolt_;
    design::views::label::Label figure_;
    design::views::label::Label caption_;
    std::uint8_t tint_ = 3;
    double fraction_ = 0;
    bool charging_ = false;
    bool drawn_ = false;
};

}  // namespace quenlo::ui::pocket::blocks
