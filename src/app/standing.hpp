#pragma once
// Where the creature stands, as the core's rules ask it: on stage, entering,
// backstage, hidden, carried; and the kind a setup names.

#include <string_view>

#include "behavior/creature.hpp"
#include "creature/kind.hpp"

namespace quenlo::app::standing {

// The hiding, when the creature is hidden.
inline const behavior::hide::Hidden* hidden_of(const behavior::Creature& c) {
    return std::get_if<behavior::hide::Hidden>(&c.doing);
}

// Hidden and not coming back.
inline bool hidden_staying(const behavior::Creature& c) {
    const auto* hidden = hidden_of(c);
    return hidden != nullptr && hidden->phase != creature::scene::PeekPhase::ComingOut;
}

inline bool entering(const behavior::Creature& c) {
    return c.is<behavior::entrance::Entrance>();
}

inline bool backstage(const behavior::Creature& c) {
    return c.is<behavior::backstage::Backstage>();
}

// Neither backstage nor entering.
inline bool on_stage(const behavior::Creature& c) {
    return !backstage(c) && !entering(c);
}

// Backstage with an entrance waiting for its peek to end.
inline bool entrance_pending(const behavior::Creature& c) {
    const auto* off = std::get_if<behavior::backstage::Backstage>(&c.doing);
    return off != nullptr && off->entry != behavior::backstage::Entry::None;
}

inline bool carried(const behavior::Creature& c) {
    return c.is<behavior::carry::Carried>();
}

// The kind of a key; "jelly" for a key no kind has.
inline const creature::kind::Kind& kind_of(std::string_view key) {
    const creature::kind::Kind* found = creature::kind::of(key);
    return found != nullptr ? *found : creature::kind::jelly;
}

}  // namespace quenlo::app::standing
