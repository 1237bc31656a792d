/*
 * Gives a widget an opacity through its graphics effect and moves it over time. A fade is a start
 * value, a target and a start time; each tick reads the clock, works out the value for the time
 * gone by and writes it to the widget. Entries whose widget is gone are dropped, and the tick that
 * leaves no fade stops the timer.
 */
#include "ui/pocket/fade.hpp"

#include <QGraphicsOpacityEffect>
#include <QWidget>
#include <algorithm>

#include "ui/layer/clock.hpp"
#include "ui/pocket/turned.hpp"

namespace quenlo::ui::pocket::fade {

double at(double from, double to, double elapsed) {
    const double t = std::clamp(elapsed / DURATION, 0.0, 1.0);
    return from + (to - from) * t;
}

double alpha(const QWidget* widget) {
    if (const auto* turned = dynamic_cast<const turned::Turned*>(widget->graphicsEffect())) {
        return turned->opacity();
    }
    const auto* effect = dynamic_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
    return effect != nullptr ? effect->opacity() : 1.0;
}

// A widget holds one graphics effect and deletes the old one when another is set, so a turned
// view's opacity goes into the effect it has; a plain opacity effect would end the turn.
void set_alpha(QWidget* widget, double alpha) {
    if (auto* turned = dynamic_cast<turned::Turned*>(widget->graphicsEffect())) {
        turned->set_opacity(std::clamp(alpha, 0.0, 1.0));  // a turned view keeps its effect
        return;
    }
    auto* effect = dynamic_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (alpha >= 1) {
        if (effect != nullptr) {
            widget->setGraphicsEffect(nullptr);
        }
        return;
    }
    if (effect == nullptr) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(std::max(alpha, 0.0));
}

Fades::Fades() : timer_(std::make_unique<QTimer>()) {
    timer_->setInterval(1000 / 60);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { step(); });
}

Fades::~Fades() = default;

void Fades::start(QWidget* widget, double to) {
    if (widget == nullptr) {
        return;
    }
    // A fade cut short goes on from what shows: 1 to 0 turned back after 0.06 s runs from 0.5 to
    // 1, over the full 0.12 s again.
    const double from = alpha(widget);
    std::erase_if(running_, [&](const Running& r) { return r.widget == widget || !r.widget; });
    if (from == to) {
        return;
    }
    running_.push_back({widget, from, to, layer::now()});
    if (!timer_->isActive()) {
        timer_->start();
    }
}

void Fades::set(QWidget* widget, double alpha) {
    if (widget == nullptr) {
        return;
    }
    std::erase_if(running_, [&](const Running& r) { return r.widget == widget || !r.widget; });
    set_alpha(widget, alpha);
}

void Fades::step() {
    const double now = layer::now();
    std::erase_if(running_, [&](const Running& r) {
        if (!r.widget) {
            return true;
        }
        // at() clamps the time, so a late tick lands on the target and the entry can go right
        // after this write.
        set_alpha(r.widget, at(r.from, r.to, now - r.start));
        return now - r.start >= DURATION;
    });
    if (running_.empty()) {
        timer_->stop();
    }
}

void Fades::finish() {
    for (const Running& r : running_) {
        if (r.widget) {
            set_alpha(r.widget, r.to);
        }
    }
    running_.clear();
    timer_->stop();
}

}  // namespace quenlo::ui::pocket::fade
