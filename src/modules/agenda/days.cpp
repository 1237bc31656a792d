/*
 * Sorts calendar events into what comes next, what belongs to today and tomorrow, and what the day
 * view and watches show. The time is passed in throughout, so the same input gives the same answer
 * within one time zone. Day limits come from local_midnight, and callers hand the end of today to
 * next_of and days_of, which derive the end of tomorrow from it. Intervals are half open: an event
 * ending exactly now is over, and one starting at day_end belongs to tomorrow.
 */
#include "modules/agenda/days.hpp"

#include <algorithm>
#include <ctime>
#include <limits>
#include <tuple>

namespace quenlo::modules::agenda {

namespace {

bool timed(const Event& event) {
    return !event.all_day && !event.declined;
}

// End and id settle equal starts, so the order does not depend on how the events arrived.
bool by_start(const Event& a, const Event& b) {
    return std::tie(a.start, a.end, a.id) < std::tie(b.start, b.end, b.id);
}

}  // namespace

std::optional<std::int64_t> local_midnight(std::uint64_t second, int days) {
    if (second > static_cast<std::uint64_t>(std::numeric_limits<std::time_t>::max()))
        return std::nullopt;
    const auto time = static_cast<std::time_t>(second);
    std::tm local{};
    if (!localtime_r(&time, &local))
        return std::nullopt;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // mktime carries an overflowing day into the next month, so 31 January plus one is 1 February.
    // Counting calendar days rather than seconds keeps midnight right on days of 23 or 25 hours.
    local.tm_mday += days;
    local.tm_isdst = -1;  // daylight saving time as the system finds it
    const std::time_t midnight = std::mktime(&local);
    if (midnight == static_cast<std::time_t>(-1))
        return std::nullopt;
    return static_cast<std::int64_t>(midnight);
}

std::uint64_t day_end(std::uint64_t second) {
    const auto end = local_midnight(second, 1);
    // Without a usable midnight, a full day_secs from the given second stands in, so the end still
    // lies ahead.
    return end && *end > 0 ? static_cast<std::uint64_t>(*end) : second + day_secs;
}

std::uint64_t day_start(std::uint64_t second) {
    const auto start = local_midnight(second, 0);
    return start && *start >= 0 ? static_cast<std::uint64_t>(*start) : second - second % day_secs;
}

std::uint64_t next_day_end(std::uint64_t day_end) {
    const auto end = local_midnight(day_end, 1);
    // The end must be strictly later than the one given, or tomorrow would be an empty span.
    return end && *end > static_cast<std::int64_t>(day_end) ? static_cast<std::uint64_t>(*end)
                                                            : day_end + day_secs;
}

// An event starting within the hour wins over one under way, that one over a later event today,
// and the finished day comes last.
Next next_of(std::span<const Event> events, std::uint64_t now, std::uint64_t day_end) {
    Events sorted;
    for (const Event& event : events) {
        if (timed(event))
            sorted.push_back(event);
    }
    std::stable_sort(sorted.begin(), sorted.end(), by_start);
    const Event* coming = nullptr;
    const Event* under_way = nullptr;
    for (const Event& event : sorted) {
        if (event.start >= day_end || event.end <= now)
            continue;
        // A start exactly now counts as coming, with 0 minutes to go. The list is sorted, so the
        // first one found is the earliest.
        if (event.start >= now) {
            // Of several events under way, the one that ends first is kept. Both pointers lead
            // into sorted, which must not change until the answer has copied the event.
            if (!coming)
                coming = &event;
        } else if (!under_way || event.end < under_way->end) {
            under_way = &event;
        }
    }
    if (coming && coming->start - now <= 3'600) {
        // Rounded up, so 61 seconds give 2 minutes and an event still ahead never shows 0.
        const auto minutes = static_cast<std::uint16_t>((coming->start - now + 59) / 60);
        return next::Soon{*coming, minutes};
    }
    if (under_way)
        return next::Now{*under_way};
    if (coming)
        return next::FreeUntil{*coming};
    next::DayDone done;
    for (const Event& event : events) {
        if (event.all_day && !event.declined && event.start < day_end && event.end > now)
            done.all_day.push_back(event);
    }
    const std::uint64_t tomorrow_end = next_day_end(day_end);
    for (const Event& event : sorted) {
        if (event.start >= day_end && event.start < tomorrow_end) {
            done.tomorrow = event;
            break;
        }
    }
    return done;
}

Days days_of(std::span<const Event> events, std::uint64_t now, std::uint64_t day_end) {
    Events kept;
    for (const Event& event : events) {
        if (!event.declined)
            kept.push_back(event);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Event& a, const Event& b) {
        using Key = std::tuple<bool, std::uint64_t, std::uint64_t, const std::string&>;
        // False sorts before true, so the negation puts all-day events first. They therefore also
        // take tomorrow's few places first.
        return Key(!a.all_day, a.start, a.end, a.id) < Key(!b.all_day, b.start, b.end, b.id);
    });
    constexpr std::size_t tomorrow_most = 3;
    const std::uint64_t tomorrow_end = next_day_end(day_end);
    Days days;
    for (const Event& event : kept) {
        // An event running past midnight is listed under today alone, because this branch is tried
        // first.
        if (event.start < day_end && event.end > now) {
            days.today.push_back(event);
        } else if (event.start >= day_end && event.start < tomorrow_end &&
                   days.tomorrow.size() < tomorrow_most) {
            days.tomorrow.push_back(event);
        }
    }
    return days;
}

Window window_of(std::uint32_t now, std::span<const std::uint32_t> starts,
                 std::span<const std::uint32_t> ends) {
    std::uint32_t low = now;
    std::uint32_t high = now;
    for (const std::uint32_t start : starts)
        low = std::min(low, start);
    for (const std::uint32_t end : ends)
        high = std::max(high, end);
    constexpr std::uint32_t least = 300;
    constexpr std::uint32_t widest = 600;
    std::uint32_t from = low / 60 * 60;
    std::uint32_t to = (high + 59) / 60 * 60;
    // With now at 615, a start at 570 and an end at 645, the hours round to 540 and 660; the least
    // width moves the end to 840. Near the end of the day the end cannot move, so the next line
    // moves the beginning back instead.
    to = std::min(std::max(to, from + least), day_minutes);
    from = std::min(from, to - least);
    // A window that is too wide loses its end and keeps its beginning.
    to = std::min(to, from + widest);
    return Window{from, to};
}

std::uint32_t minute_of(std::uint64_t moment, std::uint64_t start) {
    if (moment <= start)
        return 0;
    // Limited before the narrowing, so a moment far ahead gives day_minutes and not a wrapped
    // number.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>((moment - start) / 60, day_minutes));
}

Events coming(std::span<const Event> events, std::uint64_t now, std::size_t most) {
    Events kept;
    for (const Event& event : events) {
        // An event stays for its first minute: one starting at 1000 is kept at 1059 and gone at
        // 1060.
        if (timed(event) && event.start + 60 > now)
            kept.push_back(event);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Event& a, const Event& b) {
        return std::tie(a.start, a.id) < std::tie(b.start, b.id);
    });
    // Cut after sorting, so the earliest events are the ones that remain.
    if (kept.size() > most)
        kept.resize(most);
    return kept;
}

}  // namespace quenlo::modules::agenda
