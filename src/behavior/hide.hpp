#pragma once
// Hiding at a screen edge after being dropped there.

#include <cstdint>

#include "behavior/ground.hpp"
#include "creature/footprint.hpp"
#include "creature/scene.hpp"

namespace quenlo::behavior {
class Creature;
}

namespace quenlo::behavior::hide {

struct Spot {
    double x = 0.0;
    double height = 0.0;
};

// Seconds a fading hide or peek takes to fade out, and again to fade in.
inline constexpr double fade_time = 0.3;

struct Hidden {
    std::uint64_t peeking = 0;  // 1 while a timed peek is under way
    double peek_time = 0.0;
    double clock = 0.0;      // s in the present phase
    Spot from;               // where it began to hide; later the hidden spot
    double along = 0.0;      // the position along a side edge (a height)
    double amount = 0.0;     // how far out, 0..1
    double countdown = 0.0;  // s to the next timed peek
    double exit_vx = 0.0;    // the jump out, points/s
    double exit_vy = 0.0;
    bool fade = false;  // reduced motion: fade instead of moving
    bool launched = false;
    bool rose = false;  // the jump out has risen above the floor line
    creature::scene::PeekPhase phase = creature::scene::PeekPhase::GoingIn;
    creature::scene::HideEdge edge = creature::scene::HideEdge::Bottom;

    // Calls a hidden creature out: it comes out from where it is now.
    void call_out(const Creature& creature);

    // Going in, hidden, or coming out; the end of the last phase names the
    // next activity on the creature.
    void step(Creature& creature, double dt);
};

// Where the creature sits for a peek amount at an edge.
Spot peek_origin(creature::scene::HideEdge edge, const Ground& ground,
                 const creature::footprint::Footprint& f, double amount, double x, double along);

double smoothstep(double v);

}  // namespace quenlo::behavior::hide
