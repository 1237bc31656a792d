#pragma once
// The screens as plain records, and the geometry the app core does with them:
// which screen a point is on, keeping a rectangle on a screen, which edges of
// a screen continue onto another one, and the screen a rectangle overlaps
// most.
//
// Coordinates are points in global screen space with the origin at the
// bottom left of the primary screen and y growing upwards. Qt's top-left,
// y-down geometry is converted to them here and nowhere else.

#include <array>
#include <optional>
#include <span>
#include <vector>

class QRect;
class QScreen;

namespace quenlo::ui::displays {

struct Rect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    double right() const { return x + width; }
    double top() const { return y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The refresh rate taken for a screen that tells none.
inline constexpr double usual_fps = 60.0;

struct Display {
    Rect frame;
    Rect visible;      // without panels and docks
    double fps = 0.0;  // the screen's refresh rate; 0 when unknown
    friend bool operator==(const Display&, const Display&) = default;
};

// Which edges of a screen adjoin another screen.
struct Openings {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    friend bool operator==(const Openings&, const Openings&) = default;
};

// A screen as Qt gives it: pixels independent of the device, y down.
struct QtScreen {
    int x = 0, y = 0, width = 0, height = 0;      // geometry
    int vx = 0, vy = 0, vwidth = 0, vheight = 0;  // available geometry
    double refresh = 0.0;
};

// A rectangle in Qt's coordinates as points, given the primary screen's Qt
// geometry (its top left is Qt's origin of the primary screen).
Rect from_qt(int x, int y, int width, int height, const QRect& primary);
// The reverse: a rectangle in points to Qt's top-left geometry.
std::array<double, 4> to_qt(const Rect& rect, const QRect& primary);

// A rectangle in points as the running application's Qt geometry, whole
// pixels rounded, against its primary screen (none: an empty one at 0, 0).
QRect qt_geometry(const Rect& rect);
// The records of screens as Qt gives them; the first is the primary screen.
std::vector<Display> of_qt(std::span<const QtScreen> screens);

// The screens of the running application, the primary screen first; empty
// without a GUI application.
std::vector<Display> current();

// The display a point is on: the first whose frame holds it (left and bottom
// edges in, right and top edges out), else the only one, else the nearest
// (ties to the earlier); none for an empty list.
std::optional<Display> home_of(std::span<const Display> displays, double x, double y);

struct Fitted {
    Rect rect;
    double shift_x = 0.0;  // the given origin minus the new one
    double shift_y = 0.0;
};
// The rectangle moved inside `bounds`; a rectangle larger than the bounds
// keeps its left or bottom edge on theirs.
Fitted fit(const Rect& rect, const Rect& bounds);

// For the display with frame `frame`, whether another display adjoins each
// edge within one point, along the band of `band`.
Openings openings(const Rect& frame, const Rect& band, std::span<const Display> displays);

// The other display that `rect` overlaps most (ties to the later one).
std::optional<Display> neighbour_of(std::span<const Display> displays, const Display& home,
                                    const Rect& rect);

// The screen whose frame is exactly the display's, if any.
QScreen* screen_of(const Display& display);

}  // namespace quenlo::ui::displays
