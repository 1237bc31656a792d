/*
 * Turns a report of how lively and visible the creature is into a tick rate, and keeps ticks
 * coming at that rate from a Qt timer or a display's frame link. `choose` picks the rate and
 * `without_gpu` lowers it; `Ticker::set` then applies it. A new link starts as Made while the
 * timer goes on ticking, `confirm` promotes it, and the next `set` slows the timer to a
 * half-second watchdog. `timer_ticks` is that watchdog's check and hands the ticks back to the
 * timer when frames stop. Failures from either path share one backoff count.
 */
#include "app/ticker.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "base/log.hpp"

namespace quenlo::app::ticker {

namespace {

using namespace std::chrono_literals;

class QtTimer final : public Timer {
  public:
    QtTimer(double interval, std::function<void()> fire) {
        // Qt's coarse timers allow 5 %, inside both of the tolerances asked for.
        timer_.setTimerType(Qt::CoarseTimer);
        // Rounded to whole milliseconds: 1/30 s becomes 33. The floor of 1 matters because a
        // QTimer at 0 would fire on every pass of the event loop.
        timer_.setInterval(std::max(1, static_cast<int>(std::lround(interval * 1000.0))));
        QObject::connect(&timer_, &QTimer::timeout, [fire = std::move(fire)] {
            const QCoreApplication* app = QCoreApplication::instance();
            if (app != nullptr && QThread::currentThread() == app->thread()) {
                fire();
            }
        });
        timer_.start();
    }

  private:
    QTimer timer_;
};

// Sees every event of the application before its receiver and queues one
// firing after the input ones.
class AfterInput final : public QObject {
  public:
    explicit AfterInput(std::function<void(bool, double)> fire) : fire_(std::move(fire)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~AfterInput() override {
        // The application may already be gone when this is destroyed, so it is looked up again.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            app->removeEventFilter(this);
        }
    }
    AfterInput(const AfterInput&) = delete;
    AfterInput& operator=(const AfterInput&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Wheel:
                queue();
                break;
            default:
                break;
        }
        // The base filter returns false, so the event still reaches its receiver.
        return QObject::eventFilter(watched, event);
    }

  private:
    void queue() {
        if (queued_) {
            return;
        }
        queued_ = true;
        // After the event: what its handlers post is handled in that tick.
        QTimer::singleShot(0, this, [this] {
            // Cleared before firing, so that input arriving during the firing queues another one.
            queued_ = false;
            if (fire_) {
                fire_(false, 0.0);
            }
        });
    }

    std::function<void(bool, double)> fire_;
    bool queued_ = false;
};

// Two screens are the same for the driver when their frames and rates agree.
bool same(const ui::displays::Display& a, const ui::displays::Display& b) {
    return a.frame == b.frame && a.fps == b.fps;
}

// A zero, negative or non-finite rate falls back to 30 a second, which keeps the division and the
// timer's interval sound.
double interval_of(double rate) {
    return std::isfinite(rate) && rate > 0.0 ? 1.0 / rate : 1.0 / 30.0;
}

}  // namespace

std::unique_ptr<Timer> schedule(double interval, std::function<void()> fire) {
    return std::make_unique<QtTimer>(interval, std::move(fire));
}

std::unique_ptr<QObject> fire_after_input(std::function<void(bool, double)> fire) {
    if (QCoreApplication::instance() == nullptr) {
        return nullptr;
    }
    return std::make_unique<AfterInput>(std::move(fire));
}

bool reduced(const Power& power, std::optional<render::Quality> forced, render::Quality setting,
             bool battery_on_low_power) {
    const bool hot = power.heat >= 1;
    render::Quality effective = setting;
    if (forced) {
        effective = *forced;
    } else if (power.heat >= 2 || (battery_on_low_power && power.low_power)) {
        effective = render::Quality::Battery;
    }
    // Heat counts even against an override: with `forced` at another quality and heat 1, the
    // result is still true.
    return hot || effective == render::Quality::Battery;
}

