#pragma once
// Pebble outlines: rounded rectangles whose eight corner radii differ and
// whose maximum-y edge may bulge out or tuck in. Ten segments each: a move,
// the top edge, four corners, three straight edges and a close.

#include <QPainterPath>
#include <QRectF>
#include <array>

#include "ui/design/habitat.hpp"

namespace quenlo::ui::design::pebble {

// Corners in the order (min x, max y), (max x, max y), (max x, min y),
// (min x, min y), each horizontal then vertical; then the shape value: 0
// plain, up to 1 a softness toward a chamfer, above 1 a bulge of the max-y
// edge by shape - 1, below 0 a tuck by -shape.
using Radii = habitat::Radii;

enum class Kind : unsigned char { Move = 0, Line = 1, Curve = 2, Close = 3 };

struct Segment {
    Kind kind = Kind::Move;
    // Move and line: the point; curve: two control points and the end.
    std::array<double, 6> v{};
};

using Outline = std::array<Segment, 10>;

// The outline of a rectangle given as x, y (its minimum corner), width, height.
[[nodiscard]] Outline outline(const QRectF& rect, const Radii& radii);
void add_segments(QPainterPath& path, const Outline& segments);
[[nodiscard]] QPainterPath path(const QRectF& rect, const Radii& radii);
// The band between the outline grown by `offset` and by `offset + width`,
// for an even-odd fill.
[[nodiscard]] QPainterPath ring(const QRectF& rect, const Radii& radii, double offset,
                                double width);
// The radii a fraction t of the way to `target`; a shape of a different kind
// passes through plain half-way.
[[nodiscard]] Radii toward(const Radii& from, const Radii& target, double t);

// The radii scaled down together, at most to 1, so that no side's two
// corners overlap in a rectangle of this size (the text box's and the chat
// field's wells); a side whose radii add to 0 or less does not count.
[[nodiscard]] Radii fitted(const Radii& radii, double width, double height);

// Every radius r, shape 0.
[[nodiscard]] Radii uniform(double r);

}  // namespace quenlo::ui::design::pebble
