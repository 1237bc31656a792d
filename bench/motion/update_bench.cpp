// The frame update at steady state on a creature of the shipped models' size
// (30 joints, arms, legs, an antenna, face controls): standing with the
// pointer moving near it, and walking. Each run also checks that a steady
// update allocates nothing.

#include <benchmark/benchmark.h>

#include <cmath>

#include "allocations.hpp"
#include "model_fixture.hpp"
#include "motion/animator.hpp"

namespace {

using namespace quenlo;
using creature::scene::State;

creature::scene::Scene scene_of(State state, float speed) {
    creature::scene::Scene s;
    s.state = state;
    s.velocity = {speed, 0};
    s.pointer_known = 1;
    s.excitement = 0.3f;
    return s;
}

void steady_update(benchmark::State& state, State animation_state, float speed) {
    creature::asset::CreatureAsset asset = motion::test::creature_model();
    motion::Animator animator = motion::Animator::with_meta(asset, motion::meta::Meta::defaults());
    creature::frame::CreatureFrame frame;
    creature::scene::Scene scene = scene_of(animation_state, speed);
    const float dt = 1.0f / 75;
    float t = 0;
    auto step = [&] {
        t += dt;
        scene.tick += 1;
        scene.position.x += speed * dt;
        scene.pointer = {60 * std::sin(t), 80 + 30 * std::cos(0.7f * t)};
        animator.update_into(scene, frame, dt);
    };
    for (int i = 0; i < 600; ++i)
        step();  // past the entrance of every spring, track and effect
    std::size_t before = bench::allocations();
    std::size_t updates = 0;
    for (auto _ : state) {
        step();
        ++updates;
        benchmark::DoNotOptimize(frame.skin.data());
    }
    std::size_t made = bench::allocations() - before;
    state.counters["allocations_per_update"] =
        static_cast<double>(made) / static_cast<double>(std::max<std::size_t>(updates, 1));
    if (made != 0)
        state.SkipWithError("a steady-state update allocated");
}

void update_standing(benchmark::State& state) {
    steady_update(state, State::Stand, 0);
}
BENCHMARK(update_standing);

void update_walking(benchmark::State& state) {
    steady_update(state, State::Walk, 40);
}
BENCHMARK(update_walking);

}  // namespace
