#pragma once
// Hand drafts of the shared clips a user sees most: walking, sleeping, being
// picked up, dropped and landing, coming and going, and the short reactions.
// Every kind plays them; a kind's own recipe of the same name wins.

#include "maker/moves.hpp"

namespace quenlo::maker {

Recipes core_recipes();

}  // namespace quenlo::maker
