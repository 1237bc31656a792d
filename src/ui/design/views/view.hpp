#pragma once
// The base of the design system's layer-drawn views. Qt clips a widget's
// painting to its rectangle, while these views draw beyond their frame: a
// cast shadow below the body, focus rings around it, the lift of a hovered
// body. So the widget reaches SPILL points beyond the view's frame on every
// side, and the view's own drawing goes into `content()`, a layer whose
// space is the view's bounds (y up, (0, 0) at the frame's bottom left).
// Owners place a view with `set_frame`; children placed by owners inside a
// view use `child_origin()` for where the frame's top left is.

#include <QRectF>

#include "ui/layer/layer_host.hpp"

namespace quenlo::ui::design::views {

class View : public layer::LayerHost {
  public:
    // Points the widget reaches beyond the frame: the deepest cast with its
    // rim, the outer focus line, the hover lift.
    static constexpr double SPILL = 8;

    explicit View(QWidget* parent = nullptr);

    // The frame in the parent's coordinates (top left origin, points).
    void set_frame(const QRectF& frame);
    [[nodiscard]] QRectF frame() const;
    [[nodiscard]] QSizeF size() const;
    // (0, 0, width, height): the content layer's space.
    [[nodiscard]] QRectF bounds() const;
    [[nodiscard]] layer::Layer& content() { return *content_; }
    [[nodiscard]] const std::shared_ptr<layer::Layer>& content_layer() const { return content_; }
    // Where the frame's top left corner sits in the widget, for child widgets.
    [[nodiscard]] static QPoint child_origin();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // After every change of the frame's size (the content is placed first).
    virtual void frame_changed() {}

  private:
    std::shared_ptr<layer::Layer> content_;
};

}  // namespace quenlo::ui::design::views
