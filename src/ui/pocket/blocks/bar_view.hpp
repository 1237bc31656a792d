#pragma once
// The bar every block draws: a rounded track with a fill that springs to its
// fraction, or a row of pips lit up to it. Layers inside its owner's layer;
// the owner sizes it (`set_frame`, then `draw` when the size changed) and
// restyles it with its palette.

#include <QRectF>
#include <cstdint>
#include <memory>

#include "ui/design/palette.hpp"

namespace quenlo::ui::layer {
class Layer;
class ShapeLayer;
}  // namespace quenlo::ui::layer

namespace quenlo::ui::pocket::blocks {

class BarView {
  public:
    // A bar 1 x 6 at the origin of the parent layer, not yet drawn.
    explicit BarView(layer::Layer& parent);
    ~BarView();
    BarView(const BarView&) = delete;
    BarView& operator=(const BarView&) = delete;

    // Seconds before the first draw's entrance starts.
    double delay = 0;

    // Shows a fraction (clamped to 0..1, NaN as 0) with a number of pips (0 a
    // continuous bar) in a tone: springs the fill when only the value moved,
    // redraws otherwise; a change of 1e-6 or less does nothing.
    void set(std::uint8_t pips, std::uint8_t tone, double fraction);
    // The frame in the parent's coordinates; true when the size changed.
    bool set_frame(const QRectF& frame);
    // Lays the bar out for its frame and shows value and colours; the first
    // draw (wider than 1 point) plays the entrance unless motion is reduced.
    void draw();
    void restyle(const design::palette::Palette& palette);

    [[nodiscard]] double value() const { return value_; }
    [[nodiscard]] std::uint8_t tone() const { return tone_; }
    [[nodiscard]] std::uint8_t pips() const { return pips_; }
    [[nodiscard]] bool drawn() const { return drawn_; }
    [[nodiscard]] QSizeF size() const;
    [[nodiscard]] layer::Layer& root() const { return *root_; }
    [[nodiscard]] layer::ShapeLayer& track() const { return *track_; }
    [[nodiscard]] layer::ShapeLayer& fill() const { return *fill_; }

  private:
    void draw_pips();

    std::shared_ptr<layer::Layer> root_;
    std::shared_ptr<layer::ShapeLayer> track_;
    std::shared_ptr<layer::ShapeLayer> fill_;
    double value_ = 0;
    std::uint8_t pips_ = 0;
    std::uint8_t tone_ = 1;
    bool drawn_ = false;
};

}  // namespace quenlo::ui::pocket::blocks
