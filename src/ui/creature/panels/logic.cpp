/*
 * Works out the panels' geometry, hit tests, input shapes, opacity and drawing quality from plain
 * values, without touching a widget. Pointer questions go through `on_target`, which `near_target`
 * repeats around a point. Input shapes start as rectangles turned into pixel boxes by
 * `input_boxes`, and `next_input_shape` then compares them with what was last sent to decide
 * whether a new shape is due. `OpacityWait` carries state between calls, so its steps must come in
 * tick order for one panel.
 */
#include "ui/creature/panels/logic.hpp"

#include <algorithm>
#include <cmath>

#include "base/env.hpp"
#include "base/text.hpp"

namespace quenlo::ui::creature_window {

// Unset, blank and the four listed words mean off; any other word means on. The comparison is
// exact, including case.
bool whole_points_from(const std::optional<std::string>& value) {
    if (!value) {
        return false;
    }
    const std::string_view word = base::trim(*value);
    return !(word.empty() || word == "0" || word == "no" || word == "off" || word == "false");
}

bool whole_points() {
    // Read once, at the first call; later changes to the environment have no effect on the running
    // program.
    static const bool on = whole_points_from(env::var("WHOLE_POINTS"));
    return on;
}

// Snapping measures from the floored frame corner, matching `whole_frame`; the two must keep the
// same rounding or the drawing shifts against its window. With the frame at 10.4, x at 25.3 and
// scale 2, 30.6 pixels round to 31, giving 15.5 points. A scale below 1 or not finite falls back
// to the plain difference.
Origin origin_in(const displays::Rect& frame, double x, double y, bool snap, double scale) {
    if (snap && std::isfinite(scale) && scale >= 1.0) {
        return {std::round(scale * (x - std::floor(frame.x))) / scale,
                std::round(scale * (y - std::floor(frame.y))) / scale};
    }
    return {x - frame.x, y - frame.y};
}

displays::Rect whole_frame(const displays::Rect& frame) {
    return {std::floor(frame.x), std::floor(frame.y), std::ceil(frame.width),
            std::ceil(frame.height)};
}

// Keeps a panel that is about to appear at zero opacity until its live view has presented a fresh
// frame, so that an old picture does not flash up. Without a live view, the clamped opacity passes
// straight through.
OpacityWait::Step OpacityWait::step(double alpha, bool showing, std::optional<Counters> live) {
    const double a = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0.0;
    if (!live) {
        waiting = false;
        return {a, false};
    }
    if (a <= 0.0) {
        waiting = false;
        return {0.0, false};
    }
    if (waiting) {
        // A submitted count below the mark can only come from a restarted count, against which the
        // old mark might not be reached for a long time.
        if (live->submitted < mark) {
            mark = 0;  // a new live view numbers its frames afresh
        }
        // With a mark of 7, a presented count of 7 still waits and 8 ends it. The try limit ends
        // it too: after the starting call, six more are held and the seventh shows the panel
        // regardless.
        if (live->presented > mark || tries > 5) {
            waiting = false;
            return {a, false};
        }
        ++tries;
        return {0.0, true};
    }
    if (!showing) {
        waiting = true;
        mark = live->submitted;
        tries = 0;
        return {0.0, true};
    }
    return {a, false};
}

std::string accessibility_value(const std::string& value,
                                const std::optional<std::string>& carried_name) {
    if (!carried_name || carried_name->empty()) {
        return value;
    }
    if (value.empty()) {
        return *carried_name;
    }
    return value + " " + *carried_name;
}

// Without a footprint nothing is hit, not even the held thing. Otherwise a hit rectangle, the
// reach or the held thing is enough.
bool on_target(const Hit& hit, double x, double y) {
    if (hit.footprint == nullptr) {
        return false;
    }
    for (const auto& r : hit.footprint->hits) {
        if (r.contains(x, y)) {
            return true;
        }
    }
    if (hit.reach != nullptr && creature_view::reaches(*hit.reach, x, y)) {
        return true;
    }
    return hit.held && hit.held->contains(x, y);
}

// Probes the point itself and eight around it, one margin away along each axis, so the corner
// probes lie about 1.4 margins out.
bool near_target(const Hit& hit, double x, double y) {
    for (const double dx : {-near_margin, 0.0, near_margin}) {
        for (const double dy : {-near_margin, 0.0, near_margin}) {
            if (on_target(hit, x + dx, y + dy)) {
                return true;
            }
        }
    }
    return false;
}

std::vector<x11::Box> input_boxes(std::span<const creature::footprint::Rect> rects, Origin shift,
                                  int height) {
    std::vector<x11::Box> boxes;
    boxes.reserve(rects.size());
    for (const creature::footprint::Rect& r : rects) {
        // From drawing-origin points (y up) to the widget's top-left pixels,
        // whole pixels covering the whole rectangle.
        const double left = shift.x + r.x;
        // Flips the axis: with height 100, no shift, and a rectangle at y 10.5 that is 20 high,
        // top is 69.5. The box starts at 69 and is 21 high, reaching 90 and so covering the true
        // lower edge at 89.5.
        const double top = height - (shift.y + r.y + r.h);
        boxes.push_back({static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                         static_cast<int>(std::ceil(r.w + (left - std::floor(left)))),
                         static_cast<int>(std::ceil(r.h + (top - std::floor(top))))});
    }
    return boxes;
}

namespace {

// Whether `agree(in a, in b)` holds for every cell the two lists' box edges
// cut the plane into: each list covers such a cell whole or not at all.
template <class Agree>
bool every_cell(std::span<const x11::Box> a, std::span<const x11::Box> b, Agree agree) {
    // Only cells between edges are visited. Outside them neither list covers anything, so `agree`
    // must hold for two false answers, as both callers' tests do. Two empty lists therefore pass.
    std::vector<int> xs;
    std::vector<int> ys;
    for (const std::span<const x11::Box> list : {a, b}) {
        for (const x11::Box& r : list) {
            if (r.width > 0 && r.height > 0) {
                xs.insert(xs.end(), {r.x, r.x + r.width});
                ys.insert(ys.end(), {r.y, r.y + r.height});
            }
        }
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    // Boxes are half open, so a cell's top-left corner answers for the whole cell and touching
    // boxes do not overlap.
    const auto covers = [](std::span<const x11::Box> list, int x, int y) {
        return std::any_of(list.begin(), list.end(), [x, y](const x11::Box& r) {
            return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        });
    };
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            if (!agree(covers(a, xs[i], ys[j]), covers(b, xs[i], ys[j]))) {
                return false;
            }
        }
    }
    return true;
}

// Whether every pixel of `inner` is in `outer`.
bool covers_all(std::span<const x11::Box> outer, std::span<const x11::Box> inner) {
    return every_cell(outer, inner,
                      [](bool in_outer, bool in_inner) { return in_outer || !in_inner; });
}

// Extends each side by `by`: a 10 by 10 box at 5, 5 grown by 3 is 16 by 16 at 2, 2. Empty boxes
// are dropped first, since growing would give them an area.
std::vector<x11::Box> grown(std::span<const x11::Box> boxes, int by) {
    std::vector<x11::Box> out;
    out.reserve(boxes.size());
    for (const x11::Box& r : boxes) {
        if (r.width > 0 && r.height > 0) {
            out.push_back({r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by});
        }
    }
    return out;
}

}  // namespace

