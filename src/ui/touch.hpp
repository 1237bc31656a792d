#pragma once
// One step of a press on the creature, as the creature's panel reports it.

#include <variant>

namespace quenlo::ui::touch {

struct Tap {};    // a click on the creature
struct Lift {};   // a press turned into a drag: the creature is picked up
struct CarryTo {  // the pointer while carrying, a screen point
    double x = 0.0;
    double y = 0.0;
};
struct LetGo {};  // the carrying drag ended
struct Stroke {   // the pointer passing over the creature: the distance moved
    double distance = 0.0;
};
struct Scrub {  // the pointer moving with the button down over the foam
    double distance = 0.0;
};
struct Pat {};       // a click while the creature is covered in foam
struct TapHeld {};   // a click on the thing the creature holds
struct PullHeld {};  // a drag of the held thing out of the panel

using Touch = std::variant<Tap, Lift, CarryTo, LetGo, Stroke, Scrub, Pat, TapHeld, PullHeld>;

}  // namespace quenlo::ui::touch
