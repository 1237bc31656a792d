#pragma once
// The sprig's own clip drafts: most of its acting is in its stem, its two
// leaves (which it uses like hands) and its bud.

#include "maker/moves.hpp"

namespace quenlo::maker {

Recipes zuvur_recipes();

// After the water: a happy shiver up the stem, leaves shaking off drops.
void watered_shiver(Draft& d);

}  // namespace quenlo::maker
