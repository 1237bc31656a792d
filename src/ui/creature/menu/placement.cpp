/*
 * Plain arithmetic that turns sizes and screen rectangles into positions for the two sheets, with
 * no state kept between calls. Both placing functions choose a side, work out the height and pass
 * the result through the same clamp.
 */
#include "ui/creature/menu/placement.hpp"

#include <cmath>

namespace quenlo::ui::creature_menu::placement {

namespace {

double clamped(double at, double low, double high) {
    // The range is inside out when the rectangle is wider than the room: bounds from 0 to 100 and
    // a width of 90 give low 8 and high 2, and the result is 8.
    if (high < low) {
        return low;
    }
    return at < low ? low : at > high ? high : at;
}

}  // namespace

displays::Rect inside(const displays::Rect& rect, const displays::Rect& bounds) {
    displays::Rect out = rect;
    out.x =
        std::round(clamped(rect.x, bounds.x + EDGE, bounds.x + bounds.width - EDGE - rect.width));
    out.y =
        std::round(clamped(rect.y, bounds.y + EDGE, bounds.y + bounds.height - EDGE - rect.height));
    return out;
}

Placed main_sheet(const displays::Rect& visible, const displays::Rect& body, double pointer_y,
                  double width, double height) {
    double x = body.x + body.width + BESIDE_BODY;
    bool left = false;
    if (x + width > visible.x + visible.width - EDGE) {
        const double leftward = body.x - BESIDE_BODY - width;
        if (leftward >= visible.x + EDGE) {
            x = leftward;
            left = true;
        }
    }
    const double y = pointer_y + ABOVE_POINTER - height;
    return {inside({x, y, width, height}, visible), left};
}

Placed submenu(const displays::Rect& visible, const Placed& main, const QRectF& row, double width,
               double height) {
    const displays::Rect& m = main.frame;
    const bool fits_right = m.x + m.width + BESIDE_MAIN + width <= visible.x + visible.width - EDGE;
    const bool fits_left = m.x - BESIDE_MAIN - width >= visible.x + EDGE;
    // The submenu stays on the main sheet's side unless only the other side has room; with room on
    // neither it keeps that side and the clamp moves it.
    const bool left = main.left ? (!fits_right || fits_left) : (!fits_right && fits_left);
    const double x = left ? m.x - BESIDE_MAIN - width : m.x + m.width + BESIDE_MAIN;
    // The submenu's first row (below its 12-point margin) level with the parent row.
    const double y = m.y + row.y() + row.height() + 12 - height;
    return {inside({x, y, width, height}, visible), left};
}

bool heads_for_submenu(bool over_parent, bool over_row, double dx, double dy, bool opens_left) {
    if (over_parent) {
        return false;
    }
    const bool toward = opens_left ? dx < 0 : dx > 0;
    if (!toward) {
        return false;
    }
    // Moving 3 across and 7 up is steep, as 7 exceeds 6; 3 across and 6 up still counts as heading
    // there.
    return !(over_row && std::abs(dy) > 2 * std::abs(dx));
}

}  // namespace quenlo::ui::creature_menu::placement
