// One tick of the app core with all 25 modules of the registry, busy (a
// signal to handle), left to itself, and standing still, with the heap
// allocations of each tick counted. A still tick should allocate nothing but
// the screen list, which is read again once a second, and the props it draws.
#include <benchmark/benchmark.h>

#include "allocations.hpp"
#include "app/state.hpp"
#include "app/steady/steady_core.hpp"

namespace {

using namespace quenlo;
using Bench = app::testing::SteadyCore;

// Runs `step` for every iteration and counts the allocations per iteration.
template <class Step>
void measure(benchmark::State& state, Step step) {
    const std::size_t before = quenlo::bench::allocations();
    for (auto _ : state) {
        step();
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(quenlo::bench::allocations() - before),
                           benchmark::Counter::kAvgIterations);
}

void BM_TickBusy(benchmark::State& state) {
    Bench bench;
    measure(state, [&] {
        bench.core->sender().send(app::signals::Signal(app::signals::signal::KeyChanged{}));
        bench.step();
    });
}
BENCHMARK(BM_TickBusy);

void BM_TickStill(benchmark::State& state) {
    Bench bench;
    measure(state, [&] { bench.step(); });
}
BENCHMARK(BM_TickStill);

// The steady still frame.
void BM_TickStanding(benchmark::State& state) {
    Bench bench;
    bench.stand();
    measure(state, [&] { bench.step(); });
}
BENCHMARK(BM_TickStanding);

// The animation step alone on that frame.
void BM_AnimateStanding(benchmark::State& state) {
    Bench bench;
    bench.stand();
    app::tick::Room room;
    room.displays = std::make_shared<const std::vector<ui::displays::Display>>(1, bench.screen);
    room.home = bench.screen;
    room.left = 0.0;
    room.right = 1700.0;
    room.top = 900.0;
    bench.core->animate(room, 0.016);
    measure(state, [&] { benchmark::DoNotOptimize(bench.core->animate(room, 0.016)); });
}
BENCHMARK(BM_AnimateStanding);

}  // namespace
