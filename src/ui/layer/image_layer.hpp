#pragma once
// A layer showing an image (its contents) placed by a gravity; a fade
// transition between two contents is add_transition before the change.

#include "ui/layer/layer.hpp"

namespace quenlo::ui::layer {

class ImageLayer : public Layer {
  public:
    static std::shared_ptr<ImageLayer> make() { return layer::make<ImageLayer>(); }

    // The image's device pixel ratio says how many pixels make a point.
    void set_contents(const QImage& image) { set_value("contents", image); }
    void set_gravity(Gravity gravity);

    void draw(QPainter& painter, const State& state, const DrawContext& context) const override;

    // Where an image of a size lands in bounds for a gravity.
    [[nodiscard]] static QRectF placed(QSizeF image, const QRectF& bounds, Gravity gravity);

  protected:
    ImageLayer() = default;
};

}  // namespace quenlo::ui::layer
