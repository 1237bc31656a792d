#pragma once
// A pocket profile: a named grid of cards with its own settings.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "module/pocket/card_id.hpp"
#include "module/pocket/slot.hpp"
#include "module/pocket/values.hpp"

namespace quenlo::i18n {
class Tr;
}

namespace quenlo::module::pocket {

// The form mark of a profile in the current form, and of one converted from
// the older stored form whose choice tiles still wait for pinned cards.
inline constexpr std::uint8_t CURRENT_FORM = 3;
inline constexpr std::uint8_t CONVERTED_FORM = 2;

// A profile's name holds at most this many characters (Unicode scalar
// values, counted as the creature's name is): plenty for a name, and a
// pasted page never becomes one.
inline constexpr std::size_t NAME_LIMIT = 40;

struct Profile {
    // "everyday", "work", "evening", "minimal" for the built-ins, "profile-N"
    // for the ones the user adds.
    std::string id = "everyday";
    // The user's name for it; empty for none. Tidied (`tidied`) as the
    // creature's name is, to at most NAME_LIMIT characters.
    std::string name;
    std::uint8_t v = CURRENT_FORM;
    GridMode mode = GridMode::Free;
    Grid grid;
    Density density = Density::Comfortable;
    Position position = Position::Above;
    std::vector<Slot> slots;
    // The least urgency of what the urgent tile brings: 1 to 3 in the editor.
    std::uint8_t urgency = 1;
    bool ask_field = true;
    AskAt ask_at = AskAt::Bottom;
    // The card that opens with the pocket; none: the pocket opens on its cards.
    std::optional<CardId> open;
    // The names of the Focus modes this profile follows.
    std::vector<std::string> focus;

    // The built-in profile of that id; any other id gets everyday's content
    // under that id.
    static Profile first(std::string_view id);

    // This profile holding exactly the given cards, its grid chosen by their
    // number ("choice" and "urgent" stand for choice tiles).
    Profile holding(std::span<const std::string> names) const;

    // Normalised: the name tidied (`base::tidy_name` to NAME_LIMIT), grid
    // within 5 x 4, urgency at least 1, v 2 or 3, no empty or repeated card,
    // sizes within their kind's bounds, at most one urgent tile, focus names
    // trimmed.
    Profile tidied() const;

    // A converted profile's plain choice tiles filled from `cards` (in order,
    // skipping cards it holds); tiles left without a card are dropped; v
    // becomes 3. A current profile comes back unchanged.
    Profile pinned(std::span<const CardId> cards) const;

    // Whether one of its focus names equals the trimmed `focus_name` after
    // both are lower-cased; an empty name never matches.
    bool follows(std::string_view focus_name) const;

    // The name shown: the user's name trimmed, else a built-in's localised
    // name, else the id.
    std::string display_name(const i18n::Tr& tr) const;

    // The first slot whose base is "pocket/chat".
    std::optional<std::size_t> chat() const;
    // The first slot whose card is exactly `card`.
    std::optional<std::size_t> slot_of(const CardId& card) const;
    // "pocket/choice", else "pocket/choice#1", "#2"...: the first no slot uses.
    CardId fresh_choice() const;

    // One stored profile to a profile: an object with "v" read by the current
    // rules, one without handed to the migration; none when it cannot be read.
    static std::optional<Profile> from_saved(const nlohmann::json& value);

    friend bool operator==(const Profile&, const Profile&) = default;
};

// The built-in profiles in their order: everyday, work, evening, minimal.
std::vector<Profile> builtin_profiles();

// The text key of a built-in profile's name, or empty for another id.
std::string_view builtin_name_key(std::string_view id);

// One 1 x 1 slot per name, filling `columns` columns row by row; "choice" and
// "urgent" become choice tiles ("pocket/choice", then "#1", "#2"...), the
// urgent one marked. `columns` 0 counts as 1.
std::vector<Slot> tiles(std::span<const std::string> names, std::uint8_t columns);

}  // namespace quenlo::module::pocket
