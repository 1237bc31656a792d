#include "ui/window/cursor.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "ui/window/pointer_watch.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::cursor {
namespace {

// The primary screen's height flips between bottom-left points and Qt's
// top-left ones; 0 without screens.
double flip_height() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() + screen->geometry().y() : 0.0;
}

// The pointer's events and what they leave known, from the first read on.
struct Heard {
    Watch watch{false};
    bool motion = false;  // moves are heard now
};

void hear(Heard& heard, x11::PointerEvent event, std::uint32_t button) {
    switch (event) {
        case x11::PointerEvent::Moved:
            heard.watch.moved();
            break;
        case x11::PointerEvent::Pressed:
            heard.watch.pressed(button);
            break;
        case x11::PointerEvent::Released:
            heard.watch.released(button);
            break;
    }
    if (heard.motion && !heard.watch.wants_motion()) {
        // The next read asks anyway: the rest of this move need not be heard.
        x11::hear_motion(false);
        heard.motion = false;
    }
}

Heard& heard() {
    static Heard* heard = [] {
        auto* h = new Heard;  // the listener keeps it to the end
        const bool hearing =
            x11::hear_pointer([h](x11::PointerEvent e, std::uint32_t b) { hear(*h, e, b); });
        h->watch = Watch(hearing);
        h->motion = hearing;
        if (hearing && qGuiApp != nullptr) {
            // A screen that comes or goes may move the pointer without an event.
            const auto forget = [h] { h->watch.forget(); };
            QObject::connect(qGuiApp, &QGuiApplication::screenAdded, qGuiApp, forget);
            QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, qGuiApp, forget);
        }
        return h;
    }();
    return *heard;
}

}  // namespace

Point position() {
    if (STAND_IN) {
        return *STAND_IN;
    }
    Heard& h = heard();
    const auto now = std::chrono::steady_clock::now();
    std::optional<At> at = h.watch.kept(now);
    if (!at) {
        if (h.watch.hearing() && !h.motion) {
            // Heard again before asking: a move after the answer is not missed.
            x11::hear_motion(true);
            h.motion = true;
        }
        const QPoint asked = QCursor::pos();
        at = At{asked.x(), asked.y()};
        h.watch.asked(*at, now);
    }
    return {static_cast<double>(at->x), flip_height() - at->y};
}

bool hearing() {
    return heard().watch.hearing();
}

bool buttons_up() {
    return heard().watch.buttons_up();
}

void saw_buttons(bool any_down) {
    heard().watch.saw_buttons(any_down);
}

void Hold::keep_at(double x, double y) {
    if (STAND_IN) {
        STAND_IN = Point{x, y};
    } else {
        QCursor::setPos(static_cast<int>(std::lround(x)),
                        static_cast<int>(std::lround(flip_height() - y)));
        heard().watch.forget();
    }
    active_ = true;
    at_ = {x, y};
}

}  // namespace quenlo::ui::cursor
