#include "modules/apps/apps.hpp"

namespace quenlo::modules::apps {

namespace {
constexpr i18n::Pair en[] = {{"apps.title", "Apps"}};
constexpr i18n::Pair fr[] = {{"apps.title", "Apps"}};
}  // namespace

Apps::Apps() : StandIn("apps", "apps.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::apps
