#pragma once
// One change to the pocket, as the editors make it. It travels to the
// creature module as a module input (`input`), is read back there
// (`from_input`) and applied to the pocket it keeps (`apply`).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "module/input.hpp"
#include "module/pocket/card_id.hpp"
#include "module/pocket/keys.hpp"
#include "module/pocket/place.hpp"
#include "module/pocket/pocket.hpp"
#include "module/pocket/profile.hpp"
#include "module/pocket/template.hpp"
#include "module/pocket/values.hpp"

namespace quenlo::module::pocket::edit {

// The room an edit assumes when its text leaves it out.
inline constexpr Grid WHOLE_ROOM{MAX_COLUMNS, MAX_ROWS};

class PocketEdit {
  public:
    // `profile` is a profile's index in the pocket, `slot` a slot's index in it.
    struct Profile {
        std::size_t index = 0;  // the profile to make active
        friend bool operator==(const Profile&, const Profile&) = default;
    };
    struct Rename {
        std::size_t profile = 0;
        std::string name;  // as typed
        friend bool operator==(const Rename&, const Rename&) = default;
    };
    struct AddProfile {
        std::string name;  // as typed
        friend bool operator==(const AddProfile&, const AddProfile&) = default;
    };
    struct RemoveProfile {
        std::size_t profile = 0;
        friend bool operator==(const RemoveProfile&, const RemoveProfile&) = default;
    };
    struct Reset {
        std::size_t profile = 0;
        friend bool operator==(const Reset&, const Reset&) = default;
    };
    struct Grid {
        std::size_t profile = 0;
        pocket::Grid grid;
        friend bool operator==(const Grid&, const Grid&) = default;
    };
    struct GridMode {
        std::size_t profile = 0;
        pocket::GridMode mode = pocket::GridMode::Free;
        friend bool operator==(const GridMode&, const GridMode&) = default;
    };
    struct Template {
        std::size_t profile = 0;
        templates::Template layout;
        friend bool operator==(const Template&, const Template&) = default;
    };
    struct Density {
        std::size_t profile = 0;
        pocket::Density density = pocket::Density::Comfortable;
        friend bool operator==(const Density&, const Density&) = default;
    };
    struct Position {
        std::size_t profile = 0;
        pocket::Position position = pocket::Position::Above;
        friend bool operator==(const Position&, const Position&) = default;
    };
    struct AskField {
        std::size_t profile = 0;
        bool on = true;
        friend bool operator==(const AskField&, const AskField&) = default;
    };
    struct BarForChat {
        std::size_t profile = 0;
        friend bool operator==(const BarForChat&, const BarForChat&) = default;
    };
    struct ChatAt {
        std::size_t profile = 0;
        pocket::Size size{2, 2};
        pocket::Grid room = WHOLE_ROOM;
        friend bool operator==(const ChatAt&, const ChatAt&) = default;
    };
    struct AskAt {
        std::size_t profile = 0;
        pocket::AskAt at = pocket::AskAt::Bottom;
        friend bool operator==(const AskAt&, const AskAt&) = default;
    };
    struct Add {
        std::size_t profile = 0;
        CardId card;
        pocket::Size size;
        friend bool operator==(const Add&, const Add&) = default;
    };
    struct Put {
        std::size_t profile = 0;
        CardId card;
        At at;
        pocket::Grid room = WHOLE_ROOM;
        place::Grow grow = place::Grow::None;
        friend bool operator==(const Put&, const Put&) = default;
    };
    struct Remove {
        std::size_t profile = 0;
        std::size_t slot = 0;
        friend bool operator==(const Remove&, const Remove&) = default;
    };
    struct Place {
        std::size_t profile = 0;
        std::size_t slot = 0;
        At at;
        pocket::Size size;
        friend bool operator==(const Place&, const Place&) = default;
    };
    struct Size {
        std::size_t profile = 0;
        std::size_t slot = 0;
        pocket::Size size;
        pocket::Grid room = WHOLE_ROOM;
        friend bool operator==(const Size&, const Size&) = default;
    };
    struct Lead {
        std::size_t profile = 0;
        std::size_t slot = 0;
        pocket::Lead lead = pocket::Lead::Figure;
        friend bool operator==(const Lead&, const Lead&) = default;
    };
    struct Icon {
        std::size_t profile = 0;
        std::size_t slot = 0;
        bool on = true;
        friend bool operator==(const Icon&, const Icon&) = default;
    };
    struct Tint {
        std::size_t profile = 0;
        std::size_t slot = 0;
        pocket::Tint tint = pocket::Tint::Plain;
        friend bool operator==(const Tint&, const Tint&) = default;
    };
    struct Gauge {
        std::size_t profile = 0;
        std::size_t slot = 0;
        bool on = true;
        friend bool operator==(const Gauge&, const Gauge&) = default;
    };
    struct Choice {
        std::size_t profile = 0;
        std::size_t slot = 0;
        bool urgent = false;
        bool only_urgent = false;
        friend bool operator==(const Choice&, const Choice&) = default;
    };
    struct Urgency {
        std::size_t profile = 0;
        std::uint8_t level = 1;
        friend bool operator==(const Urgency&, const Urgency&) = default;
    };
    struct Tidy {
        std::size_t profile = 0;
        friend bool operator==(const Tidy&, const Tidy&) = default;
    };
    struct Trim {
        std::size_t profile = 0;
        friend bool operator==(const Trim&, const Trim&) = default;
    };
    struct Fold {
        std::size_t profile = 0;
        place::Grown grown;
        friend bool operator==(const Fold&, const Fold&) = default;
    };
    struct Fit {
        std::size_t profile = 0;
        pocket::Grid room;
        friend bool operator==(const Fit&, const Fit&) = default;
    };
    struct Restore {
        std::vector<pocket::Profile> profiles;
        std::string active;
        friend bool operator==(const Restore&, const Restore&) = default;
    };
    struct Pin {
        std::vector<CardId> cards;  // may be empty
        friend bool operator==(const Pin&, const Pin&) = default;
    };
    struct Open {
        std::size_t profile = 0;
        std::optional<CardId> card;  // none: the pocket opens on its cards
        friend bool operator==(const Open&, const Open&) = default;
    };
    struct Focus {
        std::size_t profile = 0;
        std::vector<std::string> names;
        friend bool operator==(const Focus&, const Focus&) = default;
    };
    struct FollowFocus {
        bool on = false;
        friend bool operator==(const FollowFocus&, const FollowFocus&) = default;
    };
    struct Shortcut {
        bool on = true;
        friend bool operator==(const Shortcut&, const Shortcut&) = default;
    };
    struct ShortcutKeys {
        keys::Keys keys;
        friend bool operator==(const ShortcutKeys&, const ShortcutKeys&) = default;
    };

