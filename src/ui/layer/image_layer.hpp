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

    // The contents scaled once to the pixels they were last drawn over
    // (null while they are drawn as they are): a large picture shown small
    // is not scaled again on every repaint.
    [[nodiscard]] const QImage& fitted_picture() const { return fitted_.image; }

  protected:
    ImageLayer() = default;

  private:
    struct Fitted {
        qint64 key = 0;
        QImage image;
    };
    // The picture to draw over `pixels` device pixels: the contents, or a
    // copy scaled to within a tenth of that size.
    QImage shown_for(const QImage& contents, QSizeF pixels) const;
    mutable Fitted fitted_;
};

}  // namespace quenlo::ui::layer
