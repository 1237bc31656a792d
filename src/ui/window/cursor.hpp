#pragma once
// Where the pointer is, and holding it still while the creature holds it:
// X11 cannot detach the cursor from the mouse, so the hold confines the
// pointer to one pixel (an X pointer grab) that moves with the held point;
// where no grab can be had it warps the pointer back on each call instead.
// A stand-in point replaces the real pointer in tests and while another
// program drives the pointer.
//
// The real position is asked of the X server only when the pointer's events
// said it moved since the last answer (see pointer_watch.hpp), so a still
// pointer costs a tick no round trip.

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "ui/window/x11.hpp"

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

// Hears every press of a mouse button anywhere on the screen, whichever
// program it goes to (the raw events), while `owner` lives; false where the
// pointer's events are not heard.
bool on_press(QObject* owner, std::function<void(std::uint32_t button)> heard);

class Hold {
  public:
    Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold();  // the pointer follows the mouse again

    // Keeps the pointer at (x, y): moves the stand-in when one is set, else
    // confines the real pointer there (warps it, without a grab).
    void keep_at(double x, double y);

    [[nodiscard]] bool active() const { return active_; }
    [[nodiscard]] Point at() const { return at_; }
    // Whether the mouse cannot move the pointer (it is confined).
    [[nodiscard]] bool confined() const { return confined_ != nullptr; }

  private:
    bool active_ = false;
    bool refused_ = false;  // no grab was had: warps from then on
    Point at_;
    std::unique_ptr<x11::Confinement> confined_;
};

}  // namespace quenlo::ui::cursor
