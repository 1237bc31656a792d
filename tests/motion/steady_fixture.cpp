/*
 * Feeds an animator a repeatable scene: each step moves the clock, tick, position and pointer
 * first, then updates into the one reused frame.
 */
#include "steady_fixture.hpp"

#include <cmath>

#include "model_fixture.hpp"

namespace quenlo::motion::test {

namespace {

constexpr float dt = 1.0f / 75;

}  // namespace

// asset_ is declared before animator_, so it is already built when with_meta reads it.
SteadyAnimator::SteadyAnimator(creature::scene::State state, float speed)
    : asset_(creature_model()),
      animator_(Animator::with_meta(asset_, meta::Meta::defaults())),
      speed_(speed) {
    scene_.state = state;
    scene_.velocity = {speed, 0};
    scene_.pointer_known = 1;
    scene_.excitement = 0.3f;
    for (int i = 0; i < 600; ++i)
        step();
}

void SteadyAnimator::step() {
    t_ += dt;
    scene_.tick += 1;
    scene_.position.x += speed_ * dt;
    scene_.pointer = {60 * std::sin(t_), 80 + 30 * std::cos(0.7f * t_)};
    animator_.update_into(scene_, frame_, dt);
}

}  // namespace quenlo::motion::test
