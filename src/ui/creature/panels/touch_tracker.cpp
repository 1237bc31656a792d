/*
 * Follows one press from start() through each drag() call, which answers with touches. Movement
 * within DRAG_SLOP of the press point yields only prop rubbing; the first move beyond it latches
 * moved_away, so coming back near the start does not end the drag.
 */
#include "ui/creature/panels/touch_tracker.hpp"

#include <cmath>

namespace quenlo::ui::touch {

void TouchTracker::start(Press on, Point at, Point drawing_origin, bool pull) {
    press = at;
    last = at;
    origin = drawing_origin;
    moved_away = false;
    may_pull = pull;
    state = on;
    hover.reset();
}

std::vector<Touch> TouchTracker::drag(Window window, Point at) {
    std::vector<Touch> touches;
    if (state == Press::Idle) {
        return touches;
    }
    const double d = std::hypot(at.x - last.x, at.y - last.y);
    last = at;
    bool lifted = false;
    if (!moved_away) {
        if (std::hypot(at.x - press.x, at.y - press.y) <= DRAG_SLOP) {
            if (window == Window::Prop && d > 0.0) {
                touches.emplace_back(Scrub{d});
            }
            return touches;
        }
        moved_away = true;
        lifted = true;
    }
    if (window == Window::Prop) {
        if (d > 0.0) {
            touches.emplace_back(Scrub{d});
        }
        return touches;
    }
    if (may_pull) {
        // Idle makes later moves return nothing, so PullHeld is given once per press.
        state = Press::Idle;
        touches.emplace_back(PullHeld{});
        return touches;
    }
    if (lifted) {
        touches.emplace_back(Lift{});
    }
    // Measured from the press, so nothing is lost to the slop: origin x 100, pressed at 10, now at
    // 16, gives 106.
    touches.emplace_back(CarryTo{origin.x + (at.x - press.x), origin.y + (at.y - press.y)});
    return touches;
}

}  // namespace quenlo::ui::touch
