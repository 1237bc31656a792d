#pragma once
// The agenda's texts in English and French (formal address).

#include "base/i18n.hpp"

namespace quenlo::modules::agenda::strings {

extern const i18n::Strings STRINGS;

}  // namespace quenlo::modules::agenda::strings
