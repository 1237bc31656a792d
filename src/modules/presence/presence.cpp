#include "modules/presence/presence.hpp"

namespace quenlo::modules::presence {

namespace {
constexpr i18n::Pair en[] = {{"presence.title", "Away and back"}};
constexpr i18n::Pair fr[] = {{"presence.title", "Absence et retour"}};
}  // namespace

Presence::Presence(std::uint64_t away_secs)
    : StandIn("presence", "presence.title", i18n::Strings{en, fr}), away_secs_(away_secs) {}

}  // namespace quenlo::modules::presence
