#include "modules/reminders/reminders.hpp"

namespace quenlo::modules::reminders {

namespace {
constexpr i18n::Pair en[] = {{"reminders.title", "Reminders"}};
constexpr i18n::Pair fr[] = {{"reminders.title", "Rappels"}};
}  // namespace

Reminders::Reminders() : StandIn("reminders", "reminders.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::reminders
