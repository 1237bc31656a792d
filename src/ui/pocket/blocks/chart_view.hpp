#pragma once
// A layer-drawn history chart: a smooth line of the first series over a
// filled area, an optional second line, a dot on the newest point and a base
// line. When a new series is the old one moved on by a few samples the plot
// glides in from the right instead of jumping. The graph and pulse blocks
// draw with it.

#include <QRectF>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ui/design/palette.hpp"

namespace quenlo::ui::layer {
class Layer;
class ShapeLayer;
}  // namespace quenlo::ui::layer

namespace quenlo::ui::pocket::blocks {

struct ChartSeries {
    // Fractions 0..1, oldest first.
    std::span<const float> first;
    std::span<const float> second;
    // Seconds one shift of the series is shown over.
    double glide = 1;
    std::uint8_t tone = 1;
};

class ChartView {
  public:
    explicit ChartView(layer::Layer& parent);
    ~ChartView();
    ChartView(const ChartView&) = delete;
    ChartView& operator=(const ChartView&) = delete;

    // Takes new series and draws them, gliding when they moved on; nothing
    // happens when they equal the shown ones.
    void show(const ChartSeries& series);
    // The frame in the parent's coordinates; true when the size changed.
    bool set_frame(const QRectF& frame);
    // Redraws for the current frame (nothing at 1 point or less); the first
    // draw of two or more values plays the entrance unless motion is reduced.
    void draw(bool glide, std::size_t steps);
    void restyle(const design::palette::Palette& palette);

    [[nodiscard]] layer::Layer& root() const { return *root_; }
    [[nodiscard]] layer::Layer& plot() const { return *plot_; }
    [[nodiscard]] layer::ShapeLayer& area() const { return *area_; }
    [[nodiscard]] layer::ShapeLayer& line() const { return *line_; }
    [[nodiscard]] layer::ShapeLayer& dot() const { return *dot_; }
    [[nodiscard]] layer::ShapeLayer& base() const { return *base_; }
    [[nodiscard]] bool entered() const { return entered_; }

  private:
    std::shared_ptr<layer::Layer> root_;
    std::shared_ptr<layer::Layer> plot_;
    std::shared_ptr<layer::ShapeLayer> area_;
    std::shared_ptr<layer::ShapeLayer> line_;
    std::shared_ptr<layer::ShapeLayer> second_;
    std::shared_ptr<layer::ShapeLayer> dot_;
    std::shared_ptr<layer::ShapeLayer> base_;
    std::vector<float> first_values_;
    std::vector<float> second_values_;
    double glide_ = 1;
    std::uint8_t tone_ = 1;
    bool entered_ = false;
};

}  // namespace quenlo::ui::pocket::blocks
