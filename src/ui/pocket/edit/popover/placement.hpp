#pragma once
// Where the editor puts a popover over its grid. All in the editor's
// top-down points (y grows downward): W and H are the editor's width and the
// height laid so far; the result is clamped into (0, 0, W, H) and rounded
// half away from zero.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>

namespace quenlo::ui::pocket::edit::popover {

// Points between a card and its bubble.
inline constexpr double BUBBLE_GAP = 12;
// The widest a popover grows.
inline constexpr double WIDEST = 320;

// min(W - 16, 320).
[[nodiscard]] double width_limit(double editor_width);

enum class Side : std::uint8_t { Right, Left, Below, Above };

// The side a bubble opens on and the size it may take.
struct BubbleRoom {
    Side side = Side::Right;
    QSizeF limit;
};
// Right when there is room for the whole width limit, else left; else below
// or above when one has 160 points (below when it has as much as above);
// else the roomier side with that side's room as the width when it has 280;
// else the roomier side at the width limit.
[[nodiscard]] BubbleRoom bubble_room(const QRectF& anchor, double editor_width,
                                     double editor_height);
// The bubble's origin beside the anchor: bottoms aligned at the sides,
// centred above or below.
[[nodiscard]] QPointF bubble_origin(Side side, const QRectF& anchor, QSizeF size);
// The whole placing of a bubble: its room, its size for that room (`fit`
// gives the size for a limit) and its frame, clamped.
[[nodiscard]] QRectF place_bubble(const QRectF& anchor, double editor_width, double editor_height,
                                  const std::function<QSizeF(QSizeF)>& fit);

// The grid popover stands at the Grid tool's x (kept inside the editor's
// width) and hangs from the top of the editor's backdrop, just under the
// bar, which it never covers: a popover taller than the room below reaches
// past H, and the editor grows to hold it.
[[nodiscard]] QRectF place_grid(double tool_x, double backdrop_top, QSizeF size,
                                double editor_width);

// The frame at the origin moved inside (0, 0, W, H) as far as it goes,
// never past the top-left corner; rounded half away from zero.
[[nodiscard]] QRectF clamped(QPointF origin, QSizeF size, double editor_width,
                             double editor_height);

}  // namespace quenlo::ui::pocket::edit::popover
