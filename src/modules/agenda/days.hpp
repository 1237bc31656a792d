#pragma once
// The agenda's selections over its list of events (today's and tomorrow's,
// at most 200): what comes next, today's and tomorrow's events, the day
// timeline's window, and the local day bounds every view works from.

#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "modules/agenda/event.hpp"

namespace quenlo::modules::agenda {

inline constexpr std::uint64_t day_secs = 86'400;
inline constexpr std::uint32_t day_minutes = 1'440;

// Local midnight `days` days after the local date of `second` (0 today);
// none when the local time cannot be had or converted.
std::optional<std::int64_t> local_midnight(std::uint64_t second, int days);

// The next local midnight after `second`; `second` + 86 400 when the local
// time cannot be worked out.
std::uint64_t day_end(std::uint64_t second);

// Local midnight starting the day of `second`; `second` rounded down to a
// whole day when the local time cannot be worked out.
std::uint64_t day_start(std::uint64_t second);

// The end of the day that starts at local midnight `day_end` (tomorrow's
// end, given today's): 23 or 25 hours later where the clocks change that
// night; `day_end` + 86 400 when the local time cannot be worked out.
std::uint64_t next_day_end(std::uint64_t day_end);

namespace next {
// A timed event of today starts within the hour.
struct Soon {
    Event event;
    std::uint16_t minutes = 0;  // until it starts, rounded up
    friend bool operator==(const Soon&, const Soon&) = default;
};
// Nothing starts within the hour, but this event is under way.
struct Now {
    Event event;
    friend bool operator==(const Now&, const Now&) = default;
};
// Nothing under way; this, today's next timed event, starts later than in an hour.
struct FreeUntil {
    Event event;
    friend bool operator==(const FreeUntil&, const FreeUntil&) = default;
};
// No timed event is left today.
struct DayDone {
    Events all_day;                 // today's all-day events, in list order
    std::optional<Event> tomorrow;  // tomorrow's first timed event
    friend bool operator==(const DayDone&, const DayDone&) = default;
};
}  // namespace next
using Next = std::variant<next::Soon, next::Now, next::FreeUntil, next::DayDone>;

// What comes next today, for the card and the glance. Declined events never
// count; all-day events only for `DayDone`.
Next next_of(std::span<const Event> events, std::uint64_t now, std::uint64_t day_end);

// Today's events still going on or to come, and tomorrow's first three
// (tomorrow runs from `day_end` to the next local midnight); both
// without declined events, all-day events first, then by start, end and id.
struct Days {
    Events today;
    Events tomorrow;
    friend bool operator==(const Days&, const Days&) = default;
};
Days days_of(std::span<const Event> events, std::uint64_t now, std::uint64_t day_end);

// The span a day timeline shows, in minutes of the day: from the hour before
// the earliest of now and the starts, to the hour after the latest of now
// and the ends; at least 5 and at most 10 hours, within the day.
struct Window {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    friend bool operator==(const Window&, const Window&) = default;
};
Window window_of(std::uint32_t now, std::span<const std::uint32_t> starts,
                 std::span<const std::uint32_t> ends);

// The minute of the day of a moment, counted from the day's start `start`:
// 0 before it, at most 1 440.
std::uint32_t minute_of(std::uint64_t moment, std::uint64_t start);

// The events the readings tell of: neither all-day nor declined, started
// less than a minute ago or later, by start then id, at most `most`.
Events coming(std::span<const Event> events, std::uint64_t now, std::size_t most);

}  // namespace quenlo::modules::agenda
