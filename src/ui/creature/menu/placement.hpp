#pragma once
// Where the creature menu's sheets stand: the main sheet beside the body,
// right of it when it fits, and a submenu sheet beside the main one, its
// first row level with the parent row. Screen points, y up.

#include <QRectF>

#include "ui/displays.hpp"

namespace quenlo::ui::creature_menu::placement {

// Points kept free at the visible frame's edges, between the body and the
// main sheet, between the sheets.
inline constexpr double EDGE = 8;
inline constexpr double BESIDE_BODY = 8;
inline constexpr double BESIDE_MAIN = 4;
// The main sheet's top stands this far above the pointer.
inline constexpr double ABOVE_POINTER = 30;

// The rectangle moved inside the bounds, EDGE in from their sides (to the
// left or bottom edge when it does not fit), rounded to whole points.
[[nodiscard]] displays::Rect inside(const displays::Rect& rect, const displays::Rect& bounds);

struct Placed {
    displays::Rect frame;
    bool left = false;  // left of the body, or of the main sheet
    friend bool operator==(const Placed&, const Placed&) = default;
};
// The main sheet of this size for the body and the pointer's height.
[[nodiscard]] Placed main_sheet(const displays::Rect& visible, const displays::Rect& body,
                                double pointer_y, double width, double height);
// The submenu sheet of this size for the parent row (in the main sheet).
[[nodiscard]] Placed submenu(const displays::Rect& visible, const Placed& main, const QRectF& row,
                             double width, double height);
// Whether a pointer move over the main sheet is left alone because it heads
// for the open submenu: not over the parent row, moving sideways toward the
// submenu, and not steeply over another row.
[[nodiscard]] bool heads_for_submenu(bool over_parent, bool over_row, double dx, double dy,
                                     bool opens_left);

}  // namespace quenlo::ui::creature_menu::placement
