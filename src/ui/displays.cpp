/*
 * Turns the desktop's screens into Display records and answers geometry questions about them.
 * current() reads the screens with the primary first, and of_qt() converts that list, taking its
 * first entry as the reference for the origin. The queries after that work on records passed in
 * and keep no state. A record holds no link to its QScreen, so screen_of() reads the screens
 * afresh and finds the match by frame.
 */
#include "ui/displays.hpp"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace quenlo::ui::displays {

namespace {

// Qt's rectangle edges are whole pixels with `bottom()` one short; the app
// works with the outer size, so work from x, y, width and height.
Rect flip(double x, double y, double width, double height, double primary_x,
          double primary_bottom) {
    // The new y runs from the primary's bottom edge up to the rectangle's bottom edge. With a
    // primary 1080 high at 0, 0, a rectangle at y 100 with height 200 gets 1080 - 300 = 780.
    return Rect{x - primary_x, primary_bottom - (y + height), width, height};
}

QtScreen read(const QScreen& screen) {
    const QRect g = screen.geometry();
    const QRect v = screen.availableGeometry();
    return QtScreen{g.x(), g.y(),     g.width(),  g.height(),          v.x(),
                    v.y(), v.width(), v.height(), screen.refreshRate()};
}

// Each axis adds nothing while the point lies between its two edges. For a frame from 0 to 100
// both ways, the point 130, -40 gives 30 and 40, so 50.
double distance(const Rect& frame, double x, double y) {
    const double dx = std::max({x - frame.right(), frame.x - x, 0.0});
    const double dy = std::max({y - frame.top(), frame.y - y, 0.0});
    return std::hypot(dx, dy);
}

// Signed: negative is the gap between the two ranges, and 0 means they only touch.
double overlap(double a_lo, double a_hi, double b_lo, double b_hi) {
    return std::min(a_hi, b_hi) - std::max(a_lo, b_lo);
}

}  // namespace

Rect from_qt(int x, int y, int width, int height, const QRect& primary) {
    return flip(x, y, width, height, primary.x(), double(primary.y()) + primary.height());
}

std::array<double, 4> to_qt(const Rect& rect, const QRect& primary) {
    const double bottom = double(primary.y()) + primary.height();
    return {rect.x + primary.x(), bottom - rect.top(), rect.width, rect.height};
}

// The four numbers are rounded one by one, so the far edge can land a pixel off its own rounding:
// x 0.4 with width 10.4 becomes 0 and 10, though the edge was at 10.8.
QRect qt_geometry(const Rect& rect) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const auto qt = to_qt(rect, screen != nullptr ? screen->geometry() : QRect(0, 0, 0, 0));
    return {static_cast<int>(std::lround(qt[0])), static_cast<int>(std::lround(qt[1])),
            static_cast<int>(std::lround(qt[2])), static_cast<int>(std::lround(qt[3]))};
}

std::vector<Display> of_qt(std::span<const QtScreen> screens) {
    std::vector<Display> out;
    if (screens.empty()) {
        return out;
    }
    const QtScreen& p = screens.front();
    const double px = p.x;
    const double pbottom = double(p.y) + p.height;
    out.reserve(screens.size());
    for (const QtScreen& s : screens) {
        Display d;
        d.frame = flip(s.x, s.y, s.width, s.height, px, pbottom);
        d.visible = flip(s.vx, s.vy, s.vwidth, s.vheight, px, pbottom);
        // A rate that is NaN, infinite, zero or negative is stored as 0, the mark for unknown.
        d.fps = std::isfinite(s.refresh) && s.refresh > 0.0 ? s.refresh : 0.0;
        out.push_back(d);
    }
    return out;
}

std::vector<Display> current() {
    if (qGuiApp == nullptr) {
        return {};
    }
    std::vector<QtScreen> read_screens;
    QScreen* primary = QGuiApplication::primaryScreen();
    // The primary must go in first because of_qt() measures from the front entry. Without a
    // primary, the first listed screen becomes the reference.
    if (primary != nullptr) {
        read_screens.push_back(read(*primary));
    }
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != nullptr && screen != primary) {
            read_screens.push_back(read(*screen));
        }
    }
    return of_qt(read_screens);
}

