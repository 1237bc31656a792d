/*
 * Turns a run of idle readings into at most one gesture per reading: a late doze, or the wake that
 * follows it. Each reading updates the away flag, then checks a pending wake, then considers a new
 * doze, so a due wake wins over a doze. Going away gives no gesture here; it only sets the flag.
 */
#include "modules/presence/watch.hpp"

#include <ctime>
#include <limits>

namespace quenlo::modules::presence::watch {

namespace {

constexpr double BACK_BELOW = 10;           // seconds of stillness under which the user is back
constexpr double WORKING_BELOW = 60;        // ... under which the user is still at it
constexpr std::uint64_t WAKE_AFTER = 20;    // seconds from a doze to its wake
constexpr std::uint64_t DOZE_EVERY = 2700;  // the least time between two dozes

constexpr module::Gesture DOZE = module::Gesture::LetGo;
constexpr module::Gesture WAKE = module::Gesture::Roused;

// A clock set back gives 0 rather than wrapping round to a huge span that would end every wait at
// once.
std::uint64_t since(std::uint64_t later, std::uint64_t earlier) {
    return later > earlier ? later - earlier : 0;
}

bool late_hour(int hour) {
    return hour == 23 || (hour >= 0 && hour <= 4);
}

}  // namespace

std::optional<int> local_hour(std::uint64_t unix_secs) {
    if (unix_secs > static_cast<std::uint64_t>(std::numeric_limits<std::time_t>::max()))
        return std::nullopt;
    const std::time_t t = static_cast<std::time_t>(unix_secs);
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr)
        return std::nullopt;
    return local.tm_hour;
}

std::optional<module::Gesture> Watch::read(double idle, std::uint64_t now, bool late,
                                           const HourOf& hour_of) {
    // Between the two limits nothing changes: with away_after at 300, a reading of 120 leaves an
    // away user away and a present one present.
    if (away_after != 0 && idle >= static_cast<double>(away_after) && !away) {
        away = true;
        wake_pending.reset();
    } else if (idle < BACK_BELOW && away) {
        away = false;
    }
    if (wake_pending && !away && idle < BACK_BELOW && since(now, *wake_pending) >= WAKE_AFTER) {
        wake_pending.reset();
        return WAKE;
    }
    if (idle < WORKING_BELOW && !away && late) {
        const auto hour = hour_of(now);
        // After a doze at 23:30 the next can come at 00:15 at the earliest, 2700 seconds later.
        if (hour && late_hour(*hour) && (!last_late || since(now, *last_late) >= DOZE_EVERY)) {
            last_late = now;
            wake_pending = now;
            return DOZE;
        }
    }
    return std::nullopt;
}

}  // namespace quenlo::modules::presence::watch
