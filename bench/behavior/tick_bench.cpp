// The behaviour's per-frame work: ticks and the scene, with the heap
// allocations of each iteration counted (the steady state should make none
// beyond the reaction lists, which keep their capacity).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "allocations.hpp"
#include "behavior/creature.hpp"

namespace {

using quenlo::behavior::Creature;
using quenlo::behavior::Ground;
using quenlo::behavior::Point;

Ground room() {
    Ground g;
    g.left = 0.0;
    g.right = 1800.0;
    g.top = 1000.0;
    return g;
}

// A creature that has lived a while, with a pointer moving over it.
Creature settled() {
    Creature c(0.0, 1920.0, 7);
    for (int i = 0; i < 3000; ++i) {
        const double px = 900.0 + 300.0 * std::sin(i * 0.05);
        c.set_pointer(Point{px, 80.0});
        c.push_trail(px, 80.0);
        c.tick(room(), 0, 1.0 / 60.0);
    }
    return c;
}

void BM_Tick(benchmark::State& state) {
    Creature c = settled();
    const Ground g = room();
    int i = 0;
    const std::size_t before = quenlo::bench::allocations();
    for (auto _ : state) {
        const double px = 900.0 + 300.0 * std::sin(++i * 0.05);
        c.set_pointer(Point{px, 80.0});
        c.push_trail(px, 80.0);
        c.tick(g, 0, 1.0 / 60.0);
        benchmark::DoNotOptimize(c.x);
    }
    state.counters["allocs/iter"] = benchmark::Counter(
        double(quenlo::bench::allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Tick);

void BM_Scene(benchmark::State& state) {
    const Creature c = settled();
    const std::size_t before = quenlo::bench::allocations();
    for (auto _ : state) {
        auto scene = c.scene(0);
        benchmark::DoNotOptimize(scene);
    }
    state.counters["allocs/iter"] = benchmark::Counter(
        double(quenlo::bench::allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Scene);

// A frame as the app core runs it: a few ticks, then the scene.
void BM_Frame(benchmark::State& state) {
    Creature c = settled();
    const Ground g = room();
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k)
            c.tick(g, 0, 0.0875);
        auto scene = c.scene(0);
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_Frame);

}  // namespace
