#include "ui/window/cursor.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <cmath>
#include <vector>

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
    struct Presses {
        QPointer<QObject> owner;
        std::function<void(std::uint32_t)> heard;
    };
    std::vector<Presses> presses;
};

void hear(Heard& heard, x11::PointerEvent event, std::uint32_t button) {
    switch (event) {
        case x11::PointerEvent::Moved:
            heard.watch.moved();
            break;
        case x11::PointerEvent::Pressed: {
            heard.watch.pressed(button);
            std::erase_if(heard.presses, [](const Heard::Presses& p) { return p.owner.isNull(); });
            // A listener may add or drop listeners: each hears a copy.
            const std::vector<Heard::Presses> now = heard.presses;
            for (const Heard::Presses& p : now) {
                if (!p.owner.isNull() && p.heard) {
                    p.heard(button);
                }
            }
            break;
        }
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

bool on_press(QObject* owner, std::function<void(std::uint32_t button)> listener) {
    Heard& h = heard();
    if (!h.watch.hearing() || owner == nullptr) {
        return false;
    }
    h.presses.push_back({owner, std::move(listener)});
    return true;
}

Hold::Hold() = default;

Hold::~Hold() {
    if (confined_) {
        confined_.reset();
        heard().watch.forget();
    }
}

void Hold::keep_at(double x, double y) {
    if (STAND_IN) {
        STAND_IN = Point{x, y};
    } else {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double scale = screen != nullptr ? screen->devicePixelRatio() : 1.0;
        const int qx = static_cast<int>(std::lround(x));
        const int qy = static_cast<int>(std::lround(flip_height() - y));
        const int px = static_cast<int>(std::lround(qx * scale));
        const int py = static_cast<int>(std::lround(qy * scale));
        if (confined_) {
            confined_->move(px, py);
        } else if (!refused_) {
            confined_ = x11::Confinement::at(px, py);
            refused_ = confined_ == nullptr;
        }
        if (!confined_) {
            QCursor::setPos(qx, qy);
        }
        heard().watch.forget();
    }
    active_ = true;
    at_ = {x, y};
}

}  // namespace quenlo::ui::cursor
