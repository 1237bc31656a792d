#pragma once
// A layer that fills and strokes a path: even-odd or non-zero fill, caps,
// joins, dashes, and strokeStart / strokeEnd for partly drawn strokes.

#include <QPen>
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
    // How many times the stroke's outline was worked out: a stroke
    // repainted with the same path and pen, or only moved, fills the
    // outline (and its lines) it kept from its second paint on; one that
    // changes on every paint is left to the painter.
    [[nodiscard]] int outlines() const { return outline_.made; }

    // A device transform less its translation, as the part kept shapes are
    // worked out in and the turn that follows it (`unturned` then `turn`):
    // a uniform scale and a pure turn, or the whole transform and no turn.
    struct Turned {
        QTransform unturned;
        QTransform turn;
    };
    [[nodiscard]] static Turned turned(const QTransform& linear);

  protected:
    ShapeLayer() = default;

  private:
    // The fill's path in device pixels as straight lines, for a path, fill
    // rule and device transform (less its translation and turn).
    struct Flat {
        QPainterPath path;
        Qt::FillRule rule = Qt::OddEvenFill;
        QTransform unturned;
        QPainterPath lines;
        std::vector<QPolygonF> polygons;
        QRectF bounds;  // of `lines`
        // The colour last filled, and the lines' hash once a kept picture
        // asked for it (0 until then).
        QColor colour;
        std::size_t hash = 0;
        int made = 0;
    };
    // The area a stroke covers, for a path, a pen and the device transform
    // (less its translation and turn) it was worked out in.
    struct Outline {
        QPainterPath path;
        QPen pen;
        QTransform unturned;
        QPainterPath area;
        int made = 0;
        bool seen = false;
        // Whether `area` is worked out (once the same stroke comes again).
        bool built = false;
    };
    // `clip`: the part of the device the repaint shows, in its points.
    static void fill(QPainter& painter, Flat& flat, const QPainterPath& path, Qt::FillRule rule,
                     QColor colour, const QRectF& clip);
    void stroke(QPainter& painter, const QPainterPath& path, const QPen& pen,
                const QRectF& clip) const;
    mutable Flat flat_;
    mutable Flat stroke_flat_;
    mutable Outline outline_;
};

}  // namespace quenlo::ui::layer
