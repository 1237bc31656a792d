/*
 * Draws closed shapes into a Pen: polygons, the arrow, and the markings of an egg or seed. The
 * markings look up the shell's half-width at each height, so they follow its edge. That lookup
 * uses the height before shift; shift only moves the finished drawing, so a body drawn with the
 * same offset still fits.
 */
#include "ui/detail/welcome/art/pen.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace quenlo::ui::welcome::art {

namespace {

// The height y (from the egg's bottom) as a fraction of the half-height.
double fraction(double y, double h) {
    // Gives -1 at the bottom, 0 half way and 1 at the top; heights beyond the egg are held at its
    // ends.
    return std::clamp((y - h / 2) / (h / 2), -1.0, 1.0);
}

// The egg's half-width at a height fraction q.
double egg_half(double q, double w) {
    // The 0.13 term makes the lower half fuller: q = -0.5 gives about 0.92 of w / 2, q = 0.5 about
    // 0.81.
    return (1 - 0.13 * q) * (w / 2) * std::sqrt(std::max(1 - q * q, 0.0));
}

// A tapered stroke from start to end, thick wide at its middle.
void taper(Pen& pen, QPointF start, QPointF end, double thick, double shift) {
    const QPointF d = end - start;
    // The floor avoids dividing by zero when both ends coincide.
    const double length = std::max(std::hypot(d.x(), d.y()), 1e-6);
    const QPointF n = QPointF(-d.y(), d.x()) * (thick / 2 / length);
    const QPointF mid = start + d / 2;
    pen.move(start.x() + n.x(), start.y() + n.y() + shift);
    pen.quad(mid.x() + 0.8 * n.x(), mid.y() + 0.8 * n.y() + shift, end.x(), end.y() + shift);
    pen.quad(mid.x() - 0.8 * n.x(), mid.y() - 0.8 * n.y() + shift, start.x() - n.x(),
             start.y() - n.y() + shift);
    pen.close();
}

}  // namespace

void Pen::polygon(const hatch::Points& points, double dy) {
    // front() on an empty list is undefined, so that case returns early.
    if (points.empty()) {
        path.moveTo(0, 0);
        path.closeSubpath();
        return;
    }
    move(points.front().x, points.front().y + dy);
    for (std::size_t i = 1; i < points.size(); ++i) {
        line(points[i].x, points[i].y + dy);
    }
    close();
}

void Pen::arrow() {
    polygon({{0, 0}, {0, -12}, {2.8, -9.2}, {5, -14}, {7.2, -13}, {5, -8.4}, {8.6, -8.4}});
}

void egg_stripes(Pen& pen, const std::vector<Stripe>& stripes, double w, double h, double shift) {
    for (const Stripe& s : stripes) {
        // Half a unit inside the edge, where side strokes begin before running inwards and rising
        // 2.5.
        const double m = egg_half(fraction(s.y0, h), w) - 0.5;
        if (s.side == 0) {
            taper(pen, {0, s.y0 - 0.5}, {0, s.y0 - s.length}, s.thick, shift);
        } else {
            taper(pen, {s.side * m, s.y0}, {s.side * (m - s.length), s.y0 + 2.5}, s.thick, shift);
        }
    }
}

void sunset_bands(Pen& pen, double w, double h, double shift) {
    constexpr std::array<std::pair<double, double>, 3> BANDS{
        {{11, 18.5}, {22.5, 28.5}, {32, 36.5}}};
    for (const auto& [low, high] : BANDS) {
        // Seven points go up the right edge and seven come back down the left, 0.4 inside the
        // shell.
        for (int i = 0; i < 7; ++i) {
            const double y = low + (high - low) * i / 6;
            const double x = egg_half(fraction(y, h), w) - 0.4;
            i == 0 ? pen.move(x, y + shift) : pen.line(x, y + shift);
        }
        for (int i = 6; i >= 0; --i) {
            const double y = low + (high - low) * i / 6;
            const double x = egg_half(fraction(y, h), w) - 0.4;
            pen.line(-x, y + shift);
        }
        pen.close();
    }
}

void seed_stripes(Pen& pen, double w, double h, double shift, double low, double high) {
    // Stripes keep clear of both ends; if no height remains, nothing is added.
    low = std::max(low, 6.0);
    high = std::min(high, h - 9);
    if (low >= high) {
        return;
    }
    constexpr std::array<std::pair<double, double>, 4> STRIPES{
        {{-0.6, 1.5}, {-0.2, 1.8}, {0.2, 1.8}, {0.6, 1.5}}};
    const auto half = [&](double y) {
        const double q = fraction(y, h);
        // The exponent grows above the middle, and a base of at most 1 then shrinks faster, so the
        // seed narrows more towards its top than egg_half does.
        return (1 - 0.13 * q) * (w / 2) *
               std::pow(std::sqrt(std::max(1 - q * q, 0.0)), 1 + 0.8 * std::max(q, 0.0));
    };
    const auto round = [&](double y) {
        const double q = fraction(y, h);
        return std::sqrt(std::max(1 - q * q, 0.0));
    };
    for (const auto& [k, wide] : STRIPES) {
        for (int i = 0; i < 15; ++i) {
            const double y = low + (high - low) * i / 14;
            // k places the stripe as a share of the half-width and wide is half its thickness: at
            // mid-height with w = 40, k = 0.6 covers 10.5 to 13.5.
            const double x = k * half(y) - wide * round(y);
            i == 0 ? pen.move(x, y + shift) : pen.line(x, y + shift);
        }
        for (int i = 14; i >= 0; --i) {
            const double y = low + (high - low) * i / 14;
            pen.line(k * half(y) + wide * round(y), y + shift);
        }
        pen.close();
    }
}

}  // namespace quenlo::ui::welcome::art
