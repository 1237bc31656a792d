/*
 * Counts the application's paint events through an event filter and logs running totals, paced by
 * the ticks it is handed. The filter lives as long as the object, and without an application none
 * is installed and the paint count stays at zero.
 */
#include "app/counts.hpp"

#include <fmt/format.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "base/log.hpp"
#include "ui/layer/ticker.hpp"

namespace quenlo::app::counts {

// Sees every event of the application before its receiver: counts the
// paint events and lets each go on.
struct Counts::Painted final : QObject {
    std::uint64_t paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

Counts::Counts() : painted_(std::make_unique<Painted>()) {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(painted_.get());
    }
}

Counts::~Counts() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(painted_.get());
    }
}

std::unique_ptr<Counts> Counts::when_asked(const env::Environment& environment) {
    if (!environment || !environment("QUENLO_FRAME_COUNTS")) {
        return nullptr;
    }
    // The constructor is private, so `make_unique` could not reach it.
    return std::unique_ptr<Counts>(new Counts());
}

std::uint64_t Counts::paints() const {
    return painted_->paints;
}

void Counts::ticked(std::chrono::steady_clock::time_point now) {
    // The first tick only starts both clocks, so the count logged runs one ahead of the intervals
    // timed.
    if (ticks_++ == 0) {
        first_ = now;
        told_ = now;
        return;
    }
    if (now - told_ < std::chrono::seconds(1)) {
        return;
    }
    // Counted from this tick, not from a fixed grid: ticks 0.4 s apart log every 1.2 s.
    told_ = now;
    const std::chrono::duration<double> since = now - first_;
    log::note(
        fmt::format("counts: {} ticks, {} paints, {} animation steps so far, {:.3f} s since "
                    "the first",
                    ticks_, paints(), ui::layer::ticker::steps(), since.count()));
}

}  // namespace quenlo::app::counts
