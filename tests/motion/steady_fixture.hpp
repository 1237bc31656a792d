#pragma once
// An animator on a creature of the shipped models' size (30 joints, arms,
// legs, an antenna, face controls), updated 75 times a second with the
// pointer moving near it, standing or walking: the steady state that the
// update benchmarks time and the allocation tests check.

#include "creature/asset.hpp"
#include "creature/frame.hpp"
#include "creature/scene.hpp"
#include "motion/animator.hpp"

namespace quenlo::motion::test {

class SteadyAnimator {
  public:
    // `speed` in points per second; the first eight seconds of updates are
    // run, past the entrance of every spring, track and effect.
    SteadyAnimator(creature::scene::State state, float speed);
    SteadyAnimator(const SteadyAnimator&) = delete;
    SteadyAnimator& operator=(const SteadyAnimator&) = delete;

    void step();
    const creature::frame::CreatureFrame& frame() const { return frame_; }

  private:
    creature::asset::CreatureAsset asset_;
    Animator animator_;
    creature::frame::CreatureFrame frame_;
    creature::scene::Scene scene_;
    float speed_ = 0;
    float t_ = 0;  // seconds since the start
};

}  // namespace quenlo::motion::test
