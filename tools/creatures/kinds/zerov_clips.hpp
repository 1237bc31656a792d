#pragma once
// The melon's own clip drafts, and the juice box it holds while it drinks:
// a mesh bound to a bone under the right hand that rests shrunk to nothing
// and is scaled up only by the clips that drink.

#include <string>

#include "maker/moves.hpp"

namespace quenlo::maker {

inline const std::string juice_bone = "juice";
// The juice bone's rest scale: the box is a speck inside the hand.
inline constexpr float juice_hidden = 0.001f;

Recipes zerov_recipes();

// After the juice: a toast raised to the viewer, a nod, a glint off the shades.
void juice_cheers(Draft& d);

}  // namespace quenlo::maker
