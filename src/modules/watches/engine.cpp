/*
 * Decides from the modules' readings and the time whether a watch fires. `Watch::set` builds a
 * watch and takes some conditions already met as told. `Watch::step` then asks `sight`, which
 * answers that the readings cannot tell, that the rule has decided by itself, or that a level is
 * met or clear. Levels go through `hold` and the armed flag, so that one firing must be followed
 * by a clear spell before the next. The memo carries what a rule remembers between looks, and its
 * meaning depends on the kind of rule.
 */
#include "modules/watches/engine.hpp"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "base/daytime.hpp"

namespace quenlo::modules::watches::engine {

namespace {

namespace reading = watch::reading;
namespace condition = watch::condition;
using watch::Kind;

constexpr std::uint64_t DAY = 86'400;
// The most meeting ids a meeting watch remembers.
constexpr std::size_t MEETINGS_KEPT = 8;

// From `then` to `now`, 0 when `then` is later.
std::uint64_t since(std::uint64_t now, std::uint64_t then) {
    // An unsigned difference below zero would wrap to a huge number, and waits would look finished
    // as soon as the clock is set back.
    return now > then ? now - then : 0;
}

std::uint64_t plus(std::uint64_t t, std::uint64_t by) {
    return t > std::numeric_limits<std::uint64_t>::max() - by
               ? std::numeric_limits<std::uint64_t>::max()
               : t + by;
}

template <class R>
const R* first(const Seen& seen) {
    for (const watch::Reading& r : seen.readings)
        if (const R* found = std::get_if<R>(&r))
            return found;
    return nullptr;
}

// The first network or call reading that can tell: its state, yes or no.
template <class R>
std::optional<bool> first_known(const Seen& seen) {
    for (const watch::Reading& r : seen.readings) {
        const R* found = std::get_if<R>(&r);
        if (found != nullptr && (found->state == STATE_NO || found->state == STATE_YES))
            return found->state == STATE_YES;
    }
    return std::nullopt;
}

// The latest reply of `tool`'s accounts: none without any reading of the
// tool; some none when its accounts are known (by their quota windows) but
// none has replied.
std::optional<std::optional<std::uint64_t>> latest_reply(const Seen& seen, watch::Tool tool) {
    std::optional<std::optional<std::uint64_t>> out;
    for (const watch::Reading& r : seen.readings) {
        if (const auto* quiet = std::get_if<reading::Quiet>(&r); quiet && quiet->tool == tool) {
            const std::uint64_t last = quiet->last_active;
            // Replies at 100 and 250 give 250 in either order. A quota reading fills `out` only
            // while it is empty, so it cannot wipe out a reply found before it.
            out = (out && *out) ? std::max(**out, last) : last;
        } else if (const auto* quota = std::get_if<reading::Quota>(&r);
                   quota && quota->tool == tool && !out) {
            out.emplace();
        }
    }
    return out;
}

}  // namespace

std::optional<watch::Tool> quota_tool(const Seen& seen) {
    std::optional<watch::Tool> found;
    for (const watch::Reading& r : seen.readings) {
        if (const auto* quota = std::get_if<reading::Quota>(&r)) {
            if (quota->tool == watch::Tool::Claude)
                return quota->tool;
            found = quota->tool;
        }
    }
    return found;
}

namespace {

// A percent of the processor, 0 to 100.
double busy(const reading::Cpu& cpu) {
    return std::min<double>(cpu.percent, 100);
}

// For rules on a whole number that need no waiting: the three zeros are the holding, gap and
// re-arming times, so one look is enough to fire or to arm again.
seen_as::Level level(std::uint64_t n, bool met, bool clear) {
    return seen_as::Level{std::to_string(n), 0, 0, 0, met, clear};
}

bool listed(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Gives a copy, which the rules change and put back. A memo of another kind, such as the empty one
// of a new watch, counts as an empty list.
std::vector<std::string> names_of(const Memo& memo) {
    if (const auto* names = std::get_if<memo::Names>(&memo))
        return names->names;
    return {};
}

// A float percent rounded down to a whole one, at most 255 (NaN gives 0).
std::uint8_t floor_percent(float used) {
    // Rounding down keeps 89.9 from being told as 90. The limit comes before the cast, since
    // converting a value too large for the target type is undefined.
    const double down = std::floor(static_cast<double>(used));
    if (!(down > 0))
        return 0;
    return static_cast<std::uint8_t>(std::min(down, 255.0));
}

// The tool and window of a quota rule.
std::pair<watch::Tool, watch::Window> quota_of(const watch::Condition& c) {
    if (const auto* q = std::get_if<condition::Quota>(&c))
        return {q->tool, q->window};
    const auto& r = std::get<condition::QuotaReset>(c);
    return {r.tool, r.window};
}

// The memo lists the windows already told. Each is judged apart, but a look fires at most once,
// with the fullest of those newly over the level. A window missing from this look stays listed, so
// its return over the level is not told again.
Sight quota(const condition::Quota& c, Memo& memo, const Seen& seen) {
    const auto windows = seen.windows(c.tool, c.window);
    if (windows.empty())
        return seen_as::Off{};
    std::vector<std::string> names = names_of(memo);
    std::optional<float> noted;
    for (const auto& [key, used] : windows) {
        if (listed(names, key)) {
            // Two points of slack keep a window that hovers at the level from firing repeatedly:
            // with 80 percent it is told at 80, stays told at 78 and is forgotten below that.
            if (used < static_cast<float>(c.percent) - 2)
                names.erase(std::find(names.begin(), names.end(), key));
        } else if (used >= static_cast<float>(c.percent)) {
            names.push_back(key);
            noted = noted ? std::max(*noted, used) : used;
        }
    }
    memo = memo::Names{std::move(names)};
    if (!noted)
        return seen_as::Decided{};
    return seen_as::Decided{Fire{std::nullopt, std::to_string(floor_percent(*noted)), false}};
}

// Here the list holds the windows waiting for a reset. One enters at 20 percent and leaves,
// firing, below 5: uses of 35, 12 and 3 fire at the third look, while 3, 12 and 3 do not. Several
// resets in one look give one Fire.
Sight quota_reset(const condition::QuotaReset& c, Memo& memo, const Seen& seen) {
    const auto windows = seen.windows(c.tool, c.window);
    if (windows.empty())
        return seen_as::Off{};
    std::vector<std::string> names = names_of(memo);
    bool fired = false;
    for (const auto& [key, used] : windows) {
        if (listed(names, key)) {
            if (used < 5) {
                names.erase(std::find(names.begin(), names.end(), key));
                fired = true;
            }
        } else if (used >= 20) {
            names.push_back(key);
        }
    }
    memo = memo::Names{std::move(names)};
    return fired ? seen_as::Decided{Fire{}} : seen_as::Decided{};
}

// The memo holds the last reply and whether its silence is still to be told. With 10 minutes
// needed, a reply first seen 2 minutes old is noted as ready and fires at the first look 600 s or
// more after it; one first seen an hour old is noted as not ready and stays untold. A different
// reply time starts over.
Sight agent_quiet(const condition::AgentQuiet& c, Memo& memo, const Seen& seen, std::uint64_t now) {
    const auto latest = latest_reply(seen, c.tool);
    if (!latest)
        return seen_as::Off{};
    if (!*latest)
        return seen_as::Decided{};
    const std::uint64_t last = **latest;
    const std::uint64_t quiet = since(now, last);
    const std::uint64_t needed = std::uint64_t{c.minutes} * 60;
    if (const auto* half = std::get_if<memo::Half>(&memo); half && half->at == last) {
        if (half->ready && quiet >= needed) {
            memo = memo::Half{last, false};
            return seen_as::Decided{Fire{}};
        }
        return seen_as::Decided{};
    }
    // A reply not seen before: told once it has been quiet long enough,
    // unless it was already old when first seen.
    memo = memo::Half{last, quiet < needed};
    return seen_as::Decided{};
}

// A Half stands for an outage: `at` is the first look without network, `ready` says that it has
// lasted. Only looks without network judge the length, so offline at 0 and 8 s, then online at 14
// s, is not told, while offline at 0 and 10 s, then online, is.
Sight network_back(Memo& memo, bool online, std::uint64_t now) {
    auto* half = std::get_if<memo::Half>(&memo);
    if (online) {
        if (half == nullptr)
            return seen_as::Decided{};
        // Copied first, because assigning the memo destroys the Half that `half` points to.
        const bool ready = half->ready;
        memo = memo::None{};
        return ready ? seen_as::Decided{Fire{}} : seen_as::Decided{};
    }
    if (half != nullptr)
        half->ready = since(now, half->at) > 9;
    else
        memo = memo::Half{now, false};
    return seen_as::Decided{};
}

// There is no Half until focus has been seen on; `at` is 0 while it is on and then the time of the
// first look without it. It fires 5 s after that look. Focus coming on again sooner puts `at` back
// to 0, so a short break is not told.
Sight focus_ends(Memo& memo, bool on, std::uint64_t now) {
    if (on) {
        memo = memo::Half{0, true};
        return seen_as::Decided{};
    }
    auto* half = std::get_if<memo::Half>(&memo);
    if (half == nullptr)
        return seen_as::Decided{};
    if (half->at == 0) {
        // An `at` of 0 means that focus is on, so a real time of 0 is stored as 1.
        memo = memo::Half{std::max<std::uint64_t>(now, 1), true};
        return seen_as::Decided{};
    }
    if (since(now, half->at) >= 5) {
        memo = memo::None{};
        return seen_as::Decided{Fire{}};
    }
    return seen_as::Decided{};
}

// Unlike the end of focus this has no wait: the first look without a call after one with a call
// fires. Clearing the memo keeps the following looks quiet.
Sight call_ends(Memo& memo, bool in_call) {
    if (in_call) {
        memo = memo::Half{0, true};
        return seen_as::Decided{};
    }
    if (!std::holds_alternative<memo::Half>(memo))
        return seen_as::Decided{};
    memo = memo::None{};
    return seen_as::Decided{Fire{}};
}

// Fires for one meeting at a look, the soonest not yet listed; others in range stay unlisted and
// get their turn at later looks. A ninth id pushes out the oldest.
Sight meeting_in(const condition::MeetingIn& c, Memo& memo, const Seen& seen, std::uint64_t now) {
    std::vector<std::string> names = names_of(memo);
    for (const Coming& meeting : starting(seen, c.minutes, now)) {
        if (listed(names, meeting.id))
            continue;
        names.push_back(meeting.id);
        if (names.size() > MEETINGS_KEPT)
            names.erase(names.begin());
        memo = memo::Names{std::move(names)};
        return seen_as::Decided{Fire{meeting.start, meeting.title, false}};
    }
    return seen_as::Decided{};
}

// The due time is kept in the memo, so one that passes between two looks still fires at the next.
// `c.minute` counts from local midnight: 9:00 is 540.
Sight clock(const condition::Clock& c, Memo& memo, bool fresh, std::uint64_t now) {
    const auto* kept = std::get_if<memo::Due>(&memo);
    std::uint64_t due = kept ? kept->due : next_due(c.minute, now);
    if (now < due && minute_of_day(due) != c.minute) {
        // The time zone or the clock moved since the due time was worked out.
        const std::uint64_t candidate = next_due(c.minute, now);
        // A local time skipped by the change to summer time cannot be met exactly: the candidate
        // then reads another minute too, and the kept due time stands.
        if (minute_of_day(candidate) == c.minute)
            due = candidate;
    }
    if (now < due) {
        memo = memo::Due{due};
        return seen_as::Decided{};
    }
    // Counted from now and not from the old due time, so several missed days give one Fire. The
    // subtraction below cannot wrap, as `now` has reached `due`; its flag is set only for a fresh
    // watch more than an hour late.
    memo = memo::Due{next_due(c.minute, now)};
    return seen_as::Decided{Fire{due, std::nullopt, fresh && now - due > 3600}};
}

// The local date of `day` at hour and minute, daylight saving left to the
// system; none when that is before 1970 or cannot be worked out.
std::optional<std::uint64_t> at_minute(std::tm day, int hour, int minute) {
    day.tm_hour = hour;
    day.tm_min = minute;
    day.tm_sec = 0;
    day.tm_isdst = -1;
    const time_t made = std::mktime(&day);
    if (made < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(made);
}

}  // namespace

// A module counts as present when it gives a card or a reading. One with neither is left out, and
// `sight` answers Off for the rules that need it.
Seen Seen::of(const module::talk::Survey& survey) {
    Seen seen;
    for (const module::talk::Surveyed& m : survey.modules) {
        seen.readings.insert(seen.readings.end(), m.readings.begin(), m.readings.end());
        if (!m.cards.empty() || !m.readings.empty())
            seen.ids.emplace_back(m.id);
    }
    return seen;
}

bool Seen::has(std::string_view id) const {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The key joins account and window, such as 3/5h or 3/week, so the rules remember two accounts, or
// two windows of one account, apart. A `window` that is neither of the two tested here lets both
// through.
std::vector<std::pair<std::string, float>> Seen::windows(watch::Tool tool,
                                                         watch::Window window) const {
    std::vector<std::pair<std::string, float>> out;
    for (const watch::Reading& r : readings) {
        const auto* q = std::get_if<reading::Quota>(&r);
        if (q == nullptr || q->tool != tool)
            continue;
        const bool week = q->window == watch::Window::Week;
        if ((window == watch::Window::FiveHours && week) ||
            (window == watch::Window::Week && !week))
            continue;
        out.emplace_back(std::to_string(q->account) + (week ? "/week" : "/5h"), q->used);
    }
    return out;
}

// With 10 minutes and `now` at 1000, starts from 1001 to 1600 count; one at 1000 has already
// begun. `meeting_in` relies on the order, soonest first, and the id and title settle equal starts
// whatever the order of the readings.
std::vector<Coming> starting(const Seen& seen, std::uint64_t minutes, std::uint64_t now) {
    std::vector<Coming> out;
    for (const watch::Reading& r : seen.readings) {
        const auto* m = std::get_if<reading::Meeting>(&r);
        if (m != nullptr && now < m->starts_at && m->starts_at - now <= minutes * 60)
            out.push_back(Coming{m->id, m->title, m->starts_at});
    }
    std::sort(out.begin(), out.end(), [](const Coming& a, const Coming& b) {
        return std::tie(a.start, a.id, a.title) < std::tie(b.start, b.id, b.title);
    });
    return out;
}

// Says whether the condition has held for `needed` seconds, bridging breaks shorter than `gap`.
// The memo is Since while it holds and Held during a break. With 120 needed and a gap of 20, true
// at 0, false at 60 and true at 70 still counts from 0 and is enough at 120; true again only at 80
// starts over from 80. A look at which the condition is false gives false.
bool hold(Memo& memo, bool condition, std::uint64_t now, std::uint64_t needed, std::uint64_t gap) {
    if (condition) {
        if (const auto* held = std::get_if<memo::Since>(&memo))
            return since(now, held->since) >= needed;
        if (const auto* held = std::get_if<memo::Held>(&memo)) {
            // Back in time: the holding goes on. A gap that outlasted its
            // allowance between two looks starts it over.
            if (since(now, held->gap) < gap) {
                // Copied before the assignment, which destroys the Held that `held` points to.
                const std::uint64_t start = held->since;
                memo = memo::Since{start};
                return since(now, start) >= needed;
            }
        }
        memo = memo::Since{now};
        return needed == 0;
    }
    if (const auto* held = std::get_if<memo::Since>(&memo)) {
        if (gap > 0)
            memo = memo::Held{held->since, now};
        else
            memo = memo::None{};
    } else if (const auto* held = std::get_if<memo::Held>(&memo)) {
        if (since(now, held->gap) >= gap)
            memo = memo::None{};
    } else {
        memo = memo::None{};
    }
    return false;
}

// Off leaves the memo as it was, so a source that drops out for a while loses nothing. Kinds that
// answer with a Level do not touch the memo either, because `step` lets `hold` use it for them;
// the others keep their own memory in it and answer Decided. A clock rule needs no module and
// skips the first test.
Sight sight(const watch::Rule& rule, Memo& memo, bool fresh, const Seen& seen, std::uint64_t now) {
    const Kind kind = watch::kind_of(rule.condition);
    if (kind != Kind::Clock && !seen.has(watch::needs(kind)))
        return seen_as::Off{};
    switch (kind) {
        case Kind::BatteryLow: {
            const auto* b = first<reading::Battery>(seen);
            if (b == nullptr)
                return seen_as::Off{};
            const unsigned l = std::get<condition::BatteryLow>(rule.condition).percent;
            // On external power the battery is never low and the watch may arm again. Otherwise a
            // level of 20 is met at 20 and clear only from 23, so a wavering reading fires once.
            if (b->external)
                return level(b->percent, false, true);
            return level(b->percent, b->percent <= l, std::min(l + 3, 255u) <= b->percent);
        }
        case Kind::BatteryCharged: {
            const auto* b = first<reading::Battery>(seen);
            if (b == nullptr)
                return seen_as::Off{};
            const unsigned l = std::get<condition::BatteryCharged>(rule.condition).percent;
            if (!b->external)
                return level(b->percent, false, true);
            // A level of 80 is met from 80 and clear at 77 or less, or once external power is
            // gone. At a level of 100 the `charged` flag is enough, so a battery that calls itself
            // charged at 98 percent counts.
            return level(b->percent, b->percent >= l || (l >= 100 && b->charged),
                         std::min(b->percent + 3u, 255u) <= l);
        }
        case Kind::DiskFree: {
            const auto* d = first<reading::Disk>(seen);
            if (d == nullptr)
                return seen_as::Off{};
            constexpr std::uint64_t GB = 1'000'000'000;
            const std::uint64_t gb = std::get<condition::DiskFree>(rule.condition).gb;
            // The slack is a tenth of the level, but at least 1 GB: a level of 50 is met under 50
            // and clear over 55, a level of 5 under 5 and over 6.
            const std::uint64_t margin = std::max<std::uint64_t>(gb / 10, 1);
            return level(d->free / GB, d->free<gb * GB, d->free>(gb + margin) * GB);
        }
        case Kind::CpuBusy: {
            const auto* cpu = first<reading::Cpu>(seen);
            if (cpu == nullptr)
                return seen_as::Off{};
            const auto& c = std::get<condition::CpuBusy>(rule.condition);
            const double p = busy(*cpu);
            // A level of 90 is met from 90 and clear under 80; in between neither side holds, so a
            // watch that has fired stays disarmed there.
            const double l = c.percent;
            return seen_as::Level{std::to_string(static_cast<unsigned>(std::lround(p))),
                                  std::uint64_t{c.minutes} * 60,
                                  20,
                                  60,
                                  p >= l,
                                  p < l - 10};
        }
        case Kind::ComputerHot: {
            const auto* heat = first<reading::Hot>(seen);
            if (heat == nullptr)
                return seen_as::Off{};
            return seen_as::Level{std::nullopt, 30, 0, 120, heat->hot, !heat->hot};
        }
        case Kind::NetworkLost: {
            const auto online = first_known<reading::Network>(seen);
            if (!online)
                return seen_as::Off{};
            return seen_as::Level{std::nullopt, 10, 0, 0, !*online, *online};
        }
        case Kind::Quota:
            return quota(std::get<condition::Quota>(rule.condition), memo, seen);
        case Kind::QuotaReset:
            return quota_reset(std::get<condition::QuotaReset>(rule.condition), memo, seen);
        case Kind::AgentQuiet:
            return agent_quiet(std::get<condition::AgentQuiet>(rule.condition), memo, seen, now);
        case Kind::NetworkBack: {
            const auto online = first_known<reading::Network>(seen);
            if (!online)
                return seen_as::Off{};
            return network_back(memo, *online, now);
        }
        case Kind::MeetingIn:
            return meeting_in(std::get<condition::MeetingIn>(rule.condition), memo, seen, now);
        case Kind::FocusEnds: {
            const auto* focus = first<reading::Focus>(seen);
            if (focus == nullptr)
                return seen_as::Off{};
            return focus_ends(memo, focus->on, now);
        }
        case Kind::CallEnds: {
            const auto in_call = first_known<reading::Call>(seen);
            if (!in_call)
                return seen_as::Off{};
            return call_ends(memo, *in_call);
        }
        case Kind::Clock:
            return clock(std::get<condition::Clock>(rule.condition), memo, fresh, now);
    }
    return seen_as::Off{};
}

std::optional<std::uint16_t> minute_of_day(std::uint64_t unix_secs) {
    const auto local = daytime::local_time(unix_secs);
    if (!local)
        return std::nullopt;
    return static_cast<std::uint16_t>(local->tm_hour * 60 + local->tm_min);
}

std::optional<std::uint64_t> noon_of(std::uint64_t unix_secs) {
    const auto local = daytime::local_time(unix_secs);
    if (!local)
        return std::nullopt;
    return at_minute(*local, 12, 0);
}

// Tries today, then tomorrow, for a time strictly after `now`. At 8:00 a rule for 9:00 gives
// today; at 9:00 sharp it gives tomorrow, so a watch that has just fired is not due again at once.
// When the local date cannot be worked out, the answer is 24 hours from now.
std::uint64_t next_due(std::uint16_t minute, std::uint64_t now) {
    const std::uint64_t fallback = plus(now, DAY);
    const auto today = daytime::local_time(now);
    if (!today)
        return fallback;
    const int hour = (minute / 60) % 24;
    const int min = minute % 60;
    if (const auto t = at_minute(*today, hour, min); t && *t > now)
        return *t;
    // Noon, a day later, lands on the next date even across a change of
    // daylight saving time.
    const auto noon = noon_of(now);
    if (!noon)
        return fallback;
    // After a change of one hour, noon plus 24 hours reads 11:00 or 13:00, still on the next date;
    // from a time near midnight the same step could skip or repeat a date.
    const auto tomorrow = daytime::local_time(plus(*noon, DAY));
    if (!tomorrow)
        return fallback;
    if (const auto t = at_minute(*tomorrow, hour, min); t && *t > now)
        return *t;
    return fallback;
}

// Works from the readings alone, without the memo, so calling it changes nothing for the watch.
// Nothing means that no reading can tell; NoneYet means that there is nothing to show so far, as
// with an agent that has not replied or no coming meeting. A clock rule gives NoneYet.
Now now_of(const watch::Rule& rule, const Seen& seen, std::uint64_t now) {
    const Kind kind = watch::kind_of(rule.condition);
    if (kind == Kind::Clock)
        return now_is::NoneYet{};
    if (!seen.has(watch::needs(kind)))
        return now_is::Nothing{};
    switch (kind) {
        case Kind::Quota:
        case Kind::QuotaReset: {
            const auto [tool, window] = quota_of(rule.condition);
            std::optional<float> fullest;
            for (const auto& [key, used] : seen.windows(tool, window))
                fullest = fullest ? std::max(*fullest, used) : used;
            if (!fullest)
                return now_is::Nothing{};
            return now_is::Percent{floor_percent(*fullest)};
        }
        case Kind::AgentQuiet: {
            const auto latest =
                latest_reply(seen, std::get<condition::AgentQuiet>(rule.condition).tool);
            if (!latest)
                return now_is::Nothing{};
            if (!*latest)
                return now_is::NoneYet{};
            return now_is::Quiet{since(now, **latest)};
        }
        case Kind::BatteryLow:
        case Kind::BatteryCharged: {
            const auto* b = first<reading::Battery>(seen);
            if (b == nullptr)
                return now_is::Nothing{};
            return now_is::Percent{b->percent};
        }
        case Kind::DiskFree: {
            const auto* d = first<reading::Disk>(seen);
            if (d == nullptr)
                return now_is::Nothing{};
            return now_is::Gb{d->free / 1'000'000'000};
        }
        case Kind::CpuBusy: {
            const auto* cpu = first<reading::Cpu>(seen);
            if (cpu == nullptr)
                return now_is::Nothing{};
            return now_is::Percent{static_cast<std::uint8_t>(std::lround(busy(*cpu)))};
        }
        case Kind::ComputerHot: {
            const auto* heat = first<reading::Hot>(seen);
            if (heat == nullptr)
                return now_is::Nothing{};
            return now_is::State{heat->hot};
        }
        case Kind::NetworkLost:
        case Kind::NetworkBack: {
            const auto online = first_known<reading::Network>(seen);
            if (!online)
                return now_is::Nothing{};
            return now_is::State{*online};
        }
        case Kind::MeetingIn: {
            const reading::Meeting* next = nullptr;
            for (const watch::Reading& r : seen.readings) {
                const auto* m = std::get_if<reading::Meeting>(&r);
                if (m != nullptr && m->starts_at > now &&
                    (next == nullptr || m->starts_at < next->starts_at))
                    next = m;
            }
            if (next == nullptr)
                return now_is::NoneYet{};
            return now_is::Meeting{next->title, next->starts_at};
        }
        case Kind::FocusEnds: {
            const auto* focus = first<reading::Focus>(seen);
            if (focus == nullptr)
                return now_is::Nothing{};
            return now_is::State{focus->on};
        }
        case Kind::CallEnds: {
            const auto in_call = first_known<reading::Call>(seen);
            if (!in_call)
                return now_is::Nothing{};
            return now_is::State{*in_call};
        }
        case Kind::Clock:
            break;
    }
    return now_is::NoneYet{};
}

// Off returns before anything changes, `fresh` included, so the first look that can tell is the
// one treated as fresh. A Level fires when armed and held long enough, then stays disarmed until
// its clear side has lasted `rearm_for` without a break.
std::optional<Fire> Watch::step(const Seen& seen, std::uint64_t now) {
    const Sight seeing = sight(rule, memo, fresh, seen, now);
    if (std::holds_alternative<seen_as::Off>(seeing))
        return std::nullopt;
    fresh = false;
    if (const auto* decided = std::get_if<seen_as::Decided>(&seeing))
        return decided->fire;
    const auto& l = std::get<seen_as::Level>(seeing);
    if (armed) {
        if (hold(memo, l.met, now, l.hold_for, l.gap)) {
            armed = false;
            // The same memo now times the clear side; a Since left over from the met side would
            // lend it seconds that were not clear.
            memo = memo::None{};
            return Fire{std::nullopt, l.value, false};
        }
    } else if (hold(memo, l.clear, now, l.rearm_for, 0)) {
        armed = true;
        memo = memo::None{};
    }
    return std::nullopt;
}

// The returned flag says that the condition is already met, and the cases below note that state as
// told. Rules that judge by a change, such as the end of a call, start with an empty memo and
// learn the state from their first `step`.
std::pair<Watch, bool> Watch::set(std::uint32_t id, watch::Rule rule, const Seen& seen,
                                  std::uint64_t now) {
    Watch w{id, std::move(rule), now, true, memo::None{}, false};
    bool already = false;
    switch (watch::kind_of(w.rule.condition)) {
        case Kind::Quota: {
            // The windows over the level now are taken as told.
            const Sight seeing = sight(w.rule, w.memo, false, seen, now);
            const auto* decided = std::get_if<seen_as::Decided>(&seeing);
            already = decided != nullptr && decided->fire.has_value();
            break;
        }
        case Kind::MeetingIn: {
            // Up to eight of the meetings in range now are listed as told, so that `meeting_in`
            // passes over them.
            std::vector<std::string> ids;
            for (const Coming& m :
                 starting(seen, std::get<condition::MeetingIn>(w.rule.condition).minutes, now))
                ids.push_back(m.id);
            already = !ids.empty();
            if (ids.size() > MEETINGS_KEPT)
                ids.erase(ids.begin(), ids.end() - MEETINGS_KEPT);
            w.memo = memo::Names{std::move(ids)};
            break;
        }
        case Kind::Clock:
            w.memo = memo::Due{next_due(std::get<condition::Clock>(w.rule.condition).minute, now)};
            break;
        default: {
            // The scratch memo keeps this trial look from leaving a trace in the new watch. A
            // level without a holding time that is met now starts disarmed: a low battery rule for
            // 20 percent, set at 15, stays quiet until the battery has cleared and fallen again.
            // One with a holding time is left alone, and its time starts at the first `step`.
            Memo scratch = memo::None{};
            const Sight seeing = sight(w.rule, scratch, false, seen, now);
            const auto* l = std::get_if<seen_as::Level>(&seeing);
            if (l != nullptr && l->hold_for == 0 && l->met) {
                already = true;
                w.armed = false;
            }
            break;
        }
    }
    return {std::move(w), already};
}

}  // namespace quenlo::modules::watches::engine
