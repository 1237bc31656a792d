#pragma once
// The login module's texts in English and French (formal address).

#include "base/i18n.hpp"

namespace quenlo::modules::login::strings {

extern const i18n::Strings STRINGS;

}  // namespace quenlo::modules::login::strings
