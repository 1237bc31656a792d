#pragma once
// How the detail window (and the pocket) grow out of a point above the
// creature and shrink back into it: each axis on its own spring, with the
// habitat's start scales, lag, end scale and lean. Everything is computed
// ahead as scale pairs at 60 frames a second; nothing here holds state.

#include <cstddef>
#include <utility>
#include <vector>

#include "ui/design/habitat.hpp"
#include "ui/layer/transform3d.hpp"

namespace quenlo::ui::design::opening {

// Frames per second of the frames.
inline constexpr double RATE = 60;
// The longest lists: the opening's computed frames and the closing's.
inline constexpr std::size_t MOST_OPENING = 120;
inline constexpr std::size_t MOST_CLOSING = 119;

// (horizontal scale, vertical scale).
using Pair = std::pair<double, double>;
using Frames = std::vector<Pair>;

// A rectangle, y upward.
struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    [[nodiscard]] double right() const { return x + width; }
    [[nodiscard]] double top() const { return y + height; }
    friend bool operator==(const Box&, const Box&) = default;
};

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// From the start scales to exactly (1, 1), at most 121 pairs.
[[nodiscard]] Frames opening(const design::habitat::Emergence& e);
// From (1, 1) down to the end scale, at most 120 pairs; an axis that has come
// down to the end scale shows it from then on.
[[nodiscard]] Frames closing(const design::habitat::Emergence& e);

// The lean of one pair, radians (0 without a lean).
[[nodiscard]] double angle_of(const design::habitat::Emergence& e, Pair pair);

// The window that holds the case through the whole opening (overshoot and
// lean), the case within it and the anchor within it.
struct Around {
    Box window;  // screen coordinates, whole points
    Box case_box;
    Point anchor;
    friend bool operator==(const Around&, const Around&) = default;
};
[[nodiscard]] Around around(const Box& case_box, const design::habitat::Emergence& e, double a,
                            double b);

// The bounding box of the case scaled about the anchor, then turned by the
// angle (radians, counter-clockwise) about it.
[[nodiscard]] Box leaning(const Box& case_box, Point anchor, double sx, double sy, double angle);

// The transform of one pair for a layer whose position is `offset` away from
// the anchor (anchor - position): scale, then turn, keeping the anchor still.
[[nodiscard]] layer::Transform3D transform_of(Pair pair, double angle, Point offset);

}  // namespace quenlo::ui::design::opening
