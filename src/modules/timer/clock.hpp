#pragma once
// The focus timer's clock: one run at a time on the clock that keeps
// counting while the computer sleeps (`daytime::Moment`, CLOCK_BOOTTIME), so
// a run started before a suspend ends on time after it. A plain value; the
// timer module applies its rules from `poll` and `input`.

#include <chrono>
#include <cstdint>
#include <variant>

#include "base/daytime.hpp"

namespace quenlo::modules::timer::clock {

using daytime::Moment;
using Length = std::chrono::nanoseconds;

namespace state {
struct Idle {
    friend bool operator==(const Idle&, const Idle&) = default;
};
// `total` is the run's whole length: the chosen one, moved by every step.
struct Running {
    Moment ends;
    Length total{0};
    friend bool operator==(const Running&, const Running&) = default;
};
// The run ended; `at` is when its end was seen.
struct Done {
    Moment at;
    Length total{0};
    friend bool operator==(const Done&, const Done&) = default;
};
}  // namespace state

// What the "more" and "less" steps of a running clock move by, and the
// least and most time left they leave.
inline constexpr std::chrono::seconds STEP{300};
inline constexpr Length LOWEST = std::chrono::seconds(60);
inline constexpr Length HIGHEST = std::chrono::seconds(7200);

// The shortest and longest next run, in minutes, and the step between.
inline constexpr std::uint32_t SHORTEST = 5;
inline constexpr std::uint32_t LONGEST = 120;

struct Clock {
    std::variant<state::Idle, state::Running, state::Done> state;

    bool running() const { return std::holds_alternative<state::Running>(state); }
    bool done() const { return std::holds_alternative<state::Done>(state); }

    // The time left of a running clock; zero otherwise or once it ended.
    Length left(Moment now) const;

    // A run of `minutes` from `now`.
    void start(Moment now, std::uint32_t minutes);

    // Moves the end of a running clock by `shift` seconds, never past
    // `highest` time left when adding nor below `lowest` when taking away,
    // and never the other way: a run above `highest` keeps what it has, as
    // does one below `lowest`. `total` follows. Gives whether it changed.
    bool adjust(Moment now, std::int64_t shift, Length lowest, Length highest);

    friend bool operator==(const Clock&, const Clock&) = default;
};

// The whole seconds shown for a time left: whole milliseconds, a remainder
// counting as one more second (59.9995 s shows 60, 0.0005 s shows 0).
std::uint64_t shown_secs(Length left);

// The next run's length after "more" and "less" while no run is under way:
// 5 minutes more, at most 120; 5 minutes less, at least 5.
std::uint32_t more_minutes(std::uint32_t minutes);
std::uint32_t less_minutes(std::uint32_t minutes);

}  // namespace quenlo::modules::timer::clock
