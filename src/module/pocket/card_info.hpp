#pragma once
// Cards that modules offer for the pocket, and the entries of the editor's
// card picker built from them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "module/pocket/card_id.hpp"
#include "module/pocket/values.hpp"

namespace quenlo::module::pocket {

struct Profile;

// One card a module offers (`Module::catalogue`).
struct CardInfo {
    std::string title;
    std::string about;      // a line on what it shows
    std::string_view card;  // its name inside the module: the part after "/"
    std::uint32_t n = 0;    // tells copies of one card apart; 0 for a card offered once
    Size size;              // the size a new slot of it takes

    friend bool operator==(const CardInfo&, const CardInfo&) = default;
};

// The id of a module's card: "module/card", with "#n" when n is not 0.
CardId card_id_of(std::string_view module, const CardInfo& info);

// One entry of the card picker.
struct Available {
    CardId id;
    std::string module_name;  // the module's display name
    std::string title;
    std::string about;
    std::string module;  // the module id
    Size size;
    bool on = false;    // its module is on
    bool held = false;  // the profile already holds a slot of exactly this id

    friend bool operator==(const Available&, const Available&) = default;
};

// What one module offers, as the app core gathers it.
struct ModuleCatalogue {
    std::string_view id;
    std::string_view name;
    std::span<const CardInfo> cards;
    bool on = false;
};

// One entry per offered card, modules and their cards in the order given.
std::vector<Available> available(std::span<const ModuleCatalogue> modules, const Profile& profile);

}  // namespace quenlo::module::pocket
