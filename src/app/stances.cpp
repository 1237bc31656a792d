/*
 * Keeps the stances in a list that `hold` edits at once, while the combined flags change only in
 * `settle`. Each settle works the flags out afresh from the whole list and compares them with the
 * previous ones, so several holds between two settles yield cues only for their net effect.
 */
#include "app/stances.hpp"

#include <algorithm>

namespace quenlo::app::stances {

using module::Stance;

void Stances::hold(std::string_view id, std::optional<Stance> stance) {
    const auto at = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const auto& entry) { return entry.first == id; });
    if (at != entries_.end()) {
        // Only a dance's argument carries meaning.
        if (stance && at->second.tag == stance->tag &&
            (stance->tag != Stance::Dance || at->second.argument == stance->argument)) {
            return;
        }
        // Erasing and appending moves a changed stance to the end, which decides whose tempo wins
        // in `settle`.
        entries_.erase(at);
    }
    if (stance) {
        entries_.emplace_back(std::string(id), *stance);
    }
}

std::optional<Stance> Stances::held(std::string_view id) const {
    for (const auto& [holder, stance] : entries_) {
        if (holder == id) {
            return stance;
        }
    }
    return std::nullopt;
}

Settled Stances::settle() {
    Flags now;
    for (const auto& [holder, stance] : entries_) {
        switch (stance.tag) {
            case Stance::Doze:
                now.doze = true;
                break;
            case Stance::Quiet:
                now.quiet = true;
                break;
            case Stance::Edge:
                now.quiet = now.hide = true;
                break;
            case Stance::Hidden:
                now.quiet = now.hide = now.vanish = true;
                break;
            case Stance::Timing:
                now.timing = true;
                break;
            case Stance::Dance:
                // The last dance in the list overwrites earlier ones: with 120 then 90 held, the
                // tempo is 90. When the 90 ends, 120 returns through SetTempo, not ForgetTempo.
                now.dance = stance.argument;
                break;
            default:
                break;  // a tag no module sends holds nothing
        }
    }
    using creature::reaction::Id;
    Settled settled;
    // A reference, not a copy: `flags_` must stay untouched until the comparisons are done.
    const Flags& was = flags_;
    // A quiet stance keeps the creature busy; a timing one quiets its reactions.
    if (now.quiet != was.quiet) {
        settled.cues.push_back({now.quiet ? Id::BusyOn : Id::BusyOff, 0});
    }
    if (now.timing != was.timing) {
        settled.cues.push_back({now.timing ? Id::QuietOn : Id::QuietOff, 0});
    }
    if (now.dance && now.dance != was.dance) {
        settled.cues.push_back({Id::SetTempo, *now.dance});
    } else if (!now.dance && was.dance) {
        settled.cues.push_back({Id::ForgetTempo, 0});
    }
    if (now.doze != was.doze) {
        settled.cues.push_back({now.doze ? Id::Yawn : Id::Wake, 0});
        settled.doze = now.doze;
    }
    flags_ = now;
    return settled;
}

}  // namespace quenlo::app::stances
