/*
 * Works out a run's end once, at `start`, and derives the time left from it on each call, so
 * nothing has to tick in between. `adjust` moves that end and the total by the same amount, which
 * keeps the time already spent unchanged. The free functions round for display and step the next
 * run's length.
 */
#include "modules/timer/clock.hpp"

#include <algorithm>

namespace quenlo::modules::timer::clock {

Length Clock::left(Moment now) const {
    const auto* run = std::get_if<state::Running>(&state);
    return run ? run->ends.saturating_duration_since(now) : Length{0};
}

void Clock::start(Moment now, std::uint32_t minutes) {
    const Length length = std::chrono::minutes(minutes);
    state = state::Running{now.plus(length), length};
}

bool Clock::adjust(Moment now, std::int64_t shift, Length lowest, Length highest) {
    auto* run = std::get_if<state::Running>(&state);
    if (run == nullptr)
        return false;
    const Length left = run->ends.saturating_duration_since(now);
    const Length by = std::chrono::seconds(shift < 0 ? -shift : shift);
    Length target{0};
    // With 118 min left, five more stop at 120 and `total` grows by 2; with 3 min left, five less
    // stop at 1. The outer `max` and `min` keep a run already past a bound where it is.
    if (shift >= 0) {
        target = std::max(left, std::min(left + by, highest));
    } else {
        const Length candidate = left > by ? left - by : Length{0};
        target = std::min(left, std::max(candidate, lowest));
    }
    if (target == left)
        return false;
    if (target > left)
        run->total += target - left;
    else
        run->total = std::max(Length{0}, run->total - (left - target));
    run->ends = now.plus(target);
    return true;
}

std::uint64_t shown_secs(Length left) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
    if (ms <= 0)
        return 0;
    const auto whole = static_cast<std::uint64_t>(ms);
    return whole / 1000 + (whole % 1000 != 0 ? 1 : 0);
}

std::uint32_t more_minutes(std::uint32_t minutes) {
    return minutes >= LONGEST ? LONGEST : std::min(minutes + SHORTEST, LONGEST);
}

std::uint32_t less_minutes(std::uint32_t minutes) {
    const std::uint32_t less = minutes < SHORTEST ? 0 : minutes - SHORTEST;
    // 11 gives 6, while 10 and 7 both give 5.
    return std::min(less < 6 ? SHORTEST : less, LONGEST);
}

}  // namespace quenlo::modules::timer::clock
