#pragma once
// The reminders' texts in English and French (formal address).

#include "base/i18n.hpp"
#include "modules/agenda/clock.hpp"

namespace quenlo::modules::reminders::strings {

extern const i18n::Strings STRINGS;

// The reminders' four clock keys.
inline constexpr agenda::kit::ClockKeys clock_keys{"reminders.am", "reminders.am_minutes",
                                                   "reminders.pm", "reminders.pm_minutes"};

}  // namespace quenlo::modules::reminders::strings
