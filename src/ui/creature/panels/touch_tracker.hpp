#pragma once
// The press record of a creature window: where a press began, where the
// creature was drawn then, and whether it has become a drag. Turns each
// pointer move of the press into the touches the app core hears.

#include <optional>
#include <vector>

#include "ui/touch.hpp"

namespace quenlo::ui::touch {

// A press further than this from where it began is a drag (points).
inline constexpr double DRAG_SLOP = 4.0;

struct Point {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const Point&, const Point&) = default;
};

enum class Press : unsigned char {
    Creature = 0,  // pressed on the creature (or a prop)
    Held = 1,      // pressed on the carried thing
    Idle = 2,
};

// Whether the window shows a prop alone: a press there rubs the prop.
enum class Window : bool { Creature = false, Prop = true };

struct TouchTracker {
    std::optional<Point> hover;  // the pointer over the creature with no button down
    Point press;                 // screen point of the press
    Point origin;                // the drawing origin on screen at the press
    Point last;                  // the latest pointer position of the press
    bool moved_away = false;     // the press went further than DRAG_SLOP
    bool may_pull = false;       // the press may pull the carried thing out
    Press state = Press::Idle;

    // Starts a press at `at` with the drawing origin there.
    void start(Press on, Point at, Point drawing_origin, bool pull);

    // The touches of one pointer move while pressed (at most two). A
    // creature press that may pull goes idle and gives PullHeld.
    [[nodiscard]] std::vector<Touch> drag(Window window, Point at);
};

}  // namespace quenlo::ui::touch
