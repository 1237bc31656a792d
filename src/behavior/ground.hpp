#pragma once
// The floor the app core hands every tick, in screen points.

namespace quenlo::behavior {

struct Ground {
    double left = 0.0;  // the span the creature's x may use; left <= right
    double right = 0.0;
    double top = 0.0;        // the ceiling's height above the floor line
    bool open_left = false;  // another display continues there: no wall
    bool open_right = false;
    bool open_top = false;
    bool open_bottom = false;

    friend bool operator==(const Ground&, const Ground&) = default;
};

// Bits of the flags word passed to tick, scene and overhead.
inline constexpr unsigned dragging_flag = 1u << 0;
inline constexpr unsigned thinking_flag = 1u << 8;
inline constexpr unsigned pondering_flag = 1u << 16;
inline constexpr unsigned night_flag = 1u << 24;

}  // namespace quenlo::behavior
