#pragma once
// The keep-awake module's texts in English and French (formal address).

#include "base/i18n.hpp"

namespace quenlo::modules::keep_awake::strings {

extern const i18n::Strings STRINGS;

}  // namespace quenlo::modules::keep_awake::strings
