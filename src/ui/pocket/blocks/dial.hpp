#pragma once
// The timer's dial: a 190-point ring filled to a fraction that runs down
// smoothly while the timer runs, the time in large figures inside it and up
// to three buttons below.

#include <array>
#include <memory>
#include <optional>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}
namespace quenlo::ui::design::views::button {
class PebbleButton;
}

namespace quenlo::ui::pocket::blocks {

inline constexpr double DIAL = 190;

class DialBlock final : public KindView<module::ui::block::Dial> {
  public:
    DialBlock(QWidget* container, const module::ui::block::Dial& dial);

    double place(double x, double y, double width) override;
    // Shows the dial and dresses and wires its buttons from the new actions.

    [[nodiscard]] layer::ShapeLayer& track() const { return *track_; }
    [[nodiscard]] layer::ShapeLayer& fill() const { return *fill_; }
    [[nodiscard]] const design::views::label::Label& value() const { return value_; }
    [[nodiscard]] const design::views::label::Label& caption() const { return caption_; }
    [[nodiscard]] design::views::button::PebbleButton* button(std::size_t i) const {
        return buttons_[i];
    }
    [[nodiscard]] double fraction() const { return value_fraction_; }

  protected:
    void show(const module::ui::block::Dial& block) override;
    // Each button dressed and wired from its new action.
    void wire(const module::ui::block::Dial& block, const panel::Context& context) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    std::shared_ptr<layer::Layer> ring_;
    std::shared_ptr<layer::ShapeLayer> track_;
    std::shared_ptr<layer::ShapeLayer> fill_;
    design::views::label::Label value_;
    design::views::label::Label caption_;
    std::array<design::views::button::PebbleButton*, 3> buttons_{};
    double value_fraction_ = 1;
    bool running_ = false;
    bool placed_ = false;
};

}  // namespace quenlo::ui::pocket::blocks
