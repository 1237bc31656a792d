#pragma once
// The jelly creature's footprint at size 1, made by hand (the footprint
// maker lives in a library these tests do not link).

#include "creature/footprint.hpp"

namespace quenlo::test_support {

creature::footprint::Footprint jelly_footprint();

}  // namespace quenlo::test_support
