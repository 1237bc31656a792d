#include "modules/calls/calls.hpp"

namespace quenlo::modules::calls {

namespace {
constexpr i18n::Pair en[] = {{"calls.title", "Calls"}};
constexpr i18n::Pair fr[] = {{"calls.title", "Appels"}};
}  // namespace

Calls::Calls() : StandIn("calls", "calls.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::calls
