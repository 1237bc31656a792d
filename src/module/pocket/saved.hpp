#pragma once
// The first, lenient reading of a stored pocket, before its profiles are read.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "module/pocket/profile.hpp"

namespace quenlo::module::pocket {

// What a stored pocket holds, each field read alone: a field of the wrong
// type takes its default without costing the others (so a stray "active": 3
// keeps the stored profiles).
struct Saved {
    std::vector<nlohmann::json> profiles;
    std::optional<std::string> active;
    std::optional<bool> follow_focus;
    std::optional<nlohmann::json> shortcut;

    // An object, or an array of the four values by position (profiles,
    // active, follow_focus, shortcut). `troubles` receives a line for every
    // field that was not read.
    static Saved read(const nlohmann::json& value, std::vector<std::string>& troubles);
};

// `Profile::from_saved` that also tells in `troubles` what it dropped: the
// profile itself, or slots of it that could not be read.
std::optional<Profile> read_profile(const nlohmann::json& value,
                                    std::vector<std::string>* troubles);

}  // namespace quenlo::module::pocket
