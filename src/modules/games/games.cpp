#include "modules/games/games.hpp"

namespace quenlo::modules::games {

namespace {
constexpr i18n::Pair en[] = {{"games.title", "Games"}};
constexpr i18n::Pair fr[] = {{"games.title", "Jeux"}};
}  // namespace

Games::Games(UnixClock now_secs)
    : StandIn("games", "games.title", i18n::Strings{en, fr}), now_secs_(std::move(now_secs)) {}

}  // namespace quenlo::modules::games
