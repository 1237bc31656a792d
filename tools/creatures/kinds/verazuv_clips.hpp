#pragma once
// The stone's hand-drafted clips: its own group of the clip table, by name.

#include "maker/moves.hpp"

namespace quenlo::maker {

Recipes verazuv_recipes();

}  // namespace quenlo::maker