Pace choose(const Report& report, std::optional<double> max_fps, bool reduced) {
    const bool busy = report.moving || report.brisk;
    if (!report.seen) {
        return Pace{true, busy ? 30.0 : 2.0};
    }
    if (report.hidden && !busy) {
        return Pace{true, 4.0};
    }
    const double max =
        max_fps && std::isfinite(*max_fps) && *max_fps >= 1.0 ? *max_fps : ui::displays::usual_fps;
    // Divides the display's rate by a whole number so that it ends at 75 or less: 60 stays 60, 120
    // and 240 become 60, 144 becomes 72.
    const double n = std::ceil(max / 75.0);
    double rate = n <= 1.0 ? max : max / n;
    // Halves once, and only if 24 or more remain: 60 becomes 30 and 48 becomes 24, but 40 stays
    // 40. Motion without briskness is halved too.
    if ((reduced || !report.brisk) && rate / 2.0 >= 24.0) {
        rate /= 2.0;
    }
    return Pace{false, rate};
}

// Only lowers a rate. A calm creature given 30 gets 10, or 6 as the placeholder; a lively one
// given 60 gets 16, or keeps 60 as the placeholder. Out of view, the rate passes unchanged.
Pace without_gpu(Pace pace, const Report& report, bool placeholder) {
    pace.fixed = true;
    if (report.seen && !report.moving && !report.brisk) {
        pace.rate =
            std::min(pace.rate, placeholder ? calm_rate_placeholder : calm_rate_without_gpu);
    } else if (report.seen && !placeholder) {
        pace.rate = std::min(pace.rate, lively_rate_software);
    }
    return pace;
}

std::chrono::milliseconds retry_delay(std::uint8_t backoff) {
    // Failures 1, 2 and 3 wait 5, 10 and 20 s; the seventh would wait 320 s and is cut to 300.
    // Capping the exponent at 16 keeps the shift in range for any count.
    const unsigned power = backoff == 0 ? 0u : std::min<unsigned>(backoff - 1u, 16u);
    const auto delay = 5000ms * (std::int64_t{1} << power);
    return std::min<std::chrono::milliseconds>(delay, 300s);
}

Ticker::Ticker(Deps deps) : deps_(std::move(deps)) {
    reschedule(interval_);
}

// Drops the old timer first, so two never run together. `on_timer_` and `interval_` are left to
// the caller, since the watchdog uses this too.
void Ticker::reschedule(double interval) {
    timer_.reset();
    if (deps_.timers) {
        auto fire = deps_.fire;
        timer_ = deps_.timers(interval, [fire] {
            if (fire) {
                fire(false, 0.0);
            }
        });
    }
}

void Ticker::record_failure(Instant now, const std::optional<ui::displays::Display>& display) {
    // Saturates at 255, as wrapping to 0 would bring back the shortest wait.
    backoff_ = static_cast<std::uint8_t>(std::min(backoff_ + 1, 255));
    retry_at_ = now + retry_delay(backoff_);
    failed_display_ = display;
}

void Ticker::drop_link() {
    link_.reset();
    // A fresh target parts the next link from the old one, whose callback still holds the former
    // target.
    target_ = std::make_shared<ui::frame_link::FrameTarget>();
    link_state_ = LinkState::None;
    misses_ = 0;
}

void Ticker::confirm() {
    if (link_state_ == LinkState::Made) {
        link_state_ = LinkState::Confirmed;
    }
}

bool Ticker::timer_ticks(Instant last_tick) {
    if (on_timer_) {
        return true;
    }
    const Instant now = deps_.now();
    // A recent tick clears the backoff as well, so a later failure starts again from 5 s.
    if (now - last_tick < 250ms) {
        misses_ = 0;
        backoff_ = 0;
        return false;
    }
    misses_ = static_cast<std::uint8_t>(std::min(misses_ + 1, 255));
    // The first miss only ticks in the frames' place; a second in a row gives the link up.
    if (misses_ < 2) {
        return true;
    }
    misses_ = 0;
    // Must precede `drop_link`, which resets the state tested here.
    if (link_state_ != LinkState::None) {
        record_failure(now, link_display_);
    }
    link_state_ = LinkState::None;
    log::warn("the display gives no frames, ticking on a timer for now");
    drop_link();
    interval_ = interval_of(rate_);
    reschedule(interval_);
    on_timer_ = true;
    misses_ = 0;
    return true;
}

