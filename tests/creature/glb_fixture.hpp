#pragma once
// Builds small GLB models in memory for the loader's tests: a valid
// two-bone creature to start from, which each test bends into the fault it
// needs before writing it out.

#include "test_support/glb_builder.hpp"

namespace quenlo::test {

struct GlbBuilder : test_support::GlbBuilder {
    // Nodes of the two-bone creature.
    static constexpr int armature = 0;
    static constexpr int root = 1;
    static constexpr int spine = 2;
    static constexpr int socket = 3;
    static constexpr int gaze = 4;
    static constexpr int body = 5;

    // armature > root > spine > socket_mouth; armature > ctrl_gaze;
    // armature > body (a skinned triangle); one clip "wave".
    static GlbBuilder two_bones();
};

}  // namespace quenlo::test
