#pragma once
// Holding the pointer still while the creature is carried: the pointer is
// warped back to the held point every tick (X11 cannot detach the cursor
// from the mouse). A stand-in point replaces the real pointer in tests and
// while another program drives the pointer.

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
