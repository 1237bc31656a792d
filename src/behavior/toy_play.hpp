#pragma once
// What the behaviour does with its toy in play: offering a dish or a ball,
// the built-in meal, chase and play, the walk to a ball, the toy's own update
// each tick, the cues of own play, what is drawn of the toys and what the
// animator is told of them, and a change of kind. The span is the range of x
// the creature may use this tick; the toy range adds the body's insets.

#include <optional>
#include <span>
#include <vector>

#include "behavior/creature.hpp"
#include "behavior/toys.hpp"

namespace quenlo::behavior::toys {

struct Range {
    double low = 0.0;
    double high = 0.0;
};

// The stretch of floor the creature's body can cover with its x in the span.
Range toy_range(const Creature& creature, double span_low, double span_high);

// Steps the creature toward `target` by at most `step`, facing the way it
// goes; true when it arrived (and stands there).
bool walk_to(Creature& creature, double target, double step);

// Whether a toy is in play.
bool in_play(const Creature& creature);

// Places a dish before (or behind) the creature and builds its activity:
// own play when the playbook has a book for the kind's dish, else the meal.
// None while the creature is busy or in the air, a toy is in play, no place
// fits, or the kind has no dish.
std::optional<Doing> offer_dish(Creature& creature, double span_low, double span_high);

// Rolls a ball of `look` in from the roomier side toward the creature and
// builds its activity: own play with a book for the look, else the chase.
std::optional<Doing> offer_marble(Creature& creature, double span_low, double span_high,
                                  std::uint8_t look);

// The user's dish and ball: `offer_*` switched to at once. True when a toy
// came into play. Nothing happens without the matching plaything.
bool serve_dish(Creature& creature, double span_low, double span_high);
bool roll_ball(Creature& creature, double span_low, double span_high, std::uint8_t look);

// One step of walking or running to the ball; true when in place. `running`
// keeps whether the creature ran, to keep running a while; none runs only
// when far.
bool reach_ball_at(Creature& creature, Ball& ball, double span_low, double span_high, bool* running,
                   double reach, double dt);

// The built-in toy activities' steps.
void step_meal(Creature& creature, double dt);
void step_chase(Chase& chase, Creature& creature, double dt);
void step_play(Play& play, Creature& creature, double dt);

// The toy's own update each tick, before the activity's step.
void update(Creature& creature, double dt);

// Applies one cue of own play to the toy.
void cue(Creature& creature, const creature::play::Cue& cue);

// Lets the toy go: a dish is left over, a ball rests; both then fade.
void let_go(Creature& creature);

// Whether the toy is held by a cue (a ball, or a dish's bite).
bool held(const Creature& creature);

// The props to draw: the toy in play, then the foam.
std::vector<ToyView> props(const Creature& creature);

// The toy entry of the scene, relative to the creature's scene position.
std::optional<creature::scene::SceneToy> scene_toy(const Creature& creature, double cx, double cy);

// A change of kind: a toy the new kind does not have leaves play, the foam
// goes without suds, and a toy activity left without its toy ends.
void set_toys(Creature& creature, std::span<const creature::kind::Plaything> playthings);

// A change of playbook ends a running own play.
void set_plays(Creature& creature, const creature::play::Plays& plays);

}  // namespace quenlo::behavior::toys
