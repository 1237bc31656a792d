#pragma once
// The egg of each figure: its outline around the egg's centre (y up), the
// crack line across it and the two halves the crack cuts it into.

#include <utility>
#include <vector>

#include "ui/detail/welcome/art/figure.hpp"

namespace quenlo::ui::welcome::hatch {

struct Point {
    double x = 0;
    double y = 0;

    friend constexpr bool operator==(const Point&, const Point&) = default;
};
using Points = std::vector<Point>;

enum class Outline : unsigned char { Egg, Lumpy, Seed };
enum class CrackStyle : unsigned char { Zigzag, Wave, Arch };

// The height of every crack line above the egg's centre.
inline constexpr double CRACK_Y = 6;

struct EggShape {
    Outline outline;
    double half_width;   // g
    double half_height;  // e
    CrackStyle crack;
    int teeth;
    double depth;
};

[[nodiscard]] EggShape egg_shape(art::Figure figure);

// 72 points around the centre, counter-clockwise from the right.
[[nodiscard]] Points outline(const EggShape& shape);
// The sprig's seed: narrow at the top, coming to a point.
[[nodiscard]] Points seed_outline(double width, double height);

// A zigzag across the outline at height y. Empty when the outline does not
// reach that height: there is nothing to cut.
[[nodiscard]] Points crack(const Points& outline, int teeth, double y, double depth);
// The crack of a figure's egg, smooth for the melon and the sprig.
[[nodiscard]] Points crack_of(const EggShape& shape, const Points& outline);

// The lid (above the crack) and the cup (below), both closed polygons.
[[nodiscard]] std::pair<Points, Points> halves(const Points& outline, const Points& crack);

// Largest minus smallest crack x; 0 for no crack.
[[nodiscard]] double crack_width(const Points& crack);

}  // namespace quenlo::ui::welcome::hatch
