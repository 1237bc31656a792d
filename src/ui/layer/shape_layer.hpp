#pragma once
// A layer that fills and strokes a path: even-odd or non-zero fill, caps,
// joins, dashes, and strokeStart / strokeEnd for partly drawn strokes.

#include <vector>

#include "ui/layer/layer.hpp"

namespace quenlo::ui::layer {

class ShapeLayer : public Layer {
  public:
    static std::shared_ptr<ShapeLayer> make() { return layer::make<ShapeLayer>(); }

    void set_path(const QPainterPath& path) { set_value("path", path); }
    void set_fill(QColor c) { set_value("fillColor", c); }
    void set_stroke(QColor c) { set_value("strokeColor", c); }
    void set_line_width(double w) { set_value("lineWidth", w); }
    void set_stroke_range(double start, double end);
    void set_fill_rule(FillRule rule);
    void set_line_style(LineCap cap, LineJoin join, double miter_limit = 10);
    // Dash lengths in points, alternately drawn and skipped; empty is solid.
    void set_dashes(Numbers pattern, double phase = 0);

    void draw(QPainter& painter, const State& state, const DrawContext& context) const override;

    // The part of a path between two fractions of its length (flattened).
    [[nodiscard]] static QPainterPath trimmed(const QPainterPath& path, double start, double end);

    // How many times the fill's curves were flattened into lines: a shape
    // repainted unchanged, or only moved, fills the lines it kept.
    [[nodiscard]] int flattenings() const { return flat_.made; }

  protected:
    ShapeLayer() = default;

  private:
    // The fill's path in device pixels as straight lines, for a path, fill
    // rule and device transform (less its translation).
    struct Flat {
        QPainterPath path;
        Qt::FillRule rule = Qt::OddEvenFill;
        QTransform linear;
        QPainterPath lines;
        std::vector<QPolygonF> polygons;
        int made = 0;
    };
    // `clip`: the part of the device the repaint shows, in its points.
    void fill(QPainter& painter, const QPainterPath& path, Qt::FillRule rule, QColor colour,
              const QRectF& clip) const;
    mutable Flat flat_;
};

}  // namespace quenlo::ui::layer
