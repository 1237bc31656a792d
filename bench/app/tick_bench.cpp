// One tick of the app core with all 25 modules of the registry, busy (a
// signal to handle), left to itself, and standing still, with the heap
// allocations of each tick counted. A still tick should allocate nothing but
// the screen list, which is read again once a second, and the props it draws.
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
        screen.frame = {0, 0, 1920, 1080};
        screen.visible = {0, 0, 1920, 1040};
        screen.fps = 60;
        const env::Environment environment = env::fixed({{"QUENLO_SAFE_BOOT", "1"}});
        app::core::Parts parts;
        parts.modules = [environment] { return modules::all(environment); };
        parts.prefs = [] { return prefs::Prefs::open(std::nullopt); };
        parts.environment = environment;
        parts.displays = [this] { return std::vector<ui::displays::Display>{screen}; };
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

    ui::displays::Display screen;
    app::ticker::Instant now = app::ticker::Instant{} + 1h;
    std::unique_ptr<app::core::Core> core;
};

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

// The creature stands idle with nothing in play (an activity it had
// already chosen may start once more: set it again until it stays).
void stand(Bench& bench) {
    behavior::Creature& c = *app::core::records(*bench.core).figure.creature;
    for (int i = 0; i < 100; ++i) {
        c.doing = behavior::Idle{1e9};
        c.toy = std::monostate{};
        c.foam = {};
        bench.step();
        if (c.is<behavior::Idle>() && c.props().empty()) {
            break;
        }
    }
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
    stand(bench);
    measure(state, [&] { bench.step(); });
}
BENCHMARK(BM_TickStanding);

// The animation step alone on that frame.
void BM_AnimateStanding(benchmark::State& state) {
    Bench bench;
    stand(bench);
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
