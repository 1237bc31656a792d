#pragma once
// The focus timer's texts in English and French (formal address).

#include "base/i18n.hpp"

namespace quenlo::modules::timer::strings {

extern const i18n::Strings STRINGS;

}  // namespace quenlo::modules::timer::strings
