/*
 * Turns the modules' catalogues into picker entries, building each card's id first and then
 * looking that id up in the profile.
 */
#include "module/pocket/card_info.hpp"

#include <fmt/format.h>

#include "module/pocket/profile.hpp"

namespace quenlo::module::pocket {

CardId card_id_of(std::string_view module, const CardInfo& info) {
    // Card "claude" of "agents" gives "agents/claude" for 0 and "agents/claude#7" for 7.
    if (info.n == 0)
        return CardId(fmt::format("{}/{}", module, info.card));
    return CardId(fmt::format("{}/{}#{}", module, info.card, info.n));
}

std::vector<Available> available(std::span<const ModuleCatalogue> modules, const Profile& profile) {
    std::vector<Available> out;
    for (const ModuleCatalogue& module : modules) {
        for (const CardInfo& info : module.cards) {
            Available entry;
            entry.id = card_id_of(module.id, info);
            // Copied because the catalogue holds only views, which the returned entries may
            // outlive.
            entry.module_name = std::string(module.name);
            entry.title = info.title;
            entry.about = info.about;
            entry.module = std::string(module.id);
            entry.size = info.size;
            entry.on = module.on;
            // Needs `entry.id` set above, and must run before the entry is moved out.
            entry.held = profile.slot_of(entry.id).has_value();
            out.push_back(std::move(entry));
        }
    }
    return out;
}

}  // namespace quenlo::module::pocket
