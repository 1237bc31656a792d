#pragma once
// The pocket: the profiles of cards beside the creature, the active one, and
// the shortcut that opens it. The creature module keeps the one real pocket
// in its settings, read with `pocket_from_json` and always tidy; the editors
// and the app core work on copies, and the window shows what `solve::solve`
// makes of the active profile.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "module/pocket/card_id.hpp"
#include "module/pocket/keys.hpp"
#include "module/pocket/profile.hpp"

namespace quenlo::module::pocket {

// The global keyboard shortcut that opens the pocket.
struct Shortcut {
    bool on = true;
    keys::Keys keys;  // Control + Option + Space

    friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

// A default-made pocket is the built-in one: the four built-in profiles,
// "everyday" active, follow-Focus off, the shortcut on.
struct Pocket {
    std::vector<Profile> profiles = builtin_profiles();
    std::string active = "everyday";
    // When on and a Focus is in force, the first profile that follows it shows.
    bool follow_focus = false;
    Shortcut shortcut;

    // The first pocket: the built-ins with everyday holding the default cards
    // (the battery card only with a battery) minus the modules left out, and
    // the urgent tile.
    static Pocket fresh(bool has_battery, std::span<const std::string> left_out = {});

    // The pocket of settings older than the stored pocket: the built-ins with
    // everyday rebuilt from the older card count and suggestion switch. Not tidied.
    static Pocket migrated(unsigned cards, bool suggest);

    // Every profile tidied; blank and repeated ids dropped; the built-ins
    // when none is left; `active` naming an existing profile.
    Pocket tidied() const;

    // Every profile's waiting choice tiles filled (`Profile::pinned`).
    Pocket pinned(std::span<const CardId> cards) const;

    // "profile-2", "profile-3"...: the first id no profile uses.
    std::string fresh_id() const;

    // The cards a profile holds that the profile of the same id in `before`
    // did not, each once, chat and choice tiles aside.
    std::vector<CardId> added_since(const Pocket& before) const;

    // The profile whose id is `active`, else the first; null for no profile.
    const Profile* active_profile() const;

    friend bool operator==(const Pocket&, const Pocket&) = default;
};

// The stored form: an object with "active", "follow_focus", "profiles" and
// "shortcut", every record an object with its keys (sorted when written
// through the settings file).
nlohmann::json to_json(const Pocket& pocket);
nlohmann::json to_json(const Profile& profile);
nlohmann::json to_json(const Slot& slot);
nlohmann::json to_json(const std::optional<Pocket>& pocket);  // null for none

// Reads a stored pocket leniently and tidies it; never fails. What cannot be
// read takes its default or is dropped alone, with a warning in the log.
Pocket pocket_from_json(const nlohmann::json& value);

}  // namespace quenlo::module::pocket
