#include "modules/licences/licences.hpp"

namespace quenlo::modules::licences {

namespace {
constexpr i18n::Pair en[] = {{"licences.title", "Licences"}};
constexpr i18n::Pair fr[] = {{"licences.title", "Licences"}};
}  // namespace

Licences::Licences() : StandIn("licences", "licences.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::licences
