#pragma once
// The reminders' texts in English and French (formal address).

#include "base/i18n.hpp"

namespace quenlo::modules::reminders::strings {

extern const i18n::Strings STRINGS;

}  // namespace quenlo::modules::reminders::strings
