#pragma once
// The capacity block: a big figure and its caption, a 22-point bar with up to
// two marks drawn across it, and two captions at the foot.

#include <array>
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

class CapacityBlock final : public KindView<module::ui::block::Capacity> {
  public:
    CapacityBlock(QWidget* container, const module::ui::block::Capacity& capacity);

    double place(double x, double y, double width) override;
    // Redraws the marks for the marks layer's width.
    void draw_marks();

    [[nodiscard]] const BarView& bar() const { return bar_; }
    [[nodiscard]] const std::array<std::shared_ptr<layer::ShapeLayer>, 2>& marks() const {
        return mark_layers_;
    }
    [[nodiscard]] const design::views::label::Label& figure() const { return figure_; }

  protected:
    void show(const module::ui::block::Capacity& block) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    design::views::label::Label figure_;
    design::views::label::Label caption_;
    BarView bar_;
    std::shared_ptr<layer::Layer> marks_view_;
    std::array<std::shared_ptr<layer::ShapeLayer>, 2> mark_layers_;
    design::views::label::Label left_;
    design::views::label::Label right_;
    std::vector<float> marks_;
    bool eased_ = false;
};

}  // namespace quenlo::ui::pocket::blocks
