#include "modules/updates/updates.hpp"

#include <utility>

namespace quenlo::modules::updates {

namespace {
constexpr i18n::Pair en[] = {{"updates.title", "Updates"}};
constexpr i18n::Pair fr[] = {{"updates.title", "Mises à jour"}};
}  // namespace

Updates::Updates(install::Running running)
    : StandIn("updates", "updates.title", i18n::Strings{en, fr}), running_(std::move(running)) {}

}  // namespace quenlo::modules::updates
