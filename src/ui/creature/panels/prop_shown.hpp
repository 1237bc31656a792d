#pragma once
// What a prop panel shows: one toy alone, without the creature, standing in
// the middle of the panel's width on its floor.

#include "behavior/toys.hpp"
#include "creature/footprint.hpp"
#include "ui/creature/stage/shown.hpp"

namespace quenlo::ui::creature_window {

// Makes `shown` the record of the toy `view` at the creature's size factor
// `size` in a panel of `footprint`: a frame holding that one toy pose (one
// model metre to the footprint's unit, the origin at the middle of the
// width) with every other value at rest, a scene facing right at `size`,
// the panel's whole size to draw for, and no grip, reach, badge or sign.
// The palette and the recolour are the caller's. The frame's storage is
// reused.
void prop_shown(creature_view::Shown& shown, const behavior::toys::ToyView& view, double size,
                const creature::footprint::Footprint& footprint);

}  // namespace quenlo::ui::creature_window
