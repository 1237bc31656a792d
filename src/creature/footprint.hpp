#pragma once
// A kind's outline in size-free units, and its layout in points for one size.
// Panel coordinates have their origin at the panel's bottom left, y up.

#include <array>

namespace quenlo::creature::footprint {

struct Rect {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;

    constexpr bool contains(double px, double py) const {
        return px >= x && px <= x + w && py >= y && py <= y + h;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    double x = 0.0;
    double y = 0.0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Side {
    double half_width = 0.0;
    double height = 0.0;
    friend constexpr bool operator==(const Side&, const Side&) = default;
};

// Units, relative to the anchor (the panel's horizontal centre on the floor line).
struct Shape {
    double top_height;
    double crown_height;
    double tall_height;
    double extra;
    Rect body;
    Rect crest;
    Rect band;
    Side side;
    Point nose;

    friend constexpr bool operator==(const Shape&, const Shape&) = default;
};

extern const Shape jelly;
extern const Shape verazuv;
extern const Shape vuvev;
extern const Shape zerov;
extern const Shape zuvur;

struct Size2 {
    double width = 0.0;
    double height = 0.0;
    friend constexpr bool operator==(const Size2&, const Size2&) = default;
};

// The footprint unit at size 1, in points.
inline constexpr double unit_points = 150.0;

// Points; e = unit = 150 x size, c = 0.6 e the panel's horizontal centre.
struct Footprint {
    Rect body;
    std::array<Rect, 3> hits;  // body, crest, band: the pointer is over the creature in any
    Size2 panel;               // 1.2 e x 1.5 e
    Point anchor;              // (c, 0)
    Point top;
    double left_inset;  // panel's left side to the body's left side
    double left_height;
    double right_extent;  // panel's left side to the body's right side
    double right_height;
    double centre;
    double crown;
    Point nose;
    Point nose_again;
    double centre_again;
    double tall;
    double settle_tolerance;  // 0.02 e
    double unit;
    double extra;
    double size;    // after the fallback to 1
    double margin;  // 0.18 e, rounded half away from zero

    // A size that is not a finite number above zero counts as 1.
    static Footprint of(const Shape& shape, double size);

    // The body's top: the higher of body and crest tops.
    double body_top() const;
    // The body centre relative to the panel's left side.
    double body_offset() const { return body.x + body.w / 2.0; }
    // Whether a point relative to the panel's bottom left is over the creature.
    bool hit(double px, double py) const;

    friend bool operator==(const Footprint&, const Footprint&) = default;
};

}  // namespace quenlo::creature::footprint
