/*
 * Each function takes a rule by value, changes at most one field of its condition and hands the
 * copy back, so no state is kept between calls. A rule begins in `starting`; the other three then
 * move it, reaching the condition through the variant, so a kind without the field in question
 * passes through unchanged. Percentages move through `by_fives`, gigabytes and meeting minutes
 * through the ladders, and clock minutes wrap round the day.
 */
#include "modules/watches/form.hpp"

#include <algorithm>

namespace quenlo::modules::watches::form {

namespace {

namespace watch = module::watch;
namespace condition = watch::condition;

// The rungs must rise strictly, as `along` takes the first match from one end. The same holds for
// the meeting ladder, whose top rung must also fit the 8-bit minutes it is cast to.
constexpr std::array<std::uint16_t, 9> DISK_LADDER{1, 2, 5, 10, 20, 50, 100, 200, 500};
constexpr std::array<std::uint16_t, 7> MEETING_LADDER{1, 2, 5, 10, 15, 30, 60};
constexpr unsigned DAY_MINUTES = 1440;

// Five by five within [low, high].
unsigned by_fives(unsigned value, bool up, unsigned low, unsigned high) {
    // Going up lands on the next multiple of five even from one: 62 and 60 both divide to 12, so
    // both give 65.
    unsigned next = 0;
    if (up) {
        next = (value / 5 + 1) * 5;
    } else {
        // Going down, an uneven value first drops to the multiple below it: 62 loses 2 and gives
        // 60, while 60 loses 5 and gives 55.
        const unsigned down = value % 5 == 0 ? 5 : value % 5;
        // The values are unsigned, so a plain 0 - 5 would wrap to a huge number and be clamped to
        // `high`; stopping at 0 lets the clamp bring it to `low`.
        next = value > down ? value - down : 0;
    }
    return std::clamp(next, low, high);
}

// The next rung above or below the value; past the top it stays (up) or
// comes down to the top; at or below the bottom it stays.
template <std::size_t N>
unsigned along(const std::array<std::uint16_t, N>& ladder, unsigned value, bool up) {
    // With the disk ladder, 3 goes up to 5 and down to 2. A stored 600 lies past the top: up
    // leaves it, down gives 500.
    if (up) {
        for (unsigned rung : ladder)
            if (rung > value)
                return rung;
        return value;
    }
    for (auto rung = ladder.rbegin(); rung != ladder.rend(); ++rung)
        if (*rung < value)
            return *rung;
    return value;
}

// Copies the chosen option into `out`; for a choice past the end it returns false and leaves `out`
// as it was, which `chosen` relies on when it ignores the result.
template <std::size_t N>
bool pick(const std::array<std::uint8_t, N>& options, unsigned choice, std::uint8_t& out) {
    if (choice >= N)
        return false;
    out = options[choice];
    return true;
}

}  // namespace

watch::Rule starting(watch::Kind kind, std::uint16_t minute_now,
                     std::optional<watch::Tool> quota_tool) {
    // Used by the two quota kinds only; an agent_quiet rule starts with Claude Code whatever the
    // readings hold.
    const watch::Tool tool = quota_tool.value_or(watch::Tool::Claude);
    switch (kind) {
        case watch::Kind::Quota:
            return {condition::Quota{tool, watch::Window::Any, 90}, false};
        case watch::Kind::QuotaReset:
            return {condition::QuotaReset{tool, watch::Window::Any}, false};
        case watch::Kind::AgentQuiet:
            return {condition::AgentQuiet{watch::Tool::Claude, 2}, false};
        case watch::Kind::BatteryLow:
            return {condition::BatteryLow{20}, false};
        case watch::Kind::BatteryCharged:
            return {condition::BatteryCharged{80}, false};
        case watch::Kind::DiskFree:
            return {condition::DiskFree{10}, false};
        case watch::Kind::CpuBusy:
            return {condition::CpuBusy{80, 5}, false};
        case watch::Kind::ComputerHot:
            return {condition::ComputerHot{}, false};
        case watch::Kind::NetworkLost:
            return {condition::NetworkLost{}, false};
        case watch::Kind::NetworkBack:
            return {condition::NetworkBack{}, false};
        case watch::Kind::MeetingIn:
            return {condition::MeetingIn{5}, false};
        case watch::Kind::FocusEnds:
            return {condition::FocusEnds{}, false};
        case watch::Kind::CallEnds:
            return {condition::CallEnds{}, false};
        case watch::Kind::Clock:
            break;
    }
    // A time already on the hour still moves on: 600 (10:00) gives hour 11. Late in the day it
    // wraps: 1430 is in hour 23, and 24 % 24 gives midnight, minute 0.
    const unsigned hour = (minute_now % DAY_MINUTES / 60 + 1) % 24;
    return {condition::Clock{"", static_cast<std::uint16_t>(hour * 60)}, false};
}

watch::Rule hour_moved(watch::Rule rule, bool later) {
    if (auto* clock = std::get_if<condition::Clock>(&rule.condition)) {
        const unsigned minute = clock->minute % DAY_MINUTES;
        // Going back adds 1380 instead of subtracting 60, so the sum cannot fall below zero: 30
        // (00:30) becomes 1410 (23:30).
        clock->minute =
            static_cast<std::uint16_t>((minute + (later ? 60 : DAY_MINUTES - 60)) % DAY_MINUTES);
    }
    return rule;
}

watch::Rule chosen(watch::Rule rule, unsigned slot, unsigned choice) {
    std::visit(
        [&](auto& c) {
            using C = std::decay_t<decltype(c)>;
            // Tested by field, not by kind, so a condition that has a `tool` answers to slot 0
            // without being listed here; `window` below works the same way.
            if constexpr (requires { c.tool; }) {
                if (slot == 0 && choice < 2)
                    c.tool = choice == 0 ? watch::Tool::Claude : watch::Tool::Codex;
            }
            if constexpr (requires { c.window; }) {
                // The order of this array is the meaning of the choice number, so it must match
                // the order in which the choices are shown.
                constexpr watch::Window windows[] = {watch::Window::Any, watch::Window::FiveHours,
                                                     watch::Window::Week};
                if (slot == 1 && choice < 3)
                    c.window = windows[choice];
            }
            if constexpr (std::is_same_v<C, condition::AgentQuiet>) {
                if (slot == 2)
                    pick(QUIET_MINUTES, choice, c.minutes);
            } else if constexpr (std::is_same_v<C, condition::CpuBusy>) {
                if (slot == 2)
                    pick(BUSY_MINUTES, choice, c.minutes);
            }
        },
        rule.condition);
    return rule;
}

watch::Rule stepped(watch::Rule rule, bool up) {
    std::visit(
        [&](auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, condition::Quota>) {
                // Five by five up to 90, then one by one.
                const unsigned v = c.percent;
                unsigned next = 0;
                // From 87 up gives 90, then 91, 92 and so on; from 92 down gives 91, then 90, then
                // 85. The bounds differ in the two tests because 90 itself steps by one going up
                // but by five going down.
                if (up)
                    next = v < 90 ? (v / 5 + 1) * 5 : v + 1;
                else
                    next = v <= 90 ? by_fives(v, false, 0, 100) : v - 1;
                // This holds the real range: 100 up gives 101 and comes back to 100, and 50 down
                // gives 45 and comes back to 50.
                c.percent = static_cast<std::uint8_t>(std::clamp(next, 50u, 100u));
            } else if constexpr (std::is_same_v<C, condition::BatteryLow>) {
                c.percent = static_cast<std::uint8_t>(by_fives(c.percent, up, 5, 95));
            } else if constexpr (std::is_same_v<C, condition::BatteryCharged>) {
                c.percent = static_cast<std::uint8_t>(by_fives(c.percent, up, 50, 100));
            } else if constexpr (std::is_same_v<C, condition::CpuBusy>) {
                c.percent = static_cast<std::uint8_t>(by_fives(c.percent, up, 50, 95));
            } else if constexpr (std::is_same_v<C, condition::DiskFree>) {
                c.gb = static_cast<std::uint16_t>(along(DISK_LADDER, c.gb, up));
            } else if constexpr (std::is_same_v<C, condition::MeetingIn>) {
                c.minutes = static_cast<std::uint8_t>(along(MEETING_LADDER, c.minutes, up));
            } else if constexpr (std::is_same_v<C, condition::Clock>) {
                // Reduced first so that the sums stay within one day. Up from 1437 gives 1440,
                // which wraps to 0; down from 1437 gives 1435, and down from 0 also gives 1435.
                const unsigned m = c.minute % DAY_MINUTES;
                unsigned next = 0;
                if (up)
                    next = (m / 5 + 1) * 5 % DAY_MINUTES;
                else
                    next = m % 5 != 0 ? m - m % 5 : (m + DAY_MINUTES - 5) % DAY_MINUTES;
                c.minute = static_cast<std::uint16_t>(next);
            }
        },
        rule.condition);
    return rule;
}

}  // namespace quenlo::modules::watches::form
