#pragma once
// The flows block: two heads side by side ("↓" received and "↑" sent), each
// with a big figure and its unit, over a 120-point sketch of both series
// mirrored about a base line that glides when they move on, and two captions
// at the foot.

#include <memory>
#include <optional>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}

namespace quenlo::ui::pocket::blocks {

// Seconds a shift of the flows glides over.
inline constexpr double FLOWS_GLIDE = 2.0;

struct FlowHead {
    design::views::label::Label arrow;
    design::views::label::Label figure;
    design::views::label::Label caption;
    FlowHead(layer::Layer& parent, std::string_view arrow_text, design::palette::Token token);
    // Puts the head in a band of that height hanging from top (y up), at x,
    // within the room it has across.
    void place(double top, double x, double band, double room);
    void restyle(const design::palette::Palette& palette);
};

class FlowsBlock final : public KindView<module::ui::block::Flows> {
  public:
    FlowsBlock(QWidget* container, const module::ui::block::Flows& flows);

    double place(double x, double y, double width) override;
    // Redraws the sketch, gliding it by that many samples when moved.
    void draw(bool moved, std::size_t steps);

    [[nodiscard]] const FlowHead& down() const { return down_; }
    [[nodiscard]] const FlowHead& up() const { return up_; }
    [[nodiscard]] layer::Layer& plot() const { return *plot_; }
    [[nodiscard]] layer::ShapeLayer& base() const { return *base_; }

  protected:
    void show(const module::ui::block::Flows& block) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    FlowHead down_;
    FlowHead up_;
    std::shared_ptr<layer::Layer> sketch_;
    std::shared_ptr<layer::Layer> plot_;
    std::shared_ptr<layer::ShapeLayer> down_area_;
    std::shared_ptr<layer::ShapeLayer> up_area_;
    std::shared_ptr<layer::ShapeLayer> base_;
    design::views::label::Label left_;
    design::views::label::Label right_;
    std::vector<float> down_series_;
    std::vector<float> up_series_;
    bool eased_ = false;
};

}  // namespace quenlo::ui::pocket::blocks
