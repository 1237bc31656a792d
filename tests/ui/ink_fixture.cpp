/*
 * Turns a widget into a picture and finds the box of one colour in it, going from points to pixels
 * for the search and back to points for the answer.
 */
#include "ui/ink_fixture.hpp"

#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/design/views/view.hpp"

namespace quenlo::test_support {

QRect frame_in(const ui::design::views::View& view, const QWidget& outer) {
    // mapTo needs outer to be an ancestor of the view.
    const QPoint at = view.mapTo(&outer, ui::design::views::View::child_origin());
    return {at, view.frame().size().toSize()};
}

QImage drawn(QWidget& widget) {
    return widget.grab().toImage();
}

QRect ink_of(const QImage& drawn, const QRect& within, const QColor& colour, int tolerance) {
    const double scale = drawn.devicePixelRatio();
    const int left = std::max(0, static_cast<int>(std::floor(within.left() * scale)));
    const int top = std::max(0, static_cast<int>(std::floor(within.top() * scale)));
    // QRect's right() is the last point inside, hence the + 1. At scale 1.5, points 10 to 14
    // become pixels 15 up to, not including, 23.
    const int right =
        std::min(drawn.width(), static_cast<int>(std::ceil((within.right() + 1) * scale)));
    const int bottom =
        std::min(drawn.height(), static_cast<int>(std::ceil((within.bottom() + 1) * scale)));
    // Starts inside out, so the first match sets all four edges and x1 stays -1 without one.
    int x0 = right;
    int y0 = bottom;
    int x1 = -1;
    int y1 = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const QColor c = drawn.pixelColor(x, y);
            // Alpha plays no part.
            const int off = std::abs(c.red() - colour.red()) +
                            std::abs(c.green() - colour.green()) +
                            std::abs(c.blue() - colour.blue());
            if (off <= tolerance) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return {};
    }
    // Back to points, the partly covered ones counted whole.
    const auto down = [&](int v) { return static_cast<int>(std::floor(v / scale)); };
    // Both corners are inclusive: at scale 1.5, pixels 15 to 22 give points 10 to 14.
    return QRect(QPoint(down(x0), down(y0)), QPoint(down(x1), down(y1)));
}

}  // namespace quenlo::test_support
