#pragma once
// Clock functions handed to modules as plain functions, so that a module never
// reads a clock itself and tests can drive it with a fake one.
//
// The plain monotonic clock (std::chrono::steady_clock, CLOCK_MONOTONIC)
// stands still while the computer sleeps; a `Moment` is read from
// CLOCK_BOOTTIME, which keeps counting, so the difference of two Moments
// includes the sleep between them.

#include <chrono>
#include <compare>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <optional>

namespace quenlo::daytime {

// Whole seconds since 1970-01-01 00:00 UTC; 0 if the wall clock reads earlier.
std::uint64_t now_secs();

struct Date {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    bool operator==(const Date&) const = default;
};

// The local broken-down time of a Unix time (`localtime_r`); none when the
// seconds do not fit the system's time or the conversion fails.
std::optional<std::tm> local_time(std::uint64_t unix_secs);

// The local calendar date of a Unix time; none when the seconds do not fit a
// signed 64-bit time or the local-time conversion fails.
std::optional<Date> date_of(std::uint64_t unix_secs);

using Instant = std::chrono::steady_clock::time_point;

// A point on the clock that counts sleep: a duration since an arbitrary origin.
struct Moment {
    std::uint64_t secs = 0;
    std::uint32_t nanos = 0;  // 0 to 999 999 999

    static constexpr Moment max() { return Moment{UINT64_MAX, 999'999'999}; }

    // The Moment of an instant of the plain clock (see `Anchor`), through the
    // one process-wide anchor. Any thread may call it.
    static Moment of(Instant instant);

    // The clock that counts sleep, now (a failing read counts as zero).
    static Moment now_raw();

    // From self back to `earlier`; zero when `earlier` is in fact later, the
    // largest duration when it does not fit.
    std::chrono::nanoseconds saturating_duration_since(Moment earlier) const;

    // Self moved by a signed duration, saturating at zero and at `max()`.
    Moment plus(std::chrono::nanoseconds by) const;

    auto operator<=>(const Moment&) const = default;
};

// Ties the plain clock to the clock that counts sleep. The pair is renewed on
// the first conversion and whenever the sleep-counting clock ran at least
// 50 ms further than the plain one since the pair was taken (the computer
// slept), so instants taken since the last sleep map exactly onto it.
class Anchor {
  public:
    // Converts `instant`, given both clocks read now.
    Moment convert(Instant instant, Instant now_plain, Moment now_raw);

  private:
    std::optional<Instant> plain_;
    Moment raw_;
};

}  // namespace quenlo::daytime
