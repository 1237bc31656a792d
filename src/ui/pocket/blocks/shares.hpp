#pragma once
// The shares block: one line per application in a pebble, with its icon (or
// its initial in a small pebble), its name, a bar of its share measured
// against the largest one, and its value.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/bar_view.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::layer {
class ImageLayer;
}
namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}

namespace quenlo::ui::pocket::blocks {

// The first letter or digit of a label in upper case, else "·".
[[nodiscard]] std::string initial(std::string_view label);

class SharesBlock final : public KindView<module::ui::block::Shares> {
  public:
    struct Line {
        std::shared_ptr<layer::ImageLayer> icon;
        design::views::pebble_view::Pebble* letter_pebble = nullptr;
        design::views::label::Label letter;
        design::views::label::Label name;
        BarView bar;
        design::views::label::Label value;
        // The application the icon was last taken for.
        std::optional<std::optional<std::string>> app;
        explicit Line(design::views::pebble_view::Pebble* block);
    };

    SharesBlock(QWidget* container, const std::vector<module::ui::Share>& shares);

    double place(double x, double y, double width) override;
    // The middle of the gap below each line but the last, then the bottom.
    [[nodiscard]] std::vector<double> line_ends() const override;

    [[nodiscard]] design::views::pebble_view::Pebble* pebble() const { return pebble_; }
    [[nodiscard]] const std::vector<std::unique_ptr<Line>>& lines() const { return lines_; }

  protected:
    void show(const module::ui::block::Shares& block) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    design::views::pebble_view::Pebble* pebble_;
    std::vector<std::unique_ptr<Line>> lines_;
};

}  // namespace quenlo::ui::pocket::blocks
