#pragma once
// The jelly's hand-drafted clips: its own group of the clip table, by name.

#include "maker/moves.hpp"

namespace quenlo::maker {

Recipes jelly_recipes();

}  // namespace quenlo::maker
