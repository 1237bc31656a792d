/*
 * Keeps a mutex-guarded list of programs and owners, where an entry stays once made.
 */
#include "render/draw_claims.hpp"

#include <algorithm>

namespace quenlo::render {

bool DrawClaims::claim(ProgramSlot slot, const void* owner) {
    // Held over both search and insert; otherwise two owners could each find the slot free.
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(taken_.begin(), taken_.end(),
                                 [slot](const auto& t) { return t.first == slot; });
    if (it != taken_.end())
        return it->second == owner;
    taken_.emplace_back(slot, owner);
    return true;
}

std::vector<std::pair<ProgramSlot, const void*>> DrawClaims::taken() const {
    std::lock_guard lock(mutex_);
    return taken_;
}

}  // namespace quenlo::render
