#pragma once
// A path drawn in design units and scaled into points as it is drawn, so the
// drawings below read in the numbers they were designed in.

#include <QPainterPath>
#include <vector>

#include "ui/detail/welcome/art/egg_geometry.hpp"

namespace quenlo::ui::welcome::art {

struct Pen {
    QPainterPath path;
    double scale = 1;

    [[nodiscard]] QPointF at(double x, double y) const { return {x * scale, y * scale}; }
    void move(double x, double y) { path.moveTo(at(x, y)); }
    void line(double x, double y) { path.lineTo(at(x, y)); }
    void quad(double cx, double cy, double x, double y) { path.quadTo(at(cx, cy), at(x, y)); }
    void cubic(double c1x, double c1y, double c2x, double c2y, double x, double y) {
        path.cubicTo(at(c1x, c1y), at(c2x, c2y), at(x, y));
    }
    void close() { path.closeSubpath(); }
    // The ellipse touching the box whose lower-left corner is (x, y).
    void ellipse(double x, double y, double w, double h) {
        path.addEllipse(QRectF(at(x, y), QSizeF(w * scale, h * scale)));
    }
    void centred_ellipse(double cx, double cy, double w, double h) {
        ellipse(cx - w / 2, cy - h / 2, w, h);
    }
    void rect(double x0, double y0, double x1, double y1) {
        path.addRect(QRectF(at(x0, y0), at(x1, y1)).normalized());
    }
    // A closed polygon through the points, each raised by dy.
    void polygon(const hatch::Points& points, double dy = 0);
    // The welcome's pointer arrow, its tip at the origin.
    void arrow();
};

// A stripe on an egg: starting height, side (-1 left, 0 upright, +1 right),
// length and thickness.
struct Stripe {
    double y0;
    double side;
    double length;
    double thick;
};

// Tapered strokes on an egg of width w and height h (heights from its bottom).
void egg_stripes(Pen& pen, const std::vector<Stripe>& stripes, double w, double h, double shift);
// Three bands round the lower egg.
void sunset_bands(Pen& pen, double w, double h, double shift);
// Four upright stripes on the seed, between two heights.
void seed_stripes(Pen& pen, double w, double h, double shift, double low, double high);

}  // namespace quenlo::ui::welcome::art