// Compares the covered pixels, not the lists: two boxes 5 wide side by side equal one 10 wide.
bool same_area(std::span<const x11::Box> a, std::span<const x11::Box> b) {
    return every_cell(a, b, [](bool in_a, bool in_b) { return in_a == in_b; });
}

// Gives the shape to send, or none while the one sent still serves. That one must cover everything
// wanted, or clicks would be missed, and must stay within the fixed boxes plus the moving ones
// grown by twice the slack, or it would take clicks too far out.
std::optional<std::vector<x11::Box>> next_input_shape(std::span<const x11::Box> sent,
                                                      std::span<const x11::Box> fixed,
                                                      std::span<const x11::Box> moving) {
    std::vector<x11::Box> wanted(fixed.begin(), fixed.end());
    wanted.insert(wanted.end(), moving.begin(), moving.end());
    std::vector<x11::Box> bound(fixed.begin(), fixed.end());
    const std::vector<x11::Box> far = grown(moving, 2 * input_slack);
    bound.insert(bound.end(), far.begin(), far.end());
    if (covers_all(sent, wanted) && covers_all(bound, sent)) {
        return std::nullopt;
    }
    std::vector<x11::Box> shape;
    for (const x11::Box& r : fixed) {
        if (r.width > 0 && r.height > 0) {
            shape.push_back(r);
        }
    }
    // One slack is sent while two are tolerated, so moving boxes may drift by up to one slack in
    // any direction before another shape is needed.
    const std::vector<x11::Box> near = grown(moving, input_slack);
    shape.insert(shape.end(), near.begin(), near.end());
    return shape;
}

creature::footprint::Footprint prop_footprint(double size) {
    // Also catches NaN, so every measure below is finite and the unit positive for a size of
    // ordinary magnitude.
    if (!std::isfinite(size) || !(size > 0.0)) {
        size = 1.0;
    }
    const double u = creature::footprint::unit_points * size;
    creature::footprint::Footprint fp{};
    // With a unit of 100 the body spans 20 to 50 and is 22 high, in a panel 70 by 125. The anchor
    // and centres at 35 are the middle of both, so these fractions must change together.
    const creature::footprint::Rect body{0.2 * u, 0, 0.3 * u, 0.22 * u};
    fp.body = body;
    fp.hits = {body, body, body};
    fp.panel = {0.7 * u, 1.25 * u};
    fp.anchor = {0.35 * u, 0};
    fp.top = {0.35 * u, 0};
    fp.centre = 0.35 * u;
    fp.centre_again = 0.35 * u;
    fp.crown = 0;
    fp.tall = 0;
    fp.nose = fp.nose_again = {0.35 * u, 0};
    fp.settle_tolerance = 0.02 * u;
    fp.unit = u;
    fp.size = size;
    fp.margin = std::round(0.12 * u);
    return fp;
}

PropGeometry prop_geometry_of(const creature::footprint::Footprint& footprint) {
    const auto& f = footprint;
    return {f.anchor.x, f.margin, f.panel.width, f.panel.height};
}

// A forced quality wins even over a critical temperature. Low power alone changes nothing unless
// the setting asks for it.
render::Quality choose_quality(std::optional<render::Quality> forced, render::Quality setting,
                               bool battery_on_low_power, bool critical, bool low_power) {
    if (forced) {
        return *forced;
    }
    if (critical || (low_power && battery_on_low_power)) {
        return render::Quality::Battery;
    }
    return setting;
}

}  // namespace quenlo::ui::creature_window
