#pragma once
// A dashed slot: a rounded outline of 5-on 4-off dashes in the fixed accent,
// reshaped with its size and recoloured with the palette. Watch sentences
// that are not set yet and the prompt stand in one.

#include <memory>

#include "ui/design/views/painted.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}

namespace quenlo::ui::pocket::blocks {

class DashView final : public design::views::painted::Painted {
  public:
    static DashView* make(QWidget* parent);
    [[nodiscard]] layer::ShapeLayer& outline() const { return *outline_; }

  protected:
    explicit DashView(QWidget* parent);
    void frame_changed() override;
    void paint(const design::palette::Palette& palette) override;

  private:
    std::shared_ptr<layer::ShapeLayer> outline_;
};

}  // namespace quenlo::ui::pocket::blocks
