#pragma once
// The agenda's texts in English and French (formal address).

#include "base/i18n.hpp"
#include "modules/agenda/clock.hpp"

namespace quenlo::modules::agenda::strings {

extern const i18n::Strings STRINGS;

// The agenda's four clock keys.
inline constexpr kit::ClockKeys clock_keys{"agenda.am", "agenda.am_minutes", "agenda.pm",
                                           "agenda.pm_minutes"};

}  // namespace quenlo::modules::agenda::strings