std::optional<Display> home_of(std::span<const Display> displays, double x, double y) {
    if (displays.empty()) {
        return std::nullopt;
    }
    for (const Display& d : displays) {
        const Rect& f = d.frame;
        // Half-open ranges give a shared border to one screen: with frames 0 to 1920 and 1920 to
        // 3840, x = 1920 is on the second.
        if (x >= f.x && x < f.right() && y >= f.y && y < f.top()) {
            return d;
        }
    }
    if (displays.size() == 1) {
        return displays.front();
    }
    const Display* best = &displays.front();
    double best_distance = distance(best->frame, x, y);
    for (const Display& d : displays.subspan(1)) {
        const double here = distance(d.frame, x, y);
        // Total order of floats: a NaN distance never wins over a number.
        if (std::isnan(best_distance) ? !std::isnan(here) : here < best_distance) {
            best = &d;
            best_distance = here;
        }
    }
    return *best;
}

Fitted fit(const Rect& rect, const Rect& bounds) {
    const auto axis = [](double at, double size, double lo, double extent) {
        // `hi` is the largest origin that still fits. It falls below `lo` when the rectangle is
        // too large, and std::clamp is undefined for such a range, hence the test. In bounds 0 to
        // 100, size 30 at 90 moves to 70 with a shift of 20; size 150 goes to 0.
        const double hi = lo + extent - size;
        return hi < lo ? lo : std::clamp(at, lo, hi);
    };
    Fitted out;
    out.rect = rect;
    out.rect.x = axis(rect.x, rect.width, bounds.x, bounds.width);
    out.rect.y = axis(rect.y, rect.height, bounds.y, bounds.height);
    out.shift_x = rect.x - out.rect.x;
    out.shift_y = rect.y - out.rect.y;
    return out;
}

Openings openings(const Rect& frame, const Rect& band, std::span<const Display> displays) {
    Openings out;
    for (const Display& d : displays) {
        const Rect& o = d.frame;
        if (o == frame) {
            continue;
        }
        // Side edges count only where the other screen shares some height with the band; meeting
        // at a corner is not enough. The top and bottom edges use the shared width in the same
        // way.
        if (std::max(o.y, band.y) < std::min(o.top(), band.top())) {
            out.right = out.right || std::abs(o.x - frame.right()) <= 1.0;
            out.left = out.left || std::abs(o.right() - frame.x) <= 1.0;
        }
        if (std::max(o.x, band.x) < std::min(o.right(), band.right())) {
            out.top = out.top || std::abs(o.y - frame.top()) <= 1.0;
            out.bottom = out.bottom || std::abs(o.top() - frame.y) <= 1.0;
        }
    }
    return out;
}

std::optional<Display> neighbour_of(std::span<const Display> displays, const Display& home,
                                    const Rect& rect) {
    std::optional<Display> best;
    double best_area = 0.0;
    for (const Display& d : displays) {
        if (d.frame == home.frame) {
            continue;
        }
        const double w = overlap(d.frame.x, d.frame.right(), rect.x, rect.right());
        const double h = overlap(d.frame.y, d.frame.top(), rect.y, rect.top());
        // Both extents must be positive before multiplying, or two gaps, both negative, would
        // yield a positive area.
        const double area = w > 0.0 && h > 0.0 ? w * h : 0.0;
        if (area > 0.0 && area >= best_area) {
            best = d;
            best_area = area;
        }
    }
    return best;
}

QScreen* screen_of(const Display& display) {
    if (qGuiApp == nullptr) {
        return nullptr;
    }
    // `ordered` repeats the primary-first order of current(), so index i names the same screen in
    // both lists. Only frames are compared: a changed work area or refresh rate still matches, a
    // moved or resized screen does not.
    const std::vector<Display> now = current();
    QScreen* primary = QGuiApplication::primaryScreen();
    std::vector<QScreen*> ordered;
    if (primary != nullptr) {
        ordered.push_back(primary);
    }
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) {
            ordered.push_back(screen);
        }
    }
    for (std::size_t i = 0; i < now.size() && i < ordered.size(); ++i) {
        if (now[i].frame == display.frame) {
            return ordered[i];
        }
    }
    return nullptr;
}

}  // namespace quenlo::ui::displays
