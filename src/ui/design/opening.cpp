/*
 * Computes the scale pairs a case goes through when it emerges and when it closes, and the
 * geometry that goes with them. Width and height each run on their own spring, advanced a frame at
 * a time. A pair then yields a lean angle through angle_of, and the two together yield a matrix
 * through transform_of. The around function runs the same opening beforehand to size a window with
 * room for overshoot and lean, so changes to the springs or the lean carry through to it.
 */
#include "ui/design/opening.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quenlo::ui::design::opening {

namespace {

constexpr double FRAME = 1.0 / RATE;
constexpr double STEP = 1.0 / 240.0;
// Keeps rounding in the summed frame times from counting a frame that falls right on the delay as
// already past it.
constexpr double EPSILON = 1e-9;

// One axis on its spring.
struct Axis {
    double x = 0;
    double v = 0;
    double k = 0;
    double c = 0;

    Axis(double from, double response, double damping)
        : x(from),
          k(std::pow(2 * std::numbers::pi / response, 2)),
          c(damping * 4 * std::numbers::pi / response) {}

    void step(double dt, double target) {
        // The pull is measured from the target, so the same spring serves for opening toward 1 and
        // closing toward a smaller scale. The position uses the velocity just updated.
        v += (-k * (x - target) - c * v) * dt;
        x += v * dt;
    }
    // One frame in steps of 1/240 s; the last short step takes what
    // floating-point arithmetic leaves of the frame.
    void frame(double target) {
        double left = FRAME;
        while (left > 0) {
            const double dt = std::min(STEP, left);
            step(dt, target);
            left -= dt;
        }
    }
};

Axis horizontal(const design::habitat::Emergence& e, double from) {
    return {from, e.width_response, e.width_damping};
}
Axis vertical(const design::habitat::Emergence& e, double from) {
    return {from, e.height_response, e.height_damping};
}

// The most the spring goes past 1 on its way from `from`, at least 0.
double overshoot(Axis axis, double from) {
    // Turns the excess positive for either direction: from 0.5 a peak of 1.04 counts as 0.04, and
    // from 1.2 a dip to 0.97 counts as 0.03. A start at 1 gives 0.
    const double sign = from < 1 ? 1.0 : from > 1 ? -1.0 : 0.0;
    double most = 0;
    // Covers 2 s of motion. The axis was passed by value, so the caller's spring is not advanced.
    for (int i = 0; i < 480; ++i) {
        axis.step(STEP, 1);
        most = std::max(most, sign * (axis.x - 1));
    }
    return most;
}

Box united(const Box& a, const Box& b) {
    const double x0 = std::min(a.x, b.x);
    const double y0 = std::min(a.y, b.y);
    const double x1 = std::max(a.right(), b.right());
    const double y1 = std::max(a.top(), b.top());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Frames opening(const design::habitat::Emergence& e) {
    Frames frames{{e.width_start, e.height_start}};
    Axis x = horizontal(e, e.width_start);
    Axis y = vertical(e, e.height_start);
    // A negative delay holds back the width and a positive one the height; the other axis moves
    // from the first frame. The axis held back repeats its starting scale until its time has
    // passed.
    const double x_starts = (e.delay < 0 ? std::abs(e.delay) : 0) + EPSILON;
    const double y_starts = std::max(e.delay, 0.0) + EPSILON;
    const auto settled = [&] {
        return std::abs(x.x - 1) < 0.002 && std::abs(x.v) < 0.02 && std::abs(y.v) < 0.02 &&
               std::abs(y.x - 1) < 0.002;
    };
    double t = 0;
    while (!settled() && frames.size() < MOST_OPENING) {
        t += FRAME;
        if (t > x_starts) {
            x.frame(1);
        }
        if (t > y_starts) {
            y.frame(1);
        }
        frames.emplace_back(x.x, y.x);
    }
    // The springs stop only near 1, or at the frame limit, so an exact full-size frame is added
    // last. It comes on top of MOST_OPENING.
    frames.emplace_back(1.0, 1.0);
    return frames;
}

Frames closing(const design::habitat::Emergence& e) {
    Frames frames{{1.0, 1.0}};
    const double end = e.closing_scale;
    Axis x = horizontal(e, 1);
    Axis y = vertical(e, 1);
    bool x_down = false;
    bool y_down = false;
    for (std::size_t i = 0; i < MOST_CLOSING; ++i) {
        x.frame(end);
        y.frame(end);
        // Once an axis has reached the end scale it is held there, which hides the spring's
        // undershoot and bounce. With an end of 0.5, spring values of 0.52, 0.49 and 0.51 are
        // shown as 0.52, 0.5 and 0.5.
        x_down = x_down || x.x <= end;
        y_down = y_down || y.x <= end;
        frames.emplace_back(x_down ? end : x.x, y_down ? end : y.x);
        if (x_down && y_down) {
            break;
        }
    }
    return frames;
}

double angle_of(const design::habitat::Emergence& e, Pair pair) {
    if (e.lean == 0) {
        return 0;
    }
    const double s = e.lean_follows_width ? pair.first : pair.second;
    // The smaller of the starting and closing scales is where the lean is full, so one formula
    // serves both directions.
    const double f =
        std::min(e.lean_follows_width ? e.width_start : e.height_start, e.closing_scale);
    const double q = (s - f) / (1 - f);
    // The lean fades to 0 at full size and tips the other way beyond it, to half at most. With a
    // lean of 10 degrees and f = 0.6, a scale of 0.8 gives q = 0.5 and -5 degrees, and a scale of
    // 1.1 gives q = 1.25 and 2.5 degrees. The result is in radians.
    const double factor = (std::isnan(q) || q >= 1.5) ? -0.5 : 1 - q;
    return e.lean * (-std::numbers::pi / 180) * factor;
}

Box leaning(const Box& c, Point anchor, double sx, double sy, double angle) {
    const double a = anchor.x;
    const double b = anchor.y;
    // Scales about the anchor first and turns the corners about it afterwards, the same order as
    // in transform_of. An anchor at 50 and a scale of 1.2 move an edge from 0 to -10.
    const double left = a + sx * (c.x - a);
    const double right = a + sx * (c.right() - a);
    const double bottom = b + sy * (c.y - b);
    const double top = b + sy * (c.top() - b);
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const auto& [px, py] :
         {Point{left, bottom}, Point{right, bottom}, Point{right, top}, Point{left, top}}) {
        const double dx = px - a;
        const double dy = py - b;
        const double rx = a + dx * cs - dy * sn;
        const double ry = b + dx * sn + dy * cs;
        x0 = std::min(x0, rx);
        y0 = std::min(y0, ry);
        x1 = std::max(x1, rx);
        y1 = std::max(y1, ry);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Around around(const Box& c, const design::habitat::Emergence& e, double a, double b) {
    // Each factor is the spring's peak plus a hundredth to spare.
    const double wide = 1 + overshoot(horizontal(e, e.width_start), e.width_start) + 0.01;
    const double tall = 1 + overshoot(vertical(e, e.height_start), e.height_start) + 0.01;
    Box grown{a + wide * (c.x - a), b + tall * (c.y - b), c.width * wide, c.height * tall};
    if (e.lean != 0) {
        // A turned box can reach outside the upright one, so the bounds of each opening frame are
        // joined in.
        for (const Pair& pair : opening(e)) {
            grown = united(grown, leaning(c, {a, b}, pair.first, pair.second, angle_of(e, pair)));
        }
    }
    const double left = std::min(c.x, grown.x) - 28;
    const double bottom = std::min(c.y, grown.y) - 64;
    // The window's origin is put on whole units, and the case and anchor are then given relative
    // to it. If left is 71.4, the window starts at 71 and a case at x = 100 sits at 29 inside it.
    const double x = std::floor(left);
    const double y = std::floor(bottom);
    Around out;
    out.window = {x, y, std::ceil(std::max(grown.right(), c.right()) + 28 - left),
                  std::ceil(std::max(grown.top(), c.top()) + 24 - bottom)};
    out.case_box = {c.x - x, c.y - y, c.width, c.height};
    out.anchor = {a - x, b - y};
    return out;
}

layer::Transform3D transform_of(Pair pair, double angle, Point d) {
    const auto [sx, sy] = pair;
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    layer::Transform3D t;
    // Points are multiplied as rows, so the first row is where the x axis goes and the fourth is
    // the shift. With sx = 0.5, no angle and d = (10, 0), the shift is 10 - 5 = 5, and x = 10 maps
    // to 5 + 5 = 10.
    t.m[0] = {sx * cs, sx * sn, 0, 0};
    t.m[1] = {-sy * sn, sy * cs, 0, 0};
    // d - d x M keeps the anchor in place.
    t.m[3][0] = d.x - (d.x * t.m[0][0] + d.y * t.m[1][0]);
    t.m[3][1] = d.y - (d.x * t.m[0][1] + d.y * t.m[1][1]);
    return t;
}

}  // namespace quenlo::ui::design::opening