    // In the order of the variant numbers 0 to 35.
    using Variant =
        std::variant<Profile, Rename, AddProfile, RemoveProfile, Reset, Grid, GridMode, Template,
                     Density, Position, AskField, BarForChat, ChatAt, AskAt, Add, Put, Remove,
                     Place, Size, Lead, Icon, Tint, Gauge, Choice, Urgency, Tidy, Trim, Fold, Fit,
                     Restore, Pin, Open, Focus, FollowFocus, Shortcut, ShortcutKeys>;

    Variant what;

    template <class E>
    requires std::is_constructible_v<Variant, E&&> &&
        (!std::is_same_v<std::remove_cvref_t<E>, PocketEdit>)PocketEdit(E&& e)
        : what(std::forward<E>(e)) {}  // NOLINT: an edit is any of its variants

    // The control key of each variant, in variant order: "pocket_profile" to
    // "pocket_shortcut_keys".
    static const std::array<std::string_view, 36>& keys();

    // The edit an input carries, or none for an input that is not a well-formed edit.
    static std::optional<PocketEdit> from_input(const Input& input);

    // The input that carries this edit; `from_input` of it gives an equal edit.
    Input input() const;

    // Performs the edit on `pocket`, tidies it, and tells whether the
    // profiles, the active id, follow-Focus or the shortcut changed.
    bool apply(Pocket& pocket) const;

    friend bool operator==(const PocketEdit&, const PocketEdit&) = default;
};

// The common road of the edits aimed at one profile: when `index` names a
// profile, its slots are first fitted to its own grid, then `step` runs on it.
void change_profile(Pocket& pocket, std::size_t index,
                    const std::function<void(pocket::Profile&)>& step);

// Adds an ordinary card to a profile: at the first free place, else over the
// first plain choice tile, else in a new row of a free grid.
void add_card(pocket::Profile& profile, const CardId& card, pocket::Size size);

// Puts the chat card into a profile that lacks it, then sizes it.
void chat_at(pocket::Profile& profile, pocket::Size size, pocket::Grid room);

// The text split at "," and line breaks, each part trimmed, empty parts dropped.
std::vector<std::string> names(std::string_view text);

}  // namespace quenlo::module::pocket::edit
