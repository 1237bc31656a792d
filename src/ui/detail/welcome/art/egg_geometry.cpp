/*
 * Turns a figure into the polygons of its egg, measured from the egg's centre. egg_shape gives the
 * proportions, outline samples them into a ring of points, crack_of lays a line across that ring
 * and halves shares the ring's points out to either side of it. Each step needs the result of the
 * one before; a crack that misses the ring is empty, which the later steps accept.
 */
#include "ui/detail/welcome/art/egg_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace quenlo::ui::welcome::hatch {

namespace {

constexpr double PI = std::numbers::pi;
constexpr int POINTS = 72;

// The bracket narrows the top and widens the bottom: a sine of 0.5 scales the width by 0.935, one
// of -0.5 by 1.065.
Point egg_point(double g, double e, double theta) {
    return {g * std::cos(theta) * (1 - 0.13 * std::sin(theta)), e * std::sin(theta)};
}

// The crossings of the horizontal at y: (left, right), or nothing.
std::optional<std::pair<double, double>> span_at(const Points& outline, double y) {
    double left = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point a = outline[i];
        const Point b = outline[(i + 1) % outline.size()];
        // A corner exactly at y gives 0 and counts as a crossing. Level edges are skipped because
        // the division below would be by about zero.
        if ((a.y - y) * (b.y - y) > 0 ||
            std::abs(a.y - b.y) <= std::numeric_limits<double>::epsilon()) {
            continue;
        }
        const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    if (!std::isfinite(left) || !std::isfinite(right)) {
        return std::nullopt;
    }
    return std::pair{left, right};
}

double angle_from(double a, double low) {
    while (a < low) {
        a += 2 * PI;
    }
    return a;
}

}  // namespace

EggShape egg_shape(art::Figure figure) {
    using art::Figure;
    switch (figure) {
        case Figure::Stone:
            return {Outline::Lumpy, 40, 37, CrackStyle::Zigzag, 6, 5};
        case Figure::Melon:
            return {Outline::Egg, 38, 43, CrackStyle::Wave, 1, 0};
        case Figure::Sprig:
            return {Outline::Seed, 30, 46, CrackStyle::Arch, 1, 0};
        case Figure::Cub:
            return {Outline::Egg, 37, 43, CrackStyle::Zigzag, 5, 7};
        case Figure::Jelly:
            break;
    }
    return {Outline::Egg, 34, 44, CrackStyle::Zigzag, 4, 8};
}

Points seed_outline(double width, double height) {
    Points points;
    points.reserve(POINTS);
    for (int k = 0; k < POINTS; ++k) {
        const double theta = 2 * PI * k / POINTS;
        const double s = std::sin(theta);
        const double c = std::cos(theta);
        // The sign is kept apart because pow gives NaN for a negative base with a fractional
        // exponent. The exponent is 1 below the centre and grows to 1.8 at the top: at 60 degrees
        // a cosine of 0.5 shrinks to about 0.31.
        const double sign = c > 0 ? 1 : (c < 0 ? -1 : 0);
        const double x =
            (1 - 0.13 * s) * (width / 2) * sign * std::pow(std::abs(c), 1 + 0.8 * std::max(s, 0.0));
        points.push_back({x, (height / 2) * s});
    }
    return points;
}

Points outline(const EggShape& shape) {
    if (shape.outline == Outline::Seed) {
        return seed_outline(2 * shape.half_width, 2 * shape.half_height);
    }
    Points points;
    points.reserve(POINTS);
    for (int k = 0; k < POINTS; ++k) {
        const double theta = 2 * PI * k / POINTS;
        Point p = egg_point(shape.half_width, shape.half_height, theta);
        if (shape.outline == Outline::Lumpy) {
            const double lump = 1 + 0.035 * std::sin(3 * theta) + 0.02 * std::sin(5 * theta + 1);
            p = {p.x * lump, p.y * lump};
        }
        points.push_back(p);
    }
    return points;
}

Points crack(const Points& outline, int teeth, double y, double depth) {
    const auto span = span_at(outline, y);
    if (!span) {
        return {};
    }
    const auto [left, right] = *span;
    const int n = std::max(teeth, 1);
    Points points;
    points.reserve(2 * static_cast<std::size_t>(n) + 1);
    // The ends stay on the outline at y and the points between alternate below and above: four
    // teeth of depth 8 at y = 6 give heights 6, 2, 10, 2, 10, 2, 10, 2, 6.
    for (int i = 0; i <= 2 * n; ++i) {
        const double x = left + (right - left) * i / (2.0 * n);
        double py = y;
        if (i != 0 && i != 2 * n) {
            py = i % 2 == 0 ? y + depth / 2 : y - depth / 2;
        }
        points.push_back({x, py});
    }
    return points;
}

Points crack_of(const EggShape& shape, const Points& outline) {
    if (shape.crack == CrackStyle::Zigzag) {
        return crack(outline, shape.teeth, CRACK_Y, shape.depth);
    }
    const Points ends = crack(outline, 1, CRACK_Y, 0);
    if (ends.empty()) {
        return {};
    }
    const double left = ends.front().x;
    const double right = ends.back().x;
    const bool wave = shape.crack == CrackStyle::Wave;
    const int last = wave ? 24 : 16;
    Points points;
    for (int i = 0; i <= last; ++i) {
        // Both curves are 0 at either end, so the crack still meets the outline. The arch peaks
        // halfway at 6 + 3.5 = 9.5.
        const double u = static_cast<double>(i) / last;
        const double rise =
            wave ? 2.6 * std::sin(PI * u) * std::sin(4 * PI * u) : 3.5 * std::sin(PI * u);
        points.push_back({left + (right - left) * u, CRACK_Y + rise});
    }
    return points;
}

std::pair<Points, Points> halves(const Points& outline, const Points& crack) {
    const double cut = crack.empty() ? 0 : crack.front().y;
    Points upper;
    Points lower;
    for (const Point& p : outline) {
        (p.y > cut ? upper : lower).push_back(p);
    }
    const auto by_angle = [](double low) {
        return [low](const Point& a, const Point& b) {
            return angle_from(std::atan2(a.y, a.x), low) < angle_from(std::atan2(b.y, b.x), low);
        };
    };
    // The crack runs left to right, so the lid needs the upper points right to left. The lower
    // points start at pi / 2 because those on the right just above the centre have small positive
    // angles and would otherwise come first; reversed, they lead from the crack's right end back
    // to its left.
    std::stable_sort(upper.begin(), upper.end(), by_angle(0));
    std::stable_sort(lower.begin(), lower.end(), by_angle(PI / 2));
    Points lid = upper;
    lid.insert(lid.end(), crack.begin(), crack.end());
    Points cup = crack;
    cup.insert(cup.end(), lower.rbegin(), lower.rend());
    return {lid, cup};
}

double crack_width(const Points& crack) {
    if (crack.empty()) {
        return 0;
    }
    const auto [low, high] = std::minmax_element(
        crack.begin(), crack.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    return high->x - low->x;
}

}  // namespace quenlo::ui::welcome::hatch
