#include "ui/window/cursor.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace quenlo::ui::cursor {
namespace {

// The primary screen's height flips between bottom-left points and Qt's
// top-left ones; 0 without screens.
double flip_height() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() + screen->geometry().y() : 0.0;
}

}  // namespace

Point position() {
    if (STAND_IN) {
        return *STAND_IN;
    }
    const QPoint at = QCursor::pos();
    return {static_cast<double>(at.x()), flip_height() - at.y()};
}

void Hold::keep_at(double x, double y) {
    if (STAND_IN) {
        STAND_IN = Point{x, y};
    } else {
        QCursor::setPos(static_cast<int>(std::lround(x)),
                        static_cast<int>(std::lround(flip_height() - y)));
    }
    active_ = true;
    at_ = {x, y};
}

}  // namespace quenlo::ui::cursor
