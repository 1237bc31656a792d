#pragma once
// The pace block: one line per quota window with its label and value, a bar
// of what is used with an optional pace mark on it, and a note below.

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

// A window's bar: a track, a fill of the share used, and the pace mark.
class PaceBar {
  public:
    explicit PaceBar(layer::Layer& parent);
    ~PaceBar();
    PaceBar(const PaceBar&) = delete;
    PaceBar& operator=(const PaceBar&) = delete;

    // The mark at the pace's share of the bar, or hidden without one.
    void place_mark();
    void restyle(const design::palette::Palette& palette);

    std::shared_ptr<layer::Layer> root;
    std::shared_ptr<layer::ShapeLayer> track;
    std::shared_ptr<layer::ShapeLayer> fill;
    std::shared_ptr<layer::Layer> mark;
    double value = 0;
    std::optional<double> pace;
    double delay = 0;
    bool over = false;
    bool placed = false;
};

class PaceBlock final : public KindView<module::ui::block::Pace> {
  public:
    struct Line {
        design::views::label::Label label;
        design::views::label::Label value;
        PaceBar bar;
        design::views::label::Label note;
        explicit Line(layer::Layer& parent);
    };

    PaceBlock(QWidget* container, const module::ui::block::Pace& pace);

    double place(double x, double y, double width) override;

    [[nodiscard]] const std::vector<std::unique_ptr<Line>>& lines() const { return lines_; }
    [[nodiscard]] const design::views::label::Label& header() const { return header_; }
    [[nodiscard]] const design::views::label::Label& second() const { return second_; }
    [[nodiscard]] layer::Layer& marker() const { return *marker_; }

  protected:
    void show(const module::ui::block::Pace& block) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    std::vector<std::unique_ptr<Line>> lines_;
    design::views::label::Label header_;
    design::views::label::Label second_;
    std::shared_ptr<layer::Layer> marker_;
};

}  // namespace quenlo::ui::pocket::blocks
