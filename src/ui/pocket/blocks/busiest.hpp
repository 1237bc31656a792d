#pragma once
// The busiest block: one line per item with its name, a bar measured against
// the largest item, and its value.

#include <memory>
#include <optional>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/bar_view.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::pocket::blocks {

class BusiestBlock final : public KindView<module::ui::block::Busiest> {
  public:
    struct Line {
        design::views::label::Label name;
        BarView bar;
        design::views::label::Label value;
        explicit Line(layer::Layer& parent);
    };

    BusiestBlock(QWidget* container, const std::vector<module::ui::Share>& items);

    double place(double x, double y, double width) override;
    // The lower edge of each line.
    [[nodiscard]] std::vector<double> line_ends() const override;

    [[nodiscard]] const std::vector<std::unique_ptr<Line>>& lines() const { return lines_; }

  protected:
    void show(const module::ui::block::Busiest& block) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    std::vector<std::unique_ptr<Line>> lines_;
};

}  // namespace quenlo::ui::pocket::blocks
