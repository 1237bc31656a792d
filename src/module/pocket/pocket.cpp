/*
 * Builds whole pockets, repairs them and compares them, leaving the work inside a single profile
 * to `Profile`. The methods return new values or only read, so the pocket they are called on stays
 * as it was. Tidying is the step that makes ids non-blank and unique; the searches by id take the
 * first match and so depend on it.
 */
#include "module/pocket/pocket.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "module/pocket/migrate.hpp"
#include "module/pocket/words.hpp"

namespace quenlo::module::pocket {

Pocket Pocket::fresh(bool has_battery, std::span<const std::string> left_out) {
    std::vector<std::string> cards{has_battery ? "battery/battery" : "keep_awake/keep_awake",
                                   "timer/timer", "note/note"};
    // The names left out are compared with the part before the slash, so "timer" removes
    // "timer/timer".
    std::erase_if(cards, [&](const std::string& card) {
        const std::string_view module = std::string_view(card).substr(0, card.find('/'));
        return std::ranges::find(left_out, module) != left_out.end();
    });
    // Added after the filter, so the urgent tile stays even when no card does.
    cards.emplace_back("urgent");
    Pocket pocket;
    pocket.profiles.front() = pocket.profiles.front().holding(cards);
    return pocket;
}

Pocket Pocket::migrated(unsigned cards, bool suggest) {
    Pocket pocket;
    pocket.profiles.front() = migrate::before_profiles(cards, suggest);
    return pocket;
}

Pocket Pocket::tidied() const {
    Pocket p{.profiles = {}};
    for (const Profile& profile : profiles) {
        Profile t = profile.tidied();
        if (words::trim(t.id).empty())
            continue;
        // Of two profiles with equal ids the first wins. Tidying a profile does not trim its id,
        // so "work" and " work" both stay.
        const bool seen =
            std::ranges::any_of(p.profiles, [&](const Profile& kept) { return kept.id == t.id; });
        if (seen)
            continue;
        p.profiles.push_back(std::move(t));
    }
    if (p.profiles.empty())
        p.profiles = builtin_profiles();
    // Checked only after the drops and the fallback: `active` may name a dropped profile, and
    // `front()` needs a profile to exist.
    const bool known =
        std::ranges::any_of(p.profiles, [&](const Profile& kept) { return kept.id == active; });
    p.active = known ? active : p.profiles.front().id;
    p.follow_focus = follow_focus;
    p.shortcut = shortcut;
    return p;
}

Pocket Pocket::pinned(std::span<const CardId> cards) const {
    Pocket p = *this;
    for (Profile& profile : p.profiles)
        profile = profile.pinned(cards);
    return p;
}

std::string Pocket::fresh_id() const {
    // Gaps are reused: with "profile-2" and "profile-4" taken, the result is "profile-3".
    for (unsigned n = 2;; ++n) {
        std::string id = fmt::format("profile-{}", n);
        const bool used =
            std::ranges::any_of(profiles, [&](const Profile& p) { return p.id == id; });
        if (!used)
            return id;
    }
}

std::vector<CardId> Pocket::added_since(const Pocket& before) const {
    std::vector<CardId> added;
    for (const Profile& profile : profiles) {
        const auto old = std::ranges::find(before.profiles, profile.id, &Profile::id);
        for (const Slot& slot : profile.slots) {
            if (slot.tile() != Tile::Card)
                continue;
            // A profile with no match in `before` counts as new, so its cards are all reported.
            if (old != before.profiles.end() && old->slot_of(slot.card))
                continue;
            if (std::ranges::find(added, slot.card) != added.end())
                continue;
            added.push_back(slot.card);
        }
    }
    return added;
}

const Profile* Pocket::active_profile() const {
    const auto it = std::ranges::find(profiles, active, &Profile::id);
    if (it != profiles.end())
        return &*it;
    return profiles.empty() ? nullptr : &profiles.front();
}

}  // namespace quenlo::module::pocket
