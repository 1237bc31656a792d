#pragma once
// Hand drafts of the shared clips a user sees most: walking, sleeping, being
// picked up, dropped and landing, coming and going, and the short reactions.
// Every kind plays them; a kind's own recipe of the same name wins.

#include "maker/moves.hpp"

namespace quenlo::maker {

Recipes core_recipes();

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
