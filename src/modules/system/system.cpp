#include "modules/system/system.hpp"

namespace quenlo::modules::system {

namespace {
constexpr i18n::Pair en[] = {{"system.title", "Your computer"}};
constexpr i18n::Pair fr[] = {{"system.title", "Votre ordinateur"}};
}  // namespace

System::System() : StandIn("system", "system.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::system
