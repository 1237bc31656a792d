/*
 * Computes popover frames from plain numbers, with no state kept between calls. For a bubble,
 * `place_bubble` chooses a side and a size limit, lets the caller's `fit` settle the size, then
 * places and clamps the frame. The grid popover skips the choice of side and is clamped only
 * across the width.
 */
#include "ui/pocket/edit/popover/placement.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::ui::pocket::edit::popover {

namespace {
// Room above or below that is worth opening toward.
constexpr double ENOUGH_ABOVE_BELOW = 160;
// A side this roomy takes the bubble at the side's own width.
constexpr double ENOUGH_SIDE = 280;
}  // namespace

double width_limit(double editor_width) {
    // An editor 300 wide gives 284; from 336 on, the limit stays 320.
    return std::min(editor_width - 16, WIDEST);
}

BubbleRoom bubble_room(const QRectF& anchor, double editor_width, double editor_height) {
    const double limit = width_limit(editor_width);
    // The gap is taken off first, so these are widths a bubble can use; they go negative when the
    // anchor lies within the gap of an edge.
    const double right = editor_width - (anchor.x() + anchor.width() + BUBBLE_GAP);
    const double left = anchor.x() - BUBBLE_GAP;
    const double below = editor_height - (anchor.y() + anchor.height() + BUBBLE_GAP);
    const double above = anchor.y() - BUBBLE_GAP;
    if (right >= limit) {
        return {Side::Right, {limit, editor_height}};
    }
    if (left >= limit) {
        return {Side::Left, {limit, editor_height}};
    }
    // Here the height is what runs short, so the limit carries the room on that side, not the
    // editor's height.
    if (std::max(above, below) >= ENOUGH_ABOVE_BELOW) {
        return below >= above ? BubbleRoom{Side::Below, {limit, below}}
                              : BubbleRoom{Side::Above, {limit, above}};
    }
    const bool to_right = right >= left;
    // In an editor 600 wide, an anchor at x 290 and 10 wide leaves 288 right and 278 left: with
    // too little height above and below, the bubble opens right, 288 wide.
    if (std::max(left, right) >= ENOUGH_SIDE) {
        return {to_right ? Side::Right : Side::Left, {to_right ? right : left, editor_height}};
    }
    // The limit is wider than the room here, so the clamp may push the bubble over its anchor.
    return {to_right ? Side::Right : Side::Left, {limit, editor_height}};
}

QPointF bubble_origin(Side side, const QRectF& anchor, QSizeF size) {
    const double bottom = anchor.y() + anchor.height();
    const double centred = anchor.x() + (anchor.width() - size.width()) / 2;
    switch (side) {
        case Side::Right:
            return {anchor.x() + anchor.width() + BUBBLE_GAP, bottom - size.height()};
        case Side::Left:
            return {anchor.x() - BUBBLE_GAP - size.width(), bottom - size.height()};
        case Side::Below:
            return {centred, bottom + BUBBLE_GAP};
        case Side::Above:
            break;
    }
    return {centred, anchor.y() - BUBBLE_GAP - size.height()};
}

QRectF place_bubble(const QRectF& anchor, double editor_width, double editor_height,
                    const std::function<QSizeF(QSizeF)>& fit) {
    const BubbleRoom room = bubble_room(anchor, editor_width, editor_height);
    // The origin needs the final size, since all sides but Right and Below subtract it, and those
    // two still align by it.
    const QSizeF size = fit(room.limit);
    return clamped(bubble_origin(room.side, anchor, size), size, editor_width, editor_height);
}

QRectF place_grid(double tool_x, double backdrop_top, QSizeF size, double editor_width) {
    // Passing the popover's own height as the editor's makes the vertical clamp yield 0; the real
    // y is set below.
    const QRectF across = clamped({tool_x, 0}, size, editor_width, size.height());
    return {across.x(), std::round(std::max(backdrop_top, 0.0)), size.width(), size.height()};
}

QRectF clamped(QPointF origin, QSizeF size, double editor_width, double editor_height) {
    // The top-left corner wins when the popover is larger than the editor.
    const double x = std::max(std::min(origin.x(), editor_width - size.width()), 0.0);
    // The order matters: a popover 500 high in an editor 400 high gives -100 from the min, which
    // the max lifts to 0.
    const double y = std::max(std::min(origin.y(), editor_height - size.height()), 0.0);
    return {std::round(x), std::round(y), size.width(), size.height()};
}

}  // namespace quenlo::ui::pocket::edit::popover
