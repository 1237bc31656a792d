#pragma once
// The welcome's own texts. The creature's voices and the French "tu" table
// word some of them again; these are what every kind falls back to.

#include "base/i18n.hpp"

namespace quenlo::app::welcome {

extern const i18n::Strings STRINGS;

}  // namespace quenlo::app::welcome
