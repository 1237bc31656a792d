/*
 * Keeps a per-thread list of weak references to animating layers and steps them from one timer.
 * watch() lists a layer and starts the timer; each tick() steps the listed layers, drops those
 * that are gone or finished, then stops the timer or fits its interval to the layers left. The
 * list never keeps a layer alive.
 */
#include "ui/layer/ticker.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/layer/clock.hpp"
#include "ui/layer/layer.hpp"

namespace quenlo::ui::layer::ticker {

namespace {
struct State {
    std::vector<std::weak_ptr<Layer>> layers;
    // Owned by the application object: the pointer reads null once that deletes the timer, and
    // start_timer() then makes a new one.
    QPointer<QTimer> timer;
    bool ticking = false;
    std::uint64_t steps = 0;
};

State& state() {
    thread_local State s;
    return s;
}

double display_rate() {
    double rate = 60;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // A 144 Hz screen gives 60 and a 50 Hz one 50; a reported rate of 1 or less is
            // ignored.
            if (screen->refreshRate() > 1) {
                rate = std::min(60.0, screen->refreshRate());
            }
        }
    }
    return rate;
}

// The display's rate, or less while every running animation asks for less.
double wanted_rate() {
    const double display = display_rate();
    double most = 0;
    for (const auto& weak : state().layers) {
        const auto layer = weak.lock();
        if (!layer || !layer->animating()) {
            continue;
        }
        const double rate = layer->frame_rate();
        // A rate of 0 or less sets no limit, so one such layer brings the full display rate.
        // Otherwise the highest wish wins: 24 and 30 give 30.
        if (rate <= 0) {
            return display;
        }
        most = std::max(most, rate);
    }
    return most > 0 ? std::min(display, most) : display;
}

void start_timer() {
    auto& s = state();
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    if (!s.timer) {
        s.timer = new QTimer(QCoreApplication::instance());
        s.timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(s.timer, &QTimer::timeout, [] { tick(); });
    }
    // Whole milliseconds: 60 per second becomes 17 ms, 30 becomes 33 ms.
    s.timer->setInterval(static_cast<int>(std::lround(1000.0 / wanted_rate())));
    if (!s.timer->isActive()) {
        s.timer->start();
    }
}
}  // namespace

void watch(const std::shared_ptr<Layer>& layer) {
    auto& s = state();
    const bool known =
        std::any_of(s.layers.begin(), s.layers.end(),
                    [&](const std::weak_ptr<Layer>& w) { return w.lock() == layer; });
    if (!known) {
        s.layers.push_back(layer);
    }
    // Comes after the layer is listed, so that its rate counts in the interval.
    start_timer();
}

void tick() {
    auto& s = state();
    // A tick() called from within a step returns here, as it would otherwise compact the list
    // under the outer loop.
    if (s.ticking) {
        return;
    }
    s.ticking = true;
    ++s.steps;
    const double time = now();
    // Completions may add animations (and so layers), only ever at the end
    // of the list: the layers stepped are the first ones, reached by index
    // as the list may move.
    const std::size_t stepped = s.layers.size();
    for (std::size_t i = 0; i < stepped; ++i) {
        // The locked pointer keeps the layer alive through its step, even if a completion drops
        // the last other owner.
        if (const auto layer = s.layers[i].lock()) {
            layer->step(time);
        }
    }
    // Keep the layers that still animate and any that joined meanwhile, in
    // place: no list is made for every step.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < s.layers.size(); ++i) {
        const auto layer = s.layers[i].lock();
        if (layer && (i >= stepped || layer->animating())) {
            if (kept != i) {
                s.layers[kept] = std::move(s.layers[i]);
            }
            ++kept;
        }
    }
    s.layers.resize(kept);
    s.ticking = false;
    if (s.layers.empty() && s.timer) {
        s.timer->stop();
    } else if (s.timer) {
        const int interval = static_cast<int>(std::lround(1000.0 / wanted_rate()));
        // Setting the interval of a running QTimer restarts its wait, so an equal one is left
        // alone.
        if (interval != s.timer->interval()) {
            s.timer->setInterval(interval);
        }
    }
}

bool running() {
    return std::any_of(state().layers.begin(), state().layers.end(),
                       [](const std::weak_ptr<Layer>& w) {
                           const auto layer = w.lock();
                           return layer && layer->animating();
                       });
}

std::uint64_t steps() {
    return state().steps;
}

// Counts list entries, so finished or destroyed layers are included until the next tick() drops
// them.
std::size_t watched() {
    return state().layers.size();
}

bool timer_active() {
    return state().timer && state().timer->isActive();
}

double rate() {
    return wanted_rate();
}

}  // namespace quenlo::ui::layer::ticker
