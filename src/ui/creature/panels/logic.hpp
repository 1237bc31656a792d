#pragma once
// The parts of a creature panel that are plain arithmetic on its state:
// where the drawing origin lands, the wait for the first frame, the hit test
// over the footprint, the input shape and the accessibility value. The
// panel itself only applies their answers.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/render_quality.hpp"
#include "creature/footprint.hpp"
#include "ui/creature/stage/grips.hpp"
#include "ui/creature_window.hpp"
#include "ui/displays.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::creature_window {

// QUENLO_WHOLE_POINTS: on unless unset or, trimmed, "", "0", "no", "off"
// or "false" (exactly: "No" is on).
[[nodiscard]] bool whole_points_from(const std::optional<std::string>& value);
// The process's value, read once.
[[nodiscard]] bool whole_points();

// A panel shows when its alpha is above this; changes smaller than it are
// not applied.
inline constexpr double alpha_step = 0.001;

struct Origin {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const Origin&, const Origin&) = default;
};

// The drawing origin inside a panel placed at `frame` for the screen point
// (x, y): snapped to device pixels of `scale` when asked and the scale is
// finite and at least 1.
[[nodiscard]] Origin origin_in(const displays::Rect& frame, double x, double y, bool snap,
                               double scale);

// The panel frame the window system is given: the origin floored, the size
// rounded up.
[[nodiscard]] displays::Rect whole_frame(const displays::Rect& frame);

// What the live view has done: frames committed and the highest one on screen.
struct Counters {
    std::uint64_t submitted = 0;
    std::uint64_t presented = 0;
};

// A panel shown (again) stays transparent until a frame submitted after it
// was shown reaches the screen, for at most six calls.
struct OpacityWait {
    bool waiting = false;
    std::uint64_t mark = 0;
    std::uint8_t tries = 0;

    struct Step {
        double alpha = 0.0;
        bool force_present = false;
    };
    // `showing`: the panel is visible with alpha above `alpha_step` now; `live`:
    // the live view's counters, none without one.
    [[nodiscard]] Step step(double alpha, bool showing, std::optional<Counters> live);
};

// The accessibility value: the window's value and the carried thing's name.
[[nodiscard]] std::string accessibility_value(const std::string& value,
                                              const std::optional<std::string>& carried_name);

// A point relative to the drawing origin, y up.
struct Hit {
    const creature::footprint::Footprint* footprint = nullptr;
    const creature_view::Reach* reach = nullptr;  // the creature's own panel only
    // The carried thing's box when it is placed and shown.
    std::optional<creature::footprint::Rect> held;
};
[[nodiscard]] bool on_target(const Hit& hit, double x, double y);
// A drag from another program is caught this many points from the creature.
inline constexpr double near_margin = 12.0;
// On target at any of nine points `near_margin` apart around it.
[[nodiscard]] bool near_target(const Hit& hit, double x, double y);

// The widget's boxes, in whole pixels from its top left, that cover
// rectangles measured from the drawing origin `shift` (points, y up) in a
// widget `height` points high.
[[nodiscard]] std::vector<x11::Box> input_boxes(std::span<const creature::footprint::Rect> rects,
                                                Origin shift, int height);

// Whether two lists of boxes cover the same pixels. The input shape is their
// union: a still creature's reach spots shift a pixel with each breath, mostly
// inside its body's boxes, and setting an unchanged shape again costs the
// program and the X server work on every tick.
[[nodiscard]] bool same_area(std::span<const x11::Box> a, std::span<const x11::Box> b);

// Pixels an input shape reaches past the moving boxes it was made for.
inline constexpr int input_slack = 6;
// The input shape to set for the `fixed` boxes (the body's) and the `moving`
// ones (the reach spots), or none to keep the `sent` one. A still creature's
// reach spots move a few pixels with each breath and glance, so a shape is
// sent with `input_slack` pixels around the moving boxes and stands while it
// still covers every wanted pixel and reaches no further than the fixed boxes
// and twice the slack around the moving ones: shifts of a spot up to the
// slack either way keep it.
[[nodiscard]] std::optional<std::vector<x11::Box>> next_input_shape(
    std::span<const x11::Box> sent, std::span<const x11::Box> fixed,
    std::span<const x11::Box> moving);

// A prop's footprint at a size factor (1 when it is not a number above 0):
// 0.7 x 1.25 units, the prop's body 0.3 units wide centred on 0.35 units.
[[nodiscard]] creature::footprint::Footprint prop_footprint(double size);
// Where a prop shown alone sits in a panel of `footprint`.
[[nodiscard]] PropGeometry prop_geometry_of(const creature::footprint::Footprint& footprint);

// The quality a frame is drawn at: the forced one, else the setting, but the
// lowest when the machine is critically hot or saving power (when the
// setting asks for that).
[[nodiscard]] render::Quality choose_quality(std::optional<render::Quality> forced,
                                             render::Quality setting, bool battery_on_low_power,
                                             bool critical, bool low_power);

}  // namespace quenlo::ui::creature_window
