#pragma once
// Figures the behaviour and the animator share about the creature's world.

namespace quenlo::creature {

// The one gravity of every fall, hop, jump and throw of the creature and its
// toys, in units (the creature's size) per second squared.
inline constexpr double gravity = 16.5;

// A height above the floor line of at most this many points counts as
// standing on the floor.
inline constexpr double floor_slack = 0.5;

// Clips, antics and playbooks count in frames at this many per second.
inline constexpr double frames_per_second = 30.0;

}  // namespace quenlo::creature
