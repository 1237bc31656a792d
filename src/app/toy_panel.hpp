#pragma once
// A prop panel showing one toy alone beside the creature.

#include <optional>

#include "behavior/toys.hpp"
#include "ui/creature_window.hpp"

namespace quenlo::app::tick {

// Shows `pose` in `panel`, standing on the floor line `ground` (screen y) at
// the creature's size factor; no pose puts the panel away. True when the
// panel was not up and is now.
bool show_toy(ui::creature_window::CreatureWindow& panel,
              const std::optional<behavior::toys::ToyView>& pose, double ground, double size);

}  // namespace quenlo::app::tick
