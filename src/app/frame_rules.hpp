#pragma once
// The small rules of the animation step that need no core: how a frame's
// time is cut into behaviour steps, where a carried creature goes and which
// edge it is held over, the night hours, how long a hiding lasts, and the
// states a `hide` stance walks through.

#include <cstdint>
#include <optional>

#include "app/hide_for.hpp"
#include "behavior/creature.hpp"
#include "behavior/ground.hpp"

namespace quenlo::app::frame {

// A frame's time, at most 1 s (not a number counts as 0), in equal steps of
// at most 0.1 s.
struct Steps {
    double dt = 0.0;  // the frame's time as clamped
    int count = 1;
    double each = 0.0;
};
[[nodiscard]] Steps steps_of(double dt);

// Where a carried creature goes for a wanted place (x and height above the
// floor), and the edge it is held past: right or left beyond a closed side,
// or below the floor, by more than 0.28 of its size. Without bounds (the
// behaviour never had a room) it only stays above the floor.
struct CarriedPlace {
    double x = 0.0;
    double height = 0.0;
    std::optional<creature::scene::HideEdge> edge;
};
[[nodiscard]] CarriedPlace carried_place(double x, double height, double size,
                                         const behavior::Ground& ground, bool bounded);

// Moves a carried creature toward a wanted place: clamped, with the edge it
// is held past and that edge's timer restarted when the edge changes or is
// none. Nothing when the creature is not carried.
void carry_to(behavior::Creature& creature, double x, double height);

// Night is from 21:00 to 06:00; no hour (the clock failed) counts as day.
[[nodiscard]] bool night(std::optional<int> hour);
// The local hour now, when the clock and the time zone answer.
[[nodiscard]] std::optional<int> local_hour();

// How long a hiding lasts, in seconds; none until called back (or for
// `Setting`, which the caller resolves first).
[[nodiscard]] std::optional<double> hiding_seconds(HideFor length);

// Where a `hide` stance stands in taking the creature away.
enum class StanceHiding : std::uint8_t {
    None,        // no stance hiding
    Asked,       // the stance asked the creature to hide
    Hidden,      // hidden by the stance
    OutOfHands,  // hidden by the user, or called back: the stance leaves it be
};

// One frame of the hiding a `hide` stance asks for.
struct StanceStep {
    StanceHiding state = StanceHiding::None;
    bool hide = false;       // hide the creature now, until called
    bool come_back = false;  // the stance ended: bring it back if it is still away
};
// `held`: some `hide` stance is held; `hidden`: the creature is hidden and
// not coming back; `may_hide`: nothing keeps it from hiding now.
[[nodiscard]] StanceStep stance_step(StanceHiding state, bool held, bool hidden, bool may_hide);

// A pointer near a resting creature: how far it is from the body's centre,
// in the creature's units, and how long it has rested in place (seconds).
struct PointerNear {
    double distance = 0.0;
    double resting_for = 0.0;
};
// Within this many units the creature may answer the pointer.
inline constexpr double pointer_reach_units = 2.0;
// A pointer resting this long near a resting creature is one it no longer
// answers: its games (the hunt, stroking, the antennae's push) want a moving
// pointer, and the lean toward a still one has settled by then.
inline constexpr double pointer_rest_seconds = 1.5;
// Whether the pointer keeps the creature ticking at full rate: near it and
// moved lately. A pointer not a number counts as far.
[[nodiscard]] bool pointer_stirs(PointerNear pointer);

}  // namespace quenlo::app::frame
