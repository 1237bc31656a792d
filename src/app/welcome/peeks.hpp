#pragma once
// When and from where the creature peeks at the welcome's window while it
// waits backstage: at most one try a step, 2.5 to 6 s after the step began
// (never on the greeting), from a side other than the last one's, at a
// place where the creature stays clear of the window. Times are seconds
// since the welcome began.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "behavior/rng.hpp"
#include "creature/footprint.hpp"
#include "ui/displays.hpp"

namespace quenlo::app::welcome::peeks {

// Where the creature may peek: its lowest and highest x (from below or
// above), the height of the area's top, and the edges it must not come from.
struct Area {
    double lowest = 0.0;
    double highest = 0.0;
    double top = 0.0;
    bool no_left = false;
    bool no_right = false;
    bool no_top = false;
    bool no_bottom = false;
};

inline constexpr std::uint8_t no_side = 255;

// A side (0 bottom, 1 left, 2 right, 3 top; `no_side` for no peek) and the
// place along it: an x from below or above, a height from the left or right.
struct Peek {
    std::uint8_t side = no_side;
    double place = 0.0;
    friend bool operator==(const Peek&, const Peek&) = default;
};

// Nanoseconds since 1970 on the wall clock, or 7 when it reads earlier.
[[nodiscard]] std::uint64_t wall_seed();

struct Peeks {
    std::optional<double> due;        // the next peek may come then
    std::optional<double> typed_at;   // the last keystroke in the name box
    std::optional<std::string> step;  // the step the peeks follow
    behavior::SplitMix64 rng;
    bool shown = false;  // this step's try is spent
    std::uint8_t last_side = no_side;

    explicit Peeks(std::uint64_t seed) : rng{seed} {}

    // A new step re-arms the try: due 2.5 to 6 s from now, none on "hello".
    void follow(std::string_view step_name, double now);
    // The peek due now, if any. `window` is the detail window's case with
    // its y above the ground; `hold` keeps the peek back (a permission
    // request the user is answering).
    [[nodiscard]] Peek next(const Area& area, const ui::displays::Rect& window,
                            const creature::footprint::Footprint& footprint, bool hold, double now);
    // A peek half a second from now, unless this step's try is spent.
    void nudge(double now);
};

}  // namespace quenlo::app::welcome::peeks
