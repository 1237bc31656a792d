#pragma once
// The module "timer": a focus timer counting down one run at a time. The
// user starts a run of the chosen length from the pocket or the creature's
// menu, may add or take away five minutes while it runs, stops it, or lets
// it end, after which the creature celebrates; while it runs the creature
// keeps calm, if the user wants. Nothing of a run is stored: a run, the
// day's runs and a stepped length end with the program.
//
// Main thread only; no thread of its own. Runs are counted on the clock
// that keeps counting while the computer sleeps (`clock.hpp`).

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "module/module.hpp"
#include "modules/clocks.hpp"
#include "modules/sensing/shown.hpp"
#include "modules/timer/clock.hpp"
#include "modules/timer/prefs.hpp"

namespace quenlo::modules::timer {

// "25 min": a count of minutes through "timer.minutes".
[[nodiscard]] std::string minutes(std::uint64_t count, const i18n::Tr& tr);

// A finished run: the wall-clock second its end was seen (0 before 1970)
// and its length in whole minutes.
struct Run {
    std::uint64_t ended = 0;
    std::uint64_t minutes = 0;
    friend bool operator==(const Run&, const Run&) = default;
};

// The most finished runs kept.
inline constexpr std::size_t MOST_RUNS = 24;

// The plain monotonic clock, read when an input arrives.
using InstantClock = std::function<module::Instant()>;

class Timer final : public module::Module {
  public:
    // `moment_of` places a plain instant on the clock that counts sleep;
    // `length` is the usual length until the settings say otherwise.
    Timer(
        MomentOf moment_of, std::chrono::minutes length, UnixClock wall = daytime::now_secs,
        InstantClock steady = [] { return std::chrono::steady_clock::now(); });

    std::string_view id() const override { return "timer"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant now) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;
    std::vector<module::ui::MenuItem> menu(const i18n::Tr& tr) const override;
    std::vector<module::ui::Card> cards(const i18n::Tr& tr) const override;
    std::vector<module::ui::Block> card_more(const module::ControlKey& card,
                                             const i18n::Tr& tr) const override;
    std::vector<module::pocket::CardInfo> catalogue(const i18n::Tr& tr) const override;
    std::optional<module::ui::Panel> panel(const i18n::Tr& tr) const override;
    std::optional<module::ui::Glance> glance(const i18n::Tr& tr) const override;
    void quit(module::Host& host) override;

    // The "more" step: five minutes more of a running clock, at most two
    // hours left; otherwise a next run five minutes longer (a finished
    // state is cleared).
    void step(daytime::Moment now);

    // The card's and the panel's two step buttons, "less" then "more".
    std::pair<module::ui::CardAction, module::ui::CardAction> steppers(const i18n::Tr& tr) const;

    const TimerPrefs& prefs() const { return prefs_; }
    const clock::Clock& countdown() const { return clock_; }
    std::uint32_t next_minutes() const { return next_minutes_; }
    std::optional<std::uint64_t> left_secs() const { return left_secs_; }
    const std::vector<Run>& runs() const { return runs_; }
    bool calm_held() const { return calm_held_; }
    const MomentOf& moment_of() const { return moment_of_; }
    std::chrono::minutes length() const { return length_; }

  private:
    // The "less" step, the mirror of `step`.
    void step_back(daytime::Moment now);
    // A start or a stop less than 0.8 s after the last one accepted.
    bool too_close(daytime::Moment now) const;
    // The seconds left as shown while running, else none.
    void take_left(daytime::Moment now);
    void ended(module::Host& host, const clock::state::Running& run, daytime::Moment now);
    void keep_calm(module::Host& host);
    void refresh(module::Host& host);

    module::ui::CardAction main_button(const i18n::Tr& tr) const;
    std::uint64_t total_minutes() const;

    MomentOf moment_of_;
    std::chrono::minutes length_;
    UnixClock wall_;
    InstantClock steady_;
    TimerPrefs prefs_;
    clock::Clock clock_;
    std::uint32_t next_minutes_;
    std::optional<std::uint64_t> left_secs_;
    std::optional<daytime::Moment> last_press_;
    std::vector<Run> runs_;  // oldest first
    bool calm_held_ = false;
    sensing::Shown shown_;
    std::vector<module::ui::MenuItem> menu_;  // as last handed over
};

}  // namespace quenlo::modules::timer
