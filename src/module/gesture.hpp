#pragma once
// A short gesture a module asks of the creature (`Host::gesture`). The tick
// turns each into a creature reaction through the creature's table
// (`creature::reaction::of_gesture`).

#include <cstdint>

namespace quenlo::module {

enum class Gesture : std::uint8_t {
    Took = 0,      // shelf: a drop was taken; apps: a return to a long-unseen app; agenda: an event
                   // starts soon
    Spare = 1,     // asked by no module; still mapped to a reaction
    Glad = 2,      // battery: plugged in; brain: a memory was kept; shelf: after an input
    LetGo = 3,     // keep-awake: stopped keeping the computer awake
    Roused = 4,    // keep-awake: began keeping the computer awake
    Drained = 5,   // battery: charge fell below 20 % on battery; reminders: one came due
    Finished = 6,  // timer: the countdown ended; reminders: one was marked done
};

}  // namespace quenlo::module
