#pragma once
// The frame driver: decides when the app core ticks. A repeating timer always
// exists; while the creature is in view a frame link on its screen may drive
// the ticks instead, the timer then watching that frames keep coming. At the
// end of each tick the core hands the driver its next rate; a link that gives
// no frames (or cannot be made) is dropped, the timer takes over, and no link
// is tried on that screen again before a delay that doubles from 5 s up to 300 s.
//
// The clock, the timer and the link come from outside, so that the state
// machine runs in tests with a hand-stepped clock and a fake link. Main
// thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "base/render_quality.hpp"
#include "ui/displays.hpp"
#include "ui/frame_link.hpp"

class QObject;

namespace quenlo::app::ticker {

using Instant = std::chrono::steady_clock::time_point;
using Clock = std::function<Instant()>;

// A repeating timer; dropping it stops it for good.
class Timer {
  public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    virtual ~Timer() = default;
};

// Makes a repeating timer firing `fire` every `interval` seconds.
using TimerMaker =
    std::function<std::unique_ptr<Timer>(double interval, std::function<void()> fire)>;

// A repeating Qt timer on the main thread's event loop. Its tolerance is a
// quarter of the interval from 0.2 s up, a tenth below; a firing on another
// thread does nothing.
std::unique_ptr<Timer> schedule(double interval, std::function<void()> fire);

// What the animation step tells the rate choice.
struct Report {
    bool hidden = false;  // settled in the hidden state
    bool seen = false;    // visible on screen
    bool moving = false;  // wants smooth frames
    bool brisk = false;   // the scene moved within the last 1.5 s
};

// The next rate: fixed (timer only) or following the display.
struct Pace {
    bool fixed = true;
    double rate = 30.0;
    friend bool operator==(const Pace&, const Pace&) = default;
};

// Heat levels: 0 nominal or fair, 1 serious, 2 critical.
struct Power {
    std::uint8_t heat = 0;
    bool low_power = false;
};

// Whether full smoothness is given up: the heat is serious or critical, or
// the effective quality is "battery" (the override when set; else battery
// at critical heat or on low power with `battery_on_low_power`; else the setting).
bool reduced(const Power& power, std::optional<render::Quality> forced, render::Quality setting,
             bool battery_on_low_power);

// The rate choice at the end of a tick.
Pace choose(const Report& report, std::optional<double> max_fps, bool reduced);

// The most ticks a second of a calm creature in view when no GPU draws it.
// Every tick costs processor time there, and such a creature only breathes,
// looks about and blinks, which the pacer draws at most at the resting rate
// (6 a second at the battery quality): at 10 ticks a second it draws every
// other tick, 5 a second, where 15 ticks made that every other tick too, 7.5.
inline constexpr double calm_rate_without_gpu = 10.0;
// The same for the flat placeholder figure, when no GL draws at all: the
// resting rate itself, since each of its ticks may paint the figure, and a
// resting creature is drawn no faster than that.
inline constexpr double calm_rate_placeholder = 6.0;

// The most ticks a second of a lively creature (walking, carried, playing)
// a software GL driver draws: each of its frames costs some 5-7 ms of a
// core, and 16 a second move it smoothly enough while keeping a walk within
// 15 % of a slower machine's core, where 20 took up to 18 % (the flat figure
// keeps the chosen rate: its frames cost little).
inline constexpr double lively_rate_software = 16.0;

// The choice when no GPU draws the creature (the flat figure, a software GL
// driver): on the timer alone, as no link follows the display there; a
// calm creature in view at most `calm_rate_without_gpu`, or
// `calm_rate_placeholder` for the flat figure, and a lively one drawn by
// the software driver at most `lively_rate_software`.
Pace without_gpu(Pace pace, const Report& report, bool placeholder);

// The wait before a link is tried again after `backoff` failures (at least 1).
std::chrono::milliseconds retry_delay(std::uint8_t backoff);

enum class LinkState : std::uint8_t { None, Made, Confirmed };

struct Deps {
    Clock now;
    TimerMaker timers;
    ui::frame_link::Maker links;
    // One firing: from a frame (with its time stamp) or from the timer.
    std::function<void(bool from_link, double link_time)> fire;
};

class Ticker {
  public:
    // The starting state: a fixed 30 per second on a timer at 1/30 s, no link.
    explicit Ticker(Deps deps);
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    // A frame arrived: the first one confirms a new link.
    void confirm();

    // Whether a timer firing should tick, given when the last tick ran.
    bool timer_ticks(Instant last_tick);

    // Takes the next rate; `display` is the screen the creature lives on, if any.
    void set(bool fixed, const ui::displays::Display* display, double rate);

    // Stops the timer and the link; the driver stays stopped.
    void stop();

    bool fixed() const { return fixed_; }
    double rate() const { return rate_; }
    bool on_timer() const { return on_timer_; }
    double interval() const { return interval_; }
    LinkState link_state() const { return link_state_; }
    bool has_link() const { return link_ != nullptr; }
    bool has_timer() const { return timer_ != nullptr; }
    const ui::frame_link::FrameLink* link() const { return link_.get(); }
    const ui::frame_link::FrameTarget& target() const { return *target_; }
    std::optional<Instant> retry_at() const { return retry_at_; }
    std::uint8_t backoff() const { return backoff_; }
    std::uint8_t misses() const { return misses_; }
    bool stopped() const { return stopped_; }

  private:
    void record_failure(Instant now, const std::optional<ui::displays::Display>& display);
    void drop_link();
    void reschedule(double interval);

    Deps deps_;
    bool fixed_ = true;
    double rate_ = 30.0;
    bool on_timer_ = true;
    double interval_ = 1.0 / 30.0;
    std::optional<ui::displays::Display> link_display_;
    LinkState link_state_ = LinkState::None;
    Instant made_at_{};
    std::optional<ui::displays::Display> failed_display_;
    std::optional<Instant> retry_at_;
    std::uint8_t backoff_ = 0;
    std::uint8_t misses_ = 0;
    bool stopped_ = false;
    std::unique_ptr<Timer> timer_;
    std::unique_ptr<ui::frame_link::FrameLink> link_;
    // Shared with the link's callback, which may outlive a dropped link's turn.
    std::shared_ptr<ui::frame_link::FrameTarget> target_ =
        std::make_shared<ui::frame_link::FrameTarget>();
};

// Fires once the event loop is free after each press, release, key or wheel
// turn any of the program's windows takes, several of them before that
// making one firing: what a window asks of the core (a toggle, a page, an
// edit) is answered at once, whatever rate the creature ticks at, and a
// calm creature keeps its calm rate while a window is up. It listens until
// the answer is dropped; none without an application.
[[nodiscard]] std::unique_ptr<QObject> fire_after_input(
    std::function<void(bool from_link, double link_time)> fire);

// One firing of the driver: borrows the core, ticks it, and ends the
// application after the tick in which the core quit. A firing while the
// core is borrowed (re-entered from inside a tick) or before it exists does
// nothing.
void fire(bool from_link, double link_time);

}  // namespace quenlo::app::ticker
