#pragma once
// The scenery's shapes, in a y-up space whose origin is the bottom left of
// the layer they are drawn in. Every maker is total: empty or degenerate
// input gives an empty path, never a read past a list's end.

#include <QPainterPath>
#include <QRectF>
#include <span>

#include "ui/detail/terrarium/scenery/records.hpp"

namespace quenlo::ui::terrarium::scenery {

using Points = std::span<const habitat::Point>;

// A wing position of the gull shape.
enum class Wings : std::uint8_t { Up = 0, Down = 1, Level = 2 };

// A bank standing on y = 0 whose top is at max(height - cut, 0): the
// foliage outline when that list is not empty, else a swell through the
// swell list (more than one point), else a polygon through the points (more
// than one point, each y a depth below the top), else a mound with rounded
// top corners of the radii and the pebble shape value.
[[nodiscard]] QPainterPath bank(Points points, Points foliage_list, Points swell_list, double width,
                                double height, double cut, const BankRadii& radii, double shape);

// A smooth line through the points (x a fraction of the width, y a height
// above the base line), closed down to y = 0 and reaching the overhang past
// both sides.
[[nodiscard]] QPainterPath swell(Points points, double width, double height, double overhang);

// A row of rounded bumps, each rising its point's y above the base line.
[[nodiscard]] QPainterPath foliage(Points points, double width, double height);

// A tuft's facet in its layer, for a tuft of this height (facet points have
// y down from the box's top).
[[nodiscard]] QPainterPath facet_path(const habitat::Facet& facet, double tuft_height);

// A stem's cubic from its root, relative to the root.
[[nodiscard]] QPainterPath stem_path(const habitat::Stem& stem);

// A bird of two quadratic curves in a square of the size (open: stroked).
[[nodiscard]] QPainterPath gull(Wings wings, double size);
// A seed: a small ellipse, a stalk and seven rays.
[[nodiscard]] QPainterPath seed(double size);
// A four-pointed star touching the middle of each side of its box.
[[nodiscard]] QPainterPath fleck(double size);
// A circle filling the square of the size.
[[nodiscard]] QPainterPath dot(double size);

// The window's bars: horizontal ones centred 44 and 78 below the top when the
// ground line leaves room, and the mullions from the ground line up.
[[nodiscard]] QPainterPath glazing(const Glass& glass, double width, double height,
                                   double ground_line);
// The slanting light beams from just under the upper bar to the ground line.
[[nodiscard]] QPainterPath beams(const Glass& glass, double width, double height,
                                 double ground_line);

}  // namespace quenlo::ui::terrarium::scenery
