#pragma once
// The detail window's arithmetic: where the case stands over a screen, and
// how the case's insides are laid out for its size. Points; the case's
// place is in screen coordinates (y up), its insides top-down.

#include "ui/design/opening.hpp"

namespace quenlo::ui::detail::geometry {

using design::opening::Box;

// The largest and the smallest case.
inline constexpr double MOST_WIDTH = 860;
inline constexpr double MOST_HEIGHT = 620;
inline constexpr double LEAST_WIDTH = 560;
inline constexpr double LEAST_HEIGHT = 420;
// Kept between the case and the edges of the visible frame.
inline constexpr double MARGIN = 8;

// The case over the anchor (a, b) on the visible frame: as large as the
// frame allows within its margins (but never below the least size), its
// bottom `rise` points above the anchor, centred on it, kept inside the
// frame's margins where it fits, in whole points.
[[nodiscard]] Box place_case(const Box& visible, double a, double b, double rise);

// Rectangles inside the case, top-down, in the case view's points.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Insides {
    double ground_line = 0;  // from the case's top
    Rect ground;             // the ground view, reaching its rise above the line
    Rect plate;
    double nav_width = 0;  // 0 when the navigation is hidden
    Rect separator;
    double content_x = 0;  // in the plate
    double content_width = 0;
    Rect header;  // in the plate
    Rect pages;   // in the plate
    Rect band;
    friend bool operator==(const Insides&, const Insides&) = default;
};

struct Facts {
    double width = 0;  // the case's size
    double height = 0;
    bool nav = false;   // the navigation shows
    bool talk = false;  // the conversation is the current place
    double ground_height = 18;
    double ground_rise = 12;
};
[[nodiscard]] Insides lay_out(const Facts& facts);

// The navigation's width for the plate's width.
[[nodiscard]] double nav_width(double plate_width);

}  // namespace quenlo::ui::detail::geometry
