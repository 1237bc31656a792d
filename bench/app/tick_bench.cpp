// One tick of the app core with all 25 modules of the registry, busy (a
// signal to handle) and still (nothing changes), with the heap allocations
// of each tick counted. A still tick should allocate nothing but the screen
// list, which is read again once a second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "allocations.hpp"
#include "app/core.hpp"
#include "app/standins/attach.hpp"
#include "modules/all.hpp"

namespace {

using namespace quenlo;
using namespace std::chrono_literals;

struct Bench {
    Bench() {
        ui::displays::Display screen;
        screen.frame = {0, 0, 1920, 1080};
        screen.visible = {0, 0, 1920, 1040};
        screen.fps = 60;
        const env::Environment environment = env::fixed({{"QUENLO_SAFE_BOOT", "1"}});
        app::core::Parts parts;
        parts.modules = [environment] { return modules::all(environment); };
        parts.prefs = [] { return prefs::Prefs::open(std::nullopt); };
        parts.environment = environment;
        parts.displays = [screen] { return std::vector<ui::displays::Display>{screen}; };
        parts.clock = [this] { return now; };
        parts.timers = [](double, std::function<void()>) {
            return std::make_unique<app::ticker::Timer>();
        };
        parts.links = [](const ui::displays::Display&, double, ui::frame_link::Callback) {
            return std::unique_ptr<ui::frame_link::FrameLink>();
        };
        parts.fire = [](bool, double) {};
        parts.design = false;
        auto journal = std::make_shared<app::standins::Journal>();
        journal->keep = false;
        app::standins::attach(parts, journal);
        core = app::core::Core::start(std::move(parts));
        for (int i = 0; i < 120; ++i) {
            step();
        }
    }
    ~Bench() { core->quit(); }

    void step() {
        now += 16ms;
        core->tick(false, 0.0);
    }

    app::ticker::Instant now = app::ticker::Instant{} + 1h;
    std::unique_ptr<app::core::Core> core;
};

void BM_TickBusy(benchmark::State& state) {
    Bench bench;
    const std::size_t before = quenlo::bench::allocations();
    for (auto _ : state) {
        bench.core->sender.send(app::signals::Signal(app::signals::signal::KeyChanged{}));
        bench.step();
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(quenlo::bench::allocations() - before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickBusy);

void BM_TickStill(benchmark::State& state) {
    Bench bench;
    const std::size_t before = quenlo::bench::allocations();
    for (auto _ : state) {
        bench.step();
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(quenlo::bench::allocations() - before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickStill);

}  // namespace
