#pragma once
// The music module's texts in English and French (formal address).

#include "base/i18n.hpp"

namespace quenlo::modules::music::strings {

extern const i18n::Strings STRINGS;

}  // namespace quenlo::modules::music::strings
