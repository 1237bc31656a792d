#pragma once
// The graph block: a pebble with an optional icon, a title, a value and a
// caption above a 52-point history chart (values over the graph's top).

#include <memory>
#include <optional>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/block_view.hpp"
#include "ui/pocket/blocks/chart_view.hpp"

namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}

namespace quenlo::ui::pocket::blocks {

// Seconds one shift of a history glides over.
inline constexpr double CHART_GLIDE = 1.0;

// The samples as fractions of the top (at least 0.1).
[[nodiscard]] std::vector<float> fractions_of(const std::vector<float>& samples, float top);

class GraphBlock final : public KindView<module::ui::block::Graph> {
  public:
    GraphBlock(QWidget* container, const module::ui::Graph& graph);

    double place(double x, double y, double width) override;

    [[nodiscard]] design::views::pebble_view::Pebble* pebble() const { return pebble_; }
    [[nodiscard]] const design::views::label::Label& title() const { return title_; }
    [[nodiscard]] const design::views::label::Label& value() const { return value_; }
    [[nodiscard]] const design::views::label::Label& caption() const { return caption_; }
    [[nodiscard]] const ChartView& chart() const { return chart_; }

  protected:
    void show(const module::ui::block::Graph& block) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    design::views::pebble_view::Pebble* pebble_;
    design::views::label::Label title_;
    design::views::label::Label value_;
    design::views::label::Label caption_;
    ChartView chart_;
    std::shared_ptr<layer::Layer> icon_;
    std::optional<std::uint8_t> icon_code_;
    bool second_ = false;
};

}  // namespace quenlo::ui::pocket::blocks
