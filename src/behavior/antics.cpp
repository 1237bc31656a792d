/*
 * Chooses the next idle flourish by a weighted draw over a fixed table. pick first waits out the
 * pause for the current liveliness, then gathers the antics that the situation and their own
 * cool-downs permit, draws one and sets its timers back to zero. The timers belong to the caller,
 * and nothing here moves them forward.
 */
#include "behavior/antics.hpp"

#include <cmath>

namespace quenlo::behavior::antics {

namespace {

using creature::scene::Antic;

// By antic 0..9: frames at 30 per second, cool-down (s), weight.
constexpr std::array<AnticInfo, 10> table{{
    {75, 240, 1.0},
    {60, 150, 1.4},
    {66, 600, 0.45},
    {84, 200, 1.0},
    {36, 90, 1.2},
    {120, 300, 0.8},
    {78, 600, 0.45},
    {90, 300, 0.7},
    {54, 150, 1.0},
    {72, 240, 3.0},
}};

bool allowed(Antic antic, bool lively, bool near, bool clock_check) {
    switch (antic) {
        case Antic::Stretch:
        case Antic::Hum:
            return true;
        case Antic::Wave:
            return lively && near;
        case Antic::SlowBlink:
            return near;
        case Antic::CheckTime:
            return clock_check;
        // The antics not named above need liveliness alone.
        default:
            return lively;
    }
}

}  // namespace

AnticInfo info(Antic antic) {
    const auto i = std::size_t(antic);
    if (i < table.size())
        return table[i];
    // The zero weight is no part of the draw, which covers only antics 0..9.
    return {40, 0, 0};
}

double frames_of(Antic antic) {
    return info(antic).frames;
}

std::optional<Antic> Antics::pick(Timers& timers, Liveliness liveliness, bool near,
                                  bool clock_check, SplitMix64& rng) {
    if (timers.since_antic < antic_after[level(liveliness)])
        return std::nullopt;
    const bool lively = liveliness != Liveliness::Calm;
    std::array<std::uint8_t, 10> candidates{};
    std::size_t count = 0;
    double sum = 0.0;
    for (std::uint8_t i = 0; i < 10; ++i) {
        const auto antic = Antic(i);
        if (!allowed(antic, lively, near, clock_check))
            continue;
        // The last antic is barred even when its cool-down is over, so pick does not give the same
        // one twice running.
        if (timers.since_each[i] < table[i].cooldown || timers.last_antic == antic)
            continue;
        candidates[count++] = i;
        if (table[i].weight > 0.0)
            sum += table[i].weight;
    }
    // Returns with the timers untouched, so the next call may try again.
    if (count == 0 || !std::isfinite(sum) || !(sum > 0.0))
        return std::nullopt;
    // Walks the weights until one exceeds what is left of r. With weights 1.0, 1.4 and 1.2 the sum
    // is 3.6; a draw of 0.5 gives 1.8, the first leaves 0.8, and 1.4 exceeds that, so the second
    // is picked.
    double r = rng.draw() * sum;
    std::optional<std::uint8_t> picked;
    for (std::size_t k = 0; k < count; ++k) {
        const double weight = table[candidates[k]].weight;
        if (!(weight > 0.0))
            continue;
        // Noted before the test, so the last candidate stands if rounding leaves r too large for
        // all.
        picked = candidates[k];
        if (weight > r)
            break;
        r -= weight;
    }
    if (!picked)
        return std::nullopt;
    timers.since_antic = 0.0;
    timers.since_each[*picked] = 0.0;
    timers.last_antic = Antic(*picked);
    return timers.last_antic;
}

}  // namespace quenlo::behavior::antics
