#pragma once
// The keep-awake cup: a 132-point square holding a ring that fills clockwise
// with the share of the time still to run, a mug whose steam rises while
// keeping awake is on, a caption and a value under the mug, and a switch over
// the whole that turns keeping awake on or off.

#include <memory>
#include <optional>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}
namespace quenlo::ui::design::views::card_switch {
class CardSwitch;
}

namespace quenlo::ui::pocket::blocks {

inline constexpr double CUP = 132;

class CupBlock final : public KindView<module::ui::block::Cup> {
  public:
    CupBlock(QWidget* container, const module::ui::block::Cup& cup);

    // Centred in the width, 132 points square.
    double place(double x, double y, double width) override;
    [[nodiscard]] layer::ShapeLayer& track() const { return *track_; }
    [[nodiscard]] layer::ShapeLayer& ring() const { return *ring_; }
    [[nodiscard]] layer::ShapeLayer& mug() const { return *mug_; }
    [[nodiscard]] layer::ShapeLayer& wisp(std::size_t i) const { return *wisps_[i]; }
    [[nodiscard]] layer::Layer& mug_group() const { return *group_; }
    [[nodiscard]] const design::views::label::Label& caption() const { return caption_; }
    [[nodiscard]] const design::views::label::Label& value() const { return value_; }
    [[nodiscard]] design::views::card_switch::CardSwitch* press_surface() const { return switch_; }

  protected:
    void show(const module::ui::block::Cup& block) override;
    // A press sends the opposite of the switch's state.
    void wire(const module::ui::block::Cup& block, const panel::Context& context) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    void steam(bool on);
    void lay_out();

    std::shared_ptr<layer::Layer> group_;
    std::shared_ptr<layer::ShapeLayer> track_;
    std::shared_ptr<layer::ShapeLayer> ring_;
    std::shared_ptr<layer::ShapeLayer> mug_;
    std::array<std::shared_ptr<layer::ShapeLayer>, 2> wisps_;
    design::views::label::Label caption_;
    design::views::label::Label value_;
    design::views::card_switch::CardSwitch* switch_;
    bool on_ = false;
    bool drawn_ = false;
};

}  // namespace quenlo::ui::pocket::blocks
