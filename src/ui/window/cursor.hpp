#pragma once
// Where the pointer is, and holding it still while the creature is carried:
// the pointer is warped back to the held point every tick (X11 cannot detach
// the cursor from the mouse). A stand-in point replaces the real pointer in
// tests and while another program drives the pointer.
//
// The real position is asked of the X server only when the pointer's events
// said it moved since the last answer (see pointer_watch.hpp), so a still
// pointer costs a tick no round trip.

#include <optional>

namespace quenlo::ui::cursor {

struct Point {
    double x = 0.0;  // screen points, origin at the bottom left of the primary screen
    double y = 0.0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Used in place of the pointer while set (main thread only).
inline thread_local std::optional<Point> STAND_IN;

// The pointer's position: the stand-in when set, else the real cursor.
[[nodiscard]] Point position();

// Whether the pointer's events are heard (X11 with XInput 2.2): without
// them every read asks the server.
[[nodiscard]] bool hearing();

// No mouse button is down, as the pointer's events tell for sure; false
// when they are not heard or a button may be down.
[[nodiscard]] bool buttons_up();
// What the server answered of the buttons: whether any is down.
void saw_buttons(bool any_down);

class Hold {
  public:
    Hold() = default;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() = default;  // the pointer follows the mouse again by itself

    // Keeps the pointer at (x, y): moves the stand-in when one is set, else
    // warps the real cursor there.
    void keep_at(double x, double y);

    [[nodiscard]] bool active() const { return active_; }
    [[nodiscard]] Point at() const { return at_; }

  private:
    bool active_ = false;
    Point at_;
};

}  // namespace quenlo::ui::cursor