void Ticker::set(bool fixed, const ui::displays::Display* display, double rate) {
    if (stopped_) {
        return;
    }
    const Instant now = deps_.now();

    // A link that never fired within a second failed; a link for another
    // screen, or when ticking at a fixed rate, goes.
    if (link_state_ == LinkState::Made) {
        const auto waited = std::max(now - made_at_, Instant::duration::zero());
        const bool late = waited >= 1s;
        const bool same_display =
            display != nullptr && link_display_ && same(*display, *link_display_);
        // A late link is not counted as failed when the creature has moved to another screen; it
        // is merely dropped below.
        if (late && (display == nullptr || same_display)) {
            record_failure(now, link_display_);
        }
        if (fixed || display == nullptr || late || !same_display) {
            drop_link();
        }
    } else if (link_state_ == LinkState::Confirmed) {
        // A confirmed link outlives a fixed rate or a missing display: it is paused further down
        // and can resume without a new trial.
        if (display != nullptr && !(link_display_ && same(*display, *link_display_))) {
            drop_link();
        }
    }

    // A new link, unless the screen's last one failed lately.
    if (display != nullptr) {
        const bool held_back =
            failed_display_ && same(*display, *failed_display_) && retry_at_ && now < *retry_at_;
        if (!held_back) {
            // Only the wait ends here; `backoff_` stays, so another failure waits longer.
            retry_at_.reset();
        }
        if (!link_ && !fixed && !held_back && deps_.links) {
            auto target = target_;
            auto fire = deps_.fire;
            link_ = deps_.links(*display, rate, [target, fire](double time) {
                if (target->pass(time) && fire) {
                    fire(true, time);
                }
            });
            if (link_) {
                link_display_ = *display;
                link_state_ = LinkState::Made;
                made_at_ = now;
            } else {
                // None could be made there: the screen waits as after a link
                // without frames, instead of being asked again at every tick.
                record_failure(now, *display);
            }
        }
    }

    // The link at the wanted rate, or paused while the rate is fixed.
    if (link_) {
        if (!fixed && display != nullptr) {
            if (target_->rate != rate) {
                target_->rate = rate;
                link_->set_rate(rate);
            }
            if (link_->paused()) {
                // `last` is cleared on both pausing and resuming, so nothing from before the gap
                // carries over to the first frame after it.
                link_->resume();
                target_->last.reset();
            }
        } else if (!link_->paused()) {
            link_->pause();
            target_->last.reset();
        }
    }

    // The timer: a watchdog beside a running link, else the driver.
    if (!fixed && display != nullptr && link_state_ == LinkState::Confirmed) {
        if (on_timer_) {
            // `interval_` keeps its old value here; the `!on_timer_` test below forces a new timer
            // when the timer takes over again.
            reschedule(0.5);
            misses_ = 0;
        }
        on_timer_ = false;
    } else {
        const double wanted = interval_of(rate);
        // An unchanged interval keeps the running timer, as restarting it would begin its
        // countdown anew.
        if (!on_timer_ || interval_ != wanted) {
            reschedule(wanted);
            misses_ = 0;
        }
        on_timer_ = true;
        interval_ = wanted;
    }

    fixed_ = fixed;
    rate_ = rate;
}

void Ticker::stop() {
    timer_.reset();
    drop_link();
    retry_at_.reset();
    backoff_ = 0;
    misses_ = 0;
    // From here on `set` returns at once, so it can neither make a link nor start a timer.
    stopped_ = true;
}

}  // namespace quenlo::app::ticker
