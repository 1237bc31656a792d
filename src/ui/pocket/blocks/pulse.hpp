#pragma once
// The pulse block: a big figure with its caption and a small label above a
// 72-point trace with a dashed guide across its middle.

#include <memory>
#include <optional>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/block_view.hpp"
#include "ui/pocket/blocks/chart_view.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}

namespace quenlo::ui::pocket::blocks {

class PulseBlock final : public KindView<module::ui::block::Pulse> {
  public:
    PulseBlock(QWidget* container, const module::ui::block::Pulse& pulse);

    double place(double x, double y, double width) override;

    [[nodiscard]] const design::views::label::Label& figure() const { return figure_; }
    [[nodiscard]] const design::views::label::Label& caption() const { return caption_; }
    [[nodiscard]] const design::views::label::Label& label() const { return label_; }
    [[nodiscard]] const ChartView& trace() const { return trace_; }
    [[nodiscard]] layer::ShapeLayer& guide() const { return *guide_; }

  protected:
    void show(const module::ui::block::Pulse& block) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    design::views::label::Label figure_;
    design::views::label::Label caption_;
    design::views::label::Label label_;
    std::shared_ptr<layer::ShapeLayer> guide_;
    ChartView trace_;
};

}  // namespace quenlo::ui::pocket::blocks
