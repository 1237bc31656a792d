// The frame update at steady state on a creature of the shipped models' size
// (30 joints, arms, legs, an antenna, face controls): standing with the
// pointer moving near it, and walking. Each run also checks that a steady
// update allocates nothing.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "allocations.hpp"
#include "steady_fixture.hpp"

namespace {

using namespace quenlo;
using creature::scene::State;

void steady_update(benchmark::State& state, State animation_state, float speed) {
    motion::test::SteadyAnimator animator(animation_state, speed);
    std::size_t before = bench::allocations();
    std::size_t updates = 0;
    for (auto _ : state) {
        animator.step();
        ++updates;
        benchmark::DoNotOptimize(animator.frame().skin.data());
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
