#pragma once
// The tick's view of the creature's screen, and the small rules of a tick
// that need no core: the elapsed time, the hiding side and the switch row of
// a module's settings.
//
// The tick itself is `Core::tick` (tick.cpp). Its phases run in a fixed
// order, as each works on what the ones before it settled: the time step
// (the display link's when both ticks came from it); the room (the screen
// the creature is on and the span it may use); the posted signals, in
// posting order (a quit ends the tick); the survey a module asked for; every
// module's poll; a setup handed over (cards the user just added switch their
// modules on); the conversation; queued acts, answers and sheets; what the
// creature may catch and carries, and the modules' gestures and stances as
// reactions; the glances; the arrival and the welcome; the remarks; the
// animation step (animate.cpp); the menus, the status item and the open
// windows kept current; the frame driver's next rate; memory handed back.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "creature/scene.hpp"
#include "module/input.hpp"
#include "module/ui.hpp"
#include "ui/displays.hpp"

namespace quenlo::app::tick {

using Displays = std::shared_ptr<const std::vector<ui::displays::Display>>;

struct Room {
    Displays displays;
    ui::displays::Display home;
    double left = 0.0;  // the x range the creature may take on its ground
    double right = 0.0;
    double top = 0.0;  // the height above the ground it may use
    ui::displays::Openings openings;
};

// The tick's dt: the frame difference when this and the previous firing both
// came from frames, the new one is later and at most 1 s on; else the wall step.
double elapsed(bool was_link, double last_link_time, bool from_link, double link_time,
               double wall_step);

// Where a hiding creature goes: the left or right side it is near, else the
// bottom (where it stands).
creature::scene::HideEdge hide_side(double x, double size, double left, double right,
                                    const ui::displays::Openings& openings);

// A module's on switch: in the first section naming a switch key that holds
// a toggle with exactly that key, the key and its state.
struct Switch {
    module::ControlKey key;
    bool on = true;
};
std::optional<Switch> switch_of(std::span<const module::ui::Section> sections);

}  // namespace quenlo::app::tick
