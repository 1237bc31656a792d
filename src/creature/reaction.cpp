/*
 * Decides which short reaction plays, from a table of timings and a queue moved on by a clock.
 * push() applies controls at once and filters requests by mute, repetition, cool-down and the
 * Nudge limit; update() drops stale requests, finishes the current reaction and may start the best
 * waiting one. Starts are recorded only in update(), and push() reads those records to refuse
 * later requests. An interrupted reaction is not queued again.
 */
#include "creature/reaction.hpp"

#include <algorithm>
#include <array>

namespace quenlo::creature::reaction {

namespace {

constexpr std::optional<double> until_ended = std::nullopt;

// Indexed by id; the controls have no row.
constexpr std::array<std::optional<Timing>, count> timings{{
    Timing{1.0, 1.0, 5, 3, true},                     // Think
    Timing{1.8, 1.8, 2, 7, false},                    // Proud
    Timing{until_ended, 1.5, 2, 8, false},            // Sad
    Timing{1.0, 1.0, 8, 6, false},                    // Nudge
    Timing{0.8, 0.8, 3, 5, true},                     // Surprise
    Timing{2.0, 2.0, 60, 1, true},                    // Yawn
    Timing{1.5, 1.5, 5, 4, true},                     // Wake
    std::nullopt,                                     // SetTempo
    std::nullopt,                                     // BusyOn
    std::nullopt,                                     // QuietOn
    std::nullopt,                                     // Reset
    std::nullopt,                                     // ForgetTempo
    std::nullopt,                                     // BusyOff
    std::nullopt,                                     // QuietOff
    Timing{1.2, 1.2, 2, 4, true},                     // Delight
    Timing{1.5, 1.5, 10, 2, true},                    // LookAround
    Timing{1.0, 1.0, 8, 6, false},                    // Glance
    Timing{1.2, 1.2, 5, 2, true},                     // Remark
    Timing{until_ended, std::nullopt, 0.3, 3, true},  // Curious
    Timing{1.2, 1.2, 0.3, 5, true},                   // Swat
    Timing{1.5, 1.5, 0.3, 5, true},                   // Catch
    Timing{1.5, 1.5, 1, 4, true},                     // Groom
}};

// Requests wait at most this long.
constexpr double max_wait = 4.0;
// Nudge starts at most three times in this span.
constexpr double streak_span = 60.0;

// Must name the same ids as the rows with until_ended as duration: update() ends a reaction
// without a duration at once unless it is listed here.
bool plays_until_ended(Id id) {
    return id == Id::Sad || id == Id::Curious;
}

}  // namespace

std::optional<Timing> timing(Id id) {
    // Id::None is 0xFFFF, so it falls out here too instead of indexing past the table.
    if (number(id) >= count)
        return std::nullopt;
    return timings[number(id)];
}

bool ReactionQueue::push(Id id, std::uint16_t arg) {
    switch (id) {
        case Id::SetTempo:
            tempo = arg;
            return true;
        case Id::BusyOn:
            busy = true;
            return true;
        case Id::QuietOn:
            quiet = true;
            return true;
        case Id::Reset:
            tempo.reset();
            quiet = busy = false;
            streak_count = 0;
            streak_start = 0.0;
            // A timed reaction plays on through a reset, and waiting requests and cool-downs also
            // stay.
            if (plays_until_ended(current))
                current = Id::None;
            return true;
        case Id::ForgetTempo:
            tempo.reset();
            return true;
        case Id::BusyOff:
            busy = false;
            return true;
        case Id::QuietOff:
            quiet = false;
            return true;
        default:
            break;
    }
    const auto row = timing(id);
    if (!row)
        return false;  // unknown ids are refused, never looked up
    // Muting is checked only on entry, so a request queued before the switch was set can still
    // start.
    if ((quiet || busy) && row->muted)
        return false;
    // A repeated request keeps its place but gets the new argument and a fresh wait, without
    // passing the checks below again.
    for (auto& entry : queued) {
        if (entry.id == id) {
            entry.arg = arg;
            entry.at = clock;
            return true;
        }
    }
    if (id == current) {
        if (!row->refusal)
            return false;
        if (clock - started < *row->refusal)
            return false;
    }
    // The cool-down runs from the last start, not the end: Proud plays 1.8 s with a cool-down of
    // 2, so it is accepted again 0.2 s after finishing.
    for (const auto& [past, at] : history) {
        if (past == id && clock - at < row->cooldown)
            return false;
    }
    // The span runs from the streak's first start. After starts at 0, 8 and 16 s, Nudge is refused
    // until 60 s.
    if (id == Id::Nudge && streak_count >= 3 && clock - streak_start < streak_span)
        return false;
    queued.push_back(Reaction{id, arg, clock});
    return true;
}

void ReactionQueue::update(double dt) {
    clock += std::max(dt, 0.0);
    std::erase_if(queued, [&](const Reaction& r) { return clock - r.at > max_wait; });
    // Finishing comes before choosing, so a successor can start in the same update.
    if (current != Id::None && !plays_until_ended(current)) {
        const auto row = timing(current);
        if (!row || !row->duration || clock - started >= *row->duration)
            current = Id::None;
    }
    if (queued.empty())
        return;
    auto best = queued.begin();
    for (auto it = queued.begin(); it != queued.end(); ++it) {
        // The strict comparison leaves ties to the earlier entry. The dereference relies on push()
        // admitting only ids that have a row.
        if (timing(it->id)->priority > timing(best->id)->priority)
            best = it;
    }
    const std::uint8_t priority = timing(best->id)->priority;
    bool start = false;
    if (current == Id::None) {
        start = true;
    } else {
        const std::uint8_t playing = timing(current)->priority;
        if (current == Id::Sad) {
            // Sad's 8 is the table's highest priority, so with these rows it gives way only
            // through the 1.5 s limit.
            start = priority > playing || clock - started >= 1.5;
        } else if (current == Id::Curious) {
            // Curious yields to whatever is waiting, even at a lower priority.
            start = true;
        } else {
            start = priority > playing;
        }
    }
    if (!start)
        return;
    // Copied first, because erasing invalidates best.
    const Reaction chosen = *best;
    queued.erase(best);
    current = chosen.id;
    current_arg = chosen.arg;
    started = clock;
    // One entry per id keeps the history from growing with each start.
    auto known = std::find_if(history.begin(), history.end(),
                              [&](const auto& entry) { return entry.first == chosen.id; });
    if (known == history.end()) {
        history.emplace_back(chosen.id, clock);
    } else {
        known->second = clock;
    }
    if (chosen.id == Id::Nudge) {
        if (streak_count > 0 && clock - streak_start < streak_span) {
            ++streak_count;
        } else {
            streak_count = 1;
            streak_start = clock;
        }
    }
}

void ReactionQueue::end(Id id) {
    // The history stays, so an ended reaction still has to sit out its cool-down.
    std::erase_if(queued, [&](const Reaction& r) { return r.id == id; });
    if (current == id)
        current = Id::None;
}

}  // namespace quenlo::creature::reaction
