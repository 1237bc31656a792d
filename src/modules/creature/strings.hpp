#pragma once
// The creature module's texts in English and French (formal address; the
// informal French wordings live in the shared informal table).

#include "base/i18n.hpp"

namespace quenlo::modules::creature::strings {

extern const i18n::Strings STRINGS;

}  // namespace quenlo::modules::creature::strings
