#include "modules/updates/updates.hpp"

namespace quenlo::modules::updates {

namespace {
constexpr i18n::Pair en[] = {{"updates.title", "Updates"}};
constexpr i18n::Pair fr[] = {{"updates.title", "Mises à jour"}};
}  // namespace

Updates::Updates() : StandIn("updates", "updates.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::updates
