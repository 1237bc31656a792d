#pragma once
// The thing the creature carries, as its panel keeps it: what a new carry
// request means (caught soon after a drop on the creature, given away soon
// after the user dragged it out), where the sheets rest and fly each frame,
// and the box the pointer takes them by. Points are relative to the panel's
// drawing origin, y up; times are seconds on the panel's clock.

#include <memory>
#include <optional>
#include <utility>

#include "creature/footprint.hpp"
#include "module/carry.hpp"
#include "ui/creature/held/held.hpp"
#include "ui/held_outcome.hpp"

namespace quenlo::ui::held {

// A catch or a give-away is a change this many seconds after a drop or a
// pull at the most.
inline constexpr double recent_seconds = 3.0;

struct Carried {
    bool placed = false;         // placed at least once
    Vec centre;                  // the front sheet's centre
    std::optional<double> side;  // -1 left of the creature to 1 right, easing between
    Fly fly;                     // the arrival
    module::carry::Carry carry;  // what is carried
    std::shared_ptr<Look> look;  // what the sheets show
    Placement placement;         // this frame's sheets
    double updated = 0.0;        // when it was last placed
    double scale = 1.0;          // the resting scale
    double hover = 0.0;          // 0 to 1: how far the sheets rose for the pointer
    bool hidden = false;         // while dragged out
    bool over = false;           // the pointer is over the sheets
    bool busy = true;            // still moving
};

// What the panel saw lately: the last drop on the creature and how the last
// pull out of it ended.
struct Recent {
    std::optional<std::pair<Vec, double>> dropped;  // where and when
    bool pull_accepted = false;                     // dropped somewhere
    double pull_end = 0.0;                          // when
};

// A carry request at `now`: none (or a count of 0) puts the thing away.
struct Taken {
    Outcome outcome;
    bool redraw = false;  // the sheets changed
    bool retell = false;  // the accessibility value may have changed
};
[[nodiscard]] Taken take(std::optional<Carried>& held, std::optional<module::carry::Carry> carry,
                         Recent& recent, double now);

// What the sheets are placed by in one frame.
struct Frame {
    Body body;
    Hold hold;                // a hand hold of the shown frame, or none
    bool faces_right = true;  // the shown creature's facing
    bool resting = false;     // the shown creature rests
    bool reduced = false;     // reduced motion
    Area area;                // the panel's whole drawing
    double now = 0.0;
};
void place(Carried& held, const Frame& frame);

// The sheet's size for a footprint unit (points).
[[nodiscard]] Sheet sheet_for(double unit);
// The box the pointer takes the sheets by, centred on `centre`, for a body
// `body_width` points wide: never below 20 by 20 points, never beyond what
// the body allows.
[[nodiscard]] creature::footprint::Rect hit_box(Vec centre, double scale, double body_width,
                                                double unit);

}  // namespace quenlo::ui::held
