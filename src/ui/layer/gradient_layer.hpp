#pragma once
// A layer filled with a gradient over its bounds: axial, radial or conic,
// colours at locations, between start and end points in unit coordinates.

#include "ui/layer/layer.hpp"

namespace quenlo::ui::layer {

class GradientLayer : public Layer {
  public:
    static std::shared_ptr<GradientLayer> make() { return layer::make<GradientLayer>(); }

    void set_colors(Colors colors) { set_value("colors", std::move(colors)); }
    void set_locations(Numbers locations) { set_value("locations", std::move(locations)); }
    void set_points(QPointF start, QPointF end);
    void set_kind(GradientKind kind);

    void draw(QPainter& painter, const State& state, const DrawContext& context) const override;

  protected:
    GradientLayer() = default;
};

}  // namespace quenlo::ui::layer
