#include "modules/music/music.hpp"

namespace quenlo::modules::music {

namespace {
constexpr i18n::Pair en[] = {{"music.title", "Music"}};
constexpr i18n::Pair fr[] = {{"music.title", "Musique"}};
}  // namespace

Music::Music() : StandIn("music", "music.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::music
