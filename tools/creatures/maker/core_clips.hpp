#pragma once
// Hand drafts of the shared clips every kind plays: walking and rolling,
// sleeping, being picked up, falling and landing, clinging and hanging, coming
// and going, the short reactions, the moods and the idle antics. A kind's own
// recipe of the same name wins.

#include "maker/moves.hpp"

namespace quenlo::maker {

Recipes core_recipes();
// The shared idle antics (stretch, wave, sneeze, peek, hop, hum, trip, balance,
// slow blink, a look at the time) and the moods (petted, sad, dancing, quiet in
// a call, focused, a new colour), added to `r`.
void add_antic_recipes(Recipes& r);
void add_mood_recipes(Recipes& r);

// Both arms through the given raise keys (degrees, mirrored).
void arm_keys(Draft& d, std::vector<Key> keys);
// A circling sway of `bone` (turns about x and z a quarter period apart), from
// f0 to f1, easing in and out: a head or body going round and round.
void circling(Draft& d, const std::string& bone, float f0, float f1, float deg, float period);

// A landing at frame 0: the body squashes by `depth`, rebounds and settles; the
// arms and head follow through.
void landing(Draft& d, float depth);
// A walking cycle over the whole clip, dipping and squashing on every step.
void stepping(Draft& d, float stride_deg, float bob, float arm_deg, float steps, float squash);
// Held up by the grab point over the whole clip (loops): hanging a little
// stretched, legs swinging `swing_deg` like a pendulum.
void dangling(Draft& d, float swing_deg);
// Flailing over the whole clip (loops): arms up and thrashing, legs kicking,
// eyes and mouth wide; `beats` thrashes per loop.
void flailing(Draft& d, float beats);
// Asleep over the whole clip: eyes shut, head down, one slow deep breath per
// clip length, the mouth opening on it.
void asleep(Draft& d);
// A yawn from f0 to f1: the breath in lifts the head and arms, the mouth opens
// wide with the eyes shut, then everything sinks a little.
void yawning(Draft& d, float f0, float f1);

}  // namespace quenlo::maker
