#include "modules/agenda/agenda.hpp"

namespace quenlo::modules::agenda {

namespace {
constexpr i18n::Pair en[] = {{"agenda.title", "Agenda"}};
constexpr i18n::Pair fr[] = {{"agenda.title", "Agenda"}};
}  // namespace

Agenda::Agenda() : StandIn("agenda", "agenda.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::agenda
