#pragma once
// The creature's own panel on a real display, as the on-screen tests of the
// creature's window and menu show it.

#include "ui/creature/panels/creature_panel.hpp"

namespace quenlo::test_support {

// Places the panel with its drawing origin 100 points right of and 200
// points above the primary screen's bottom left corner, shows a green jelly
// in it at full opacity and gives it time to draw; false when its window
// never shows.
[[nodiscard]] bool stand_green_creature(ui::creature_window::CreaturePanel& panel);

}  // namespace quenlo::test_support
