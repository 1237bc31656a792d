#pragma once
// The one way the motion tests reach into an animator's records to set up a
// case; everything else reads them through model(), pose() and memory().

#include "motion/animator.hpp"

namespace quenlo::motion::test {

struct Seam {
    static Model& model(Animator& a) { return a.model_; }
    static Pose& pose(Animator& a) { return a.pose_; }
    static Memory& memory(Animator& a) { return a.memory_; }
};

}  // namespace quenlo::motion::test
