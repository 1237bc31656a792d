#pragma once
// The core's own texts: groups, pages, menus, the pocket and its editor.

#include "base/i18n.hpp"

namespace quenlo::i18n::core {

extern const Strings STRINGS;

}  // namespace quenlo::i18n::core
