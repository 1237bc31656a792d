#pragma once
// Small numeric routines of the procedural body layers: the share of each
// body layer among the playing clips, the dance spin's timing and rotation
// extraction from current world matrices.

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <span>

#include "motion/meta.hpp"
#include "motion/mixer.hpp"

namespace quenlo::motion::body {

// w² (3 - 2w) of w clamped to 0..1.
float smoothstep(float w);

// The rotation of a matrix's upper 3×3 part; the identity when it is not
// finite or its squared length is at most 1e-8.
glm::quat rot_of(const glm::mat4& m);

// Shares of the eight body layers, in the order L S Q F B M P R.
using Coverage = std::array<float, 8>;

// Adds x × each track's eased weight / the sum of the eased weights to every
// layer its clip drives; false (nothing added) when that sum is 0 or less.
bool accumulate(Coverage& coverage, std::span<const meta::ClipInfo> clips,
                std::span<const mixer::Track> tracks, float x);

// The dance's timing in beats: the wind-up start, the spin start and, when
// `has_end`, the spin end.
struct DanceWindow {
    float start = 0;
    float takeoff = 0;
    float end = 0;
    bool has_end = false;
};

// Turns made by beat x, as a fraction of one turn.
float dance_turns(const DanceWindow& window, float x);

// The first of 240 evenly spaced beats after the takeoff, up to the end, at
// which the turns reach 1; the end when none does.
float spin_land(const DanceWindow& window);

}  // namespace quenlo::motion::body
