#pragma once
// The creature's own panel is one button for assistive technologies: a
// press taps the creature, the menu action opens its menu, and its value
// says what it carries.

namespace quenlo::ui::creature_window {

// Registers the button with Qt's accessibility, once per process.
void offer_creature_button();

}  // namespace quenlo::ui::creature_window
