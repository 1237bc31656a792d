#pragma once
// The clipboard module's texts in English and French (formal address).

#include "base/i18n.hpp"

namespace quenlo::modules::clipboard::strings {

extern const i18n::Strings STRINGS;

}  // namespace quenlo::modules::clipboard::strings
