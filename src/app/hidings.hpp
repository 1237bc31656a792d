#pragma once
// The hidings of the animation step, each run once a frame.

#include "app/core.hpp"

namespace quenlo::app::core {

// A hidden creature comes out again where it is (rising when above the
// floor); nothing when it is not hidden or already coming back.
void come_back(Core& core);

// A `hide` stance hides the creature until called and brings it back when
// it ends; `windows_up`: the pocket or the detail window is up.
void stance_hiding_step(Core& core, const tick::Room& room, bool windows_up);

// The hiding's timer: set when a hiding begins, the creature brought back
// when its time is over or a reply is owed, while the behaviour is free.
void hiding_timer(Core& core);

// A change of kind on stage: the creature hides where it stands, the kind
// loads while it is out of sight, and it comes back once the stage is ready.
void kind_change(Core& core, bool reduced);

}  // namespace quenlo::app::core
