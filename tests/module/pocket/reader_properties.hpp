#pragma once
// What reading any stored pocket must give, whatever the file holds: a tidy
// pocket that reads back as itself, and no loss of a well-formed profile or
// slot that sits beside a broken one. Shared by the tests and the fuzz target.

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "base/text.hpp"
#include "module/pocket/pocket.hpp"

namespace quenlo::module::pocket::properties {

// An empty text when the pocket keeps every promise of tidying, else what it breaks.
inline std::string untidy(const Pocket& p) {
    if (p.profiles.empty())
        return "no profile";
    for (std::size_t i = 0; i < p.profiles.size(); ++i) {
        const Profile& f = p.profiles[i];
        if (base::trim(f.id).empty() &&
            f.id.find_first_not_of(" \t\n\r\f\v") == std::string::npos) {
            return "a blank id";
        }
        for (std::size_t k = 0; k < i; ++k) {
            if (p.profiles[k].id == f.id)
                return "a repeated id";
        }
        if (f.grid.columns < 1 || f.grid.columns > 5 || f.grid.rows < 1 || f.grid.rows > 4) {
            return "a grid out of bounds";
        }
        if (f.urgency == 0)
            return "urgency 0";
        if (f.v != 2 && f.v != 3)
            return "a form mark other than 2 or 3";
        int urgent = 0;
        for (std::size_t s = 0; s < f.slots.size(); ++s) {
            const Slot& slot = f.slots[s];
            if (slot.card.empty())
                return "an empty card";
            for (std::size_t k = 0; k < s; ++k) {
                if (f.slots[k].card == slot.card)
                    return "a repeated card";
            }
            const Size least = slot.minimum();
            if (slot.size.columns < least.columns || slot.size.rows < least.rows ||
                slot.size.columns > 5 || slot.size.rows > 4) {
                return "a size out of bounds";
            }
            if (slot.urgent) {
                ++urgent;
                if (slot.tile() != Tile::Choice)
                    return "an urgent slot that is no choice tile";
            }
            if (slot.only_urgent && !slot.urgent)
                return "only_urgent without urgent";
        }
        if (urgent > 1)
            return "two urgent tiles";
    }
    if (std::ranges::none_of(p.profiles, [&](const Profile& f) { return f.id == p.active; })) {
        return "an active id that names no profile";
    }
    return {};
}

// A profile and a slot that must survive whatever stands beside them.
inline nlohmann::json keeper_slot() {
    return nlohmann::json{
        {"card", "keeper/card"}, {"at", "0,0"}, {"size", "2x1"}, {"tint", "moss"}};
}
inline nlohmann::json keeper_profile() {
    return nlohmann::json{{"v", 3},
                          {"id", "keeper"},
                          {"grid", "3x2"},
                          {"name", "Keep me"},
                          {"slots", nlohmann::json::array({keeper_slot()})}};
}

// An empty text when reading `value` keeps every promise, else the broken one.
inline std::string broken_by(const nlohmann::json& value) {
    const Pocket read = pocket_from_json(value);
    if (auto why = untidy(read); !why.empty())
        return why;
    if (pocket_from_json(to_json(read)) != read)
        return "the pocket read does not read back as itself";

    using nlohmann::json;
    const Profile keeper = *Profile::from_saved(keeper_profile());
    const Pocket beside =
        pocket_from_json(json{{"profiles", json::array({keeper_profile(), value})}});
    if (beside.profiles.empty() || beside.profiles[0] != keeper) {
        return "a well-formed profile was lost beside the value";
    }
    json with_slot = keeper_profile();
    with_slot["id"] = "slots";
    with_slot["slots"].push_back(value);
    const Pocket slots = pocket_from_json(json{{"profiles", json::array({with_slot})}});
    if (slots.profiles.size() != 1 || slots.profiles[0].slots.empty() ||
        slots.profiles[0].slots[0] != keeper.slots[0]) {
        return "a well-formed slot was lost beside the value";
    }
    return {};
}

}  // namespace quenlo::module::pocket::properties
