// The timer's life: its settings, the per-tick rules that end a run or let
// it go stale, the inputs, the calm stance and what it marks changed.
#include "modules/timer/timer.hpp"

#include "module/saved.hpp"
#include "modules/timer/strings.hpp"

namespace quenlo::modules::timer {

namespace {

using namespace std::chrono_literals;
using daytime::Moment;

// A run found this long past its end was not seen ending (the computer was
// asleep or the program stalled): it is dropped without a word.
constexpr auto STALE = 3600s;
// How long a finished run stays on show.
constexpr auto DONE_SHOWN = 180s;
// Starts and stops closer together than this are taken as one.
constexpr auto PRESS_GAP = 800ms;

}  // namespace

Timer::Timer(MomentOf moment_of, std::chrono::minutes length, UnixClock wall, InstantClock steady)
    : moment_of_(std::move(moment_of)),
      length_(length),
      wall_(std::move(wall)),
      steady_(std::move(steady)),
      next_minutes_(static_cast<std::uint32_t>(length.count())) {
    // Keeps the settings and the next run in step until `start` reads the saved ones.
    prefs_.minutes = next_minutes_;
}

i18n::Strings Timer::strings() const {
    return strings::STRINGS;
}

std::string Timer::name(const i18n::Tr& tr) const {
    return std::string(tr.get("timer.title"));
}

void Timer::start(module::Host& host) {
    prefs_ = module::read_settings<TimerPrefs>(host);
    next_minutes_ = usual(prefs_.minutes) ? prefs_.minutes : DEFAULT_LENGTH;
    shown_.keep(*this, host.tr());
    // The first menu is stored without telling the host; `refresh` compares later ones with it.
    menu_ = menu(host.tr());
}

// The card, panel and glance take the seconds left from this stored count, not from the clock, so
// it has to be renewed after a change of state and before `refresh`.
void Timer::take_left(Moment now) {
    left_secs_ =
        clock_.running() ? std::optional(clock::shown_secs(clock_.left(now))) : std::nullopt;
}

void Timer::ended(module::Host& host, const clock::state::Running& run, Moment now) {
    // The recorded length includes the steps taken during the run and loses its seconds: a total
    // of 29 min 40 s counts as 29.
    runs_.push_back(
        Run{wall_(), static_cast<std::uint64_t>(
                         std::chrono::duration_cast<std::chrono::minutes>(run.total).count())});
    // New runs go to the back, so the front one is the oldest.
    if (runs_.size() > MOST_RUNS)
        runs_.erase(runs_.begin());
    clock_.state = clock::state::Done{now, run.total};
    left_secs_.reset();
    host.gesture(module::Gesture::Finished);
    host.remark(module::ui::Remark{std::string(host.tr().get("timer.remark_done")), false, true});
}

// A tick inside a run stops early while the shown second is the same, so several polls a second
// lead to one refresh. With the end at 10:00, a tick from then until just before 11:00 ends the
// run with its record and remark; from 11:00 on the clock turns idle and no record is left.
void Timer::poll(module::Host& host, module::Instant instant) {
    const Moment now = moment_of_(instant);
    if (const auto* run = std::get_if<clock::state::Running>(&clock_.state)) {
        if (now >= run->ends.plus(STALE)) {
            clock_.state = clock::state::Idle{};
        } else if (now < run->ends) {
            const std::uint64_t left = clock::shown_secs(clock_.left(now));
            if (left_secs_ == left)
                return;
        } else {
            // Copied out, because `run` points into `clock_.state` and `ended` puts a `Done` in
            // its place.
            const clock::state::Running finished = *run;
            ended(host, finished, now);
        }
    } else if (const auto* done = std::get_if<clock::state::Done>(&clock_.state)) {
        if (now >= done->at.plus(DONE_SHOWN))
            clock_.state = clock::state::Idle{};
        else if (!left_secs_)
            return;
    } else {
        return;
    }
    take_left(now);
    keep_calm(host);
    refresh(host);
}

// Start and stop share one last press, so a stop 500 ms after a start is ignored. A moment earlier
// than that press also counts as too close.
bool Timer::too_close(Moment now) const {
    return last_press_ && (now < *last_press_ || now.saturating_duration_since(*last_press_) <
                                                     std::chrono::nanoseconds(PRESS_GAP));
}

void Timer::step(Moment now) {
    if (clock_.running()) {
        clock_.adjust(now, clock::STEP.count(), clock::LOWEST, clock::HIGHEST);
        return;
    }
    next_minutes_ = clock::more_minutes(next_minutes_);
    // Leaves a finished run's display, so the card shows the new length at once.
    clock_.state = clock::state::Idle{};
}

void Timer::step_back(Moment now) {
    if (clock_.running()) {
        // With 4 min left this leaves 1 min and shortens the total by 3.
        clock_.adjust(now, -clock::STEP.count(), clock::LOWEST, clock::HIGHEST);
        return;
    }
    next_minutes_ = clock::less_minutes(next_minutes_);
    clock_.state = clock::state::Idle{};
}

void Timer::input(module::Input input, module::Host& host) {
    const Moment now = moment_of_(steady_());
    if (input.key.item != 0)
        return;
    const std::string_view key = input.key.id;
    const auto* toggle = std::get_if<module::Toggle>(&input.value);
    const auto* choose = std::get_if<module::Choose>(&input.value);
    const bool press = std::holds_alternative<module::Press>(input.value);
    bool save = false;
    if (key == "on" && toggle != nullptr) {
        if (toggle->on == prefs_.on)
            return;
        prefs_.on = toggle->on;
        // Turning the timer off drops a run under way with no record and no remark.
        if (!prefs_.on)
            clock_.state = clock::state::Idle{};
        save = true;
    } else if (key == "calm" && toggle != nullptr) {
        prefs_.calm = toggle->on;
        save = true;
    } else if (key == "length" && choose != nullptr) {
        if (choose->index >= std::size(LENGTHS))
            return;
        prefs_.minutes = LENGTHS[choose->index];
        // Picking a length also replaces one set with the less and more steps, but a run under way
        // keeps its end.
        next_minutes_ = prefs_.minutes;
        save = true;
    } else if (key == "start" && press) {
        if (!prefs_.on || clock_.running() || too_close(now))
            return;
        last_press_ = now;
        clock_.start(now, next_minutes_);
    } else if (key == "stop" && press) {
        if (!clock_.running() || too_close(now))
            return;
        last_press_ = now;
        clock_.state = clock::state::Idle{};
    } else if ((key == "less" || key == "more") && press) {
        // These steps are not saved: after a restart the next run has the usual length again.
        if (!prefs_.on)
            return;
        if (key == "more")
            step(now);
        else
            step_back(now);
    } else {
        return;
    }
    if (save)
        module::save_settings(host, "timer", prefs_);
    take_left(now);
    keep_calm(host);
    refresh(host);
}

// `calm_held_` remembers whether the stance was asked for, so the host hears of it only on a
// change. Turning calm off during a run releases the stance at once, and turning it back on asks
// for it again.
void Timer::keep_calm(module::Host& host) {
    if (prefs_.on && prefs_.calm) {
        const bool running = clock_.running();
        if (running != calm_held_) {
            calm_held_ = running;
            host.stance(running ? std::optional(module::Stance{module::Stance::Timing, 0})
                                : std::nullopt);
        }
    } else if (calm_held_) {
        calm_held_ = false;
        host.stance(std::nullopt);
    }
}

void Timer::refresh(module::Host& host) {
    shown_.refresh(*this, host);
    std::vector<module::ui::MenuItem> items = menu(host.tr());
    // The items hold no countdown, so a passing second leaves them equal and the menu is not
    // marked changed.
    if (items != menu_) {
        menu_ = std::move(items);
        host.changed(module::Part::Menu);
    }
}

// Drops the run without recording it, and gives back the stance if it is held.
void Timer::quit(module::Host& host) {
    clock_.state = clock::state::Idle{};
    left_secs_.reset();
    if (calm_held_) {
        calm_held_ = false;
        host.stance(std::nullopt);
    }
}

}  // namespace quenlo::modules::timer
