#include "ui/screen_fixture.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

namespace quenlo::test_support {

QRect drawn_over(const QColor& desktop, int top, int bottom) {
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    int x0 = shot.width();
    int y0 = shot.height();
    int x1 = -1;
    int y1 = -1;
    for (int y = std::max(top, 0); y < std::min(bottom, shot.height()); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            if (shot.pixelColor(x, y) != desktop) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

}  // namespace quenlo::test_support
