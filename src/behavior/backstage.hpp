#pragma once
// Backstage: slipping out of view, waiting off stage, peeking in.

#include <cstdint>
#include <optional>
#include <variant>

#include "behavior/entrance.hpp"
#include "behavior/ground.hpp"
#include "behavior/hide.hpp"
#include "creature/footprint.hpp"

namespace quenlo::behavior {
class Creature;
}

namespace quenlo::behavior::backstage {

struct Hiding {
    hide::Hidden hidden;
};
struct Off {};
struct Peeking {
    // Seconds a peek lasts when it has no length of its own.
    static constexpr double usual_length = 1.9;

    std::optional<double> own_time;  // s
    double along = 0.0;
    double clock = 0.0;
    bool fade = false;
    creature::scene::HideEdge edge = creature::scene::HideEdge::Bottom;

    double length() const { return own_time.value_or(usual_length); }
    // Ends the peek at its next step: at most the usual length in all, unless
    // the end it already has is reached.
    void cut_short();
};

// How the creature comes back on stage after a peek.
enum class Entry : std::uint8_t { WalkIn = 0, InPlace = 1, None = 2 };

struct Backstage {
    std::variant<Hiding, Off, Peeking> state = Off{};
    double return_x = 0.0;  // where an entrance brings it
    entrance::Mode entrance_mode = entrance::Hops;
    Entry entry = Entry::WalkIn;
    double parked_x = 0.0;  // x while off stage
    double reach = 1.0;     // how far a bottom or top peek comes out, 0..1

    void step(Creature& creature, double dt);

    // Leads a peek under way into an entrance: the peek ends soon, and the
    // creature comes in at `to` the way `mode` says (in place when motion is
    // reduced). False, and nothing changed, when it is not peeking.
    bool lead_into_entrance(double to, entrance::Mode mode, bool reduced);
};

// A backstage peek's amount at `t` seconds: slides in, holds, slides out.
double peek_amount(const Peeking& peek);

hide::Spot peek_at(creature::scene::HideEdge edge, const Ground& ground,
                   const creature::footprint::Footprint& f, double along, double amount,
                   double reach);

creature::footprint::Rect peek_box(creature::scene::HideEdge edge, const Ground& ground,
                                   const creature::footprint::Footprint& f, double position);

}  // namespace quenlo::behavior::backstage
