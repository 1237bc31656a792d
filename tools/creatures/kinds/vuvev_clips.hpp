#pragma once
// The cat's hand-drafted clips: its own group of the clip table, by name.

#include "maker/moves.hpp"

namespace quenlo::maker {

Recipes vuvev_recipes();

}  // namespace quenlo::maker
