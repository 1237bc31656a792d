/*
 * Declares a block whose chips are created once, from the facts given to the constructor, and are
 * then refilled, measured and recoloured in place.
 */
#pragma once
// The chips block: a row of equal pebble chips, each a small capitalised
// label above a figure.

#include <memory>
#include <optional>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}

namespace quenlo::ui::pocket::blocks {

class ChipsBlock final : public KindView<module::ui::block::Chips> {
  public:
    struct Chip {
        // Made with the block as its parent; the chip only points to it and does not delete it.
        design::views::pebble_view::Pebble* pebble = nullptr;
        design::views::label::Label label;
        design::views::label::Label value;
        explicit Chip(design::views::pebble_view::Pebble* p);
    };

    ChipsBlock(QWidget* container, const std::vector<module::ui::Fact>& facts);

    double place(double x, double y, double width) override;

    [[nodiscard]] const std::vector<std::unique_ptr<Chip>>& chips() const { return chips_; }

  protected:
    void show(const module::ui::block::Chips& block) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    // Filled by the constructor alone, in the order of the facts, which show() relies on to match
    // by index.
    std::vector<std::unique_ptr<Chip>> chips_;
};

}  // namespace quenlo::ui::pocket::blocks
