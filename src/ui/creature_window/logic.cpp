/*
 * The panel's decisions and sums that need no window: where the drawing origin falls, when a panel
 * may become visible, what a point hits, how large the carried sheet is and which quality to draw
 * at. Apart from one cached environment setting and the counters of the opacity wait, the results
 * follow from the arguments alone. Points given to the hit tests are measured from the drawing
 * origin.
 */
#include "ui/creature_window/logic.hpp"

#include <algorithm>
#include <cmath>

#include "base/env.hpp"
#include "base/text.hpp"

namespace quenlo::ui::creature_window {

bool whole_points_from(const std::optional<std::string>& value) {
    if (!value) {
        return false;
    }
    const std::string_view word = base::trim(*value);
    return !(word.empty() || word == "0" || word == "no" || word == "off" || word == "false");
}

bool whole_points() {
    // Read once, at the first call; a later change of the variable has no effect.
    static const bool on = whole_points_from(env::var("WHOLE_POINTS"));
    return on;
}

Origin origin_in(const displays::Rect& frame, double x, double y, bool snap, double scale) {
    if (snap && std::isfinite(scale) && scale >= 1.0) {
        // Measured from the floored corner, the one whole_frame gives the window. At scale 2 an
        // offset of 10.3 becomes 20.6, rounds to 21 and gives 10.5 points.
        return {std::round(scale * (x - std::floor(frame.x))) / scale,
                std::round(scale * (y - std::floor(frame.y))) / scale};
    }
    return {x - frame.x, y - frame.y};
}

displays::Rect whole_frame(const displays::Rect& frame) {
    return {std::floor(frame.x), std::floor(frame.y), std::ceil(frame.width),
            std::ceil(frame.height)};
}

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
        // A count of 2 under a mark of 7 can only come from another view; with the mark at 0 its
        // first painted frame is enough.
        if (live->submitted < mark) {
            mark = 0;  // a new live view numbers its frames afresh
        }
        // If no newer frame gets painted, the wait gives up: seven calls in a row answer 0 and the
        // eighth lets the alpha through.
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

bool near_target(const Hit& hit, double x, double y) {
    // Tests nine points, the given one and eight around it, 12 points apart each way.
    for (const double dx : {-12.0, 0.0, 12.0}) {
        for (const double dy : {-12.0, 0.0, 12.0}) {
            if (on_target(hit, x + dx, y + dy)) {
                return true;
            }
        }
    }
    return false;
}

std::pair<double, double> sheet_size(double unit) {
    // A unit of 150 gives 28.5 by 36 points; the width never falls below 16.
    const double s = std::max(0.19 * unit, 16.0);
    return {s, s * 0.24 / 0.19};
}

creature::footprint::Rect held_box(creature_view::Point centre, double scale, double body_width,
                                   double unit) {
    const double m = std::max(0.4 * body_width, 12.0);
    const double s = sheet_size(unit).first;
    // The cap from the body wins over the minimum of 20. At unit 150, scale 1 and body width 100
    // the box is 34.5 by 42.
    const double w = std::min(m, std::max(scale * s + 6, 20.0));
    const double h = std::min(1.25 * m, std::max(scale * s * 0.24 / 0.19 + 6, 20.0));
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

render::Quality choose_quality(std::optional<render::Quality> forced, render::Quality setting,
                               bool battery_on_low_power, bool critical, bool low_power) {
    // A forced quality holds even when the computer is critically hot.
    if (forced) {
        return *forced;
    }
    if (critical || (low_power && battery_on_low_power)) {
        return render::Quality::Battery;
    }
    return setting;
}

}  // namespace quenlo::ui::creature_window
