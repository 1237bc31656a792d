// The detail window's costs on the raster painter: from the request to the
// opening's first frame on screen (the window made once, as in the program:
// the show draws the picture of its content the frames play on, and the
// first frame paints it), and what a window left hidden holds afterwards
// (the "timers" counter: the sky's clock, and the layers' ticker; both 0).
// And the opening as the program asks for it, with every module's settings
// rendered first: the main thread's own processor time from the request to
// the first frame painted, the first opening of a window just made and a
// later one (each window must open within 50 ms of it).
#include <benchmark/benchmark.h>

#include <ctime>

#include "all_modules.hpp"
#include "ui/detail/shell.hpp"
// clang-format off
#include "base/i18n/core.hpp"
#include "offscreen_app.hpp"
#include "test_support/paint_count.hpp"
#include "ui/window/key_panel.hpp"
#include "ui/layer/ticker.hpp"
// clang-format on

#include <QApplication>
#include <QElapsedTimer>

namespace {

using namespace quenlo;
using ui::detail::Place;
using ui::detail::Shell;
using Paints = test_support::PaintCount;

i18n::Tr english() {
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    tr.name = "Olive";
    return tr;
}

void until_painted(const Paints& paints) {
    const std::int64_t before = paints.count;
    for (int i = 0; i < 1000 && paints.count == before; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Runs the event loop for a while (the closing's frames end).
void run_for(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Seconds of processor time the calling thread has used.
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_DetailFirstFrame(benchmark::State& state) {
    bench::offscreen_app();
    const i18n::Tr tr = english();
    Shell shell(tr, {});
    const std::vector<Place> both{Place::Conversation, Place::Settings};
    shell.set_places(both, tr);
    Paints paints(&shell.panel());
    for (auto _ : state) {
        shell.show(Place::Settings, 700, 100);
        until_painted(paints);
        state.PauseTiming();
        shell.hide();
        run_for(400);
        state.ResumeTiming();
    }
    // Hidden after its closing: no clock, nothing animating.
    state.counters["timers"] =
        (shell.has_clock() ? 1.0 : 0.0) + (ui::layer::ticker::timer_active() ? 1.0 : 0.0);
    state.counters["visible"] = shell.visible() ? 1.0 : 0.0;
}
BENCHMARK(BM_DetailFirstFrame)->Unit(benchmark::kMillisecond);

// The program's opening: the settings rendered, the window shown, until its
// first frame is painted.
void open_as_the_program_does(Shell& shell, const bench::AllModules& all, const Paints& paints,
                              Place place) {
    shell.render_settings(all.givens, [](std::string_view, module::Input) {});
    shell.show(place, 700, 100);
    until_painted(paints);
}

// range(0): 1 for the first opening of a window just made, 0 for a later
// opening; range(1): 0 on the settings, 1 on the conversation page (as an
// answer opens it). Timed by the main thread's processor time.
void BM_DetailOpening(benchmark::State& state) {
    bench::offscreen_app();
    const bool first = state.range(0) == 1;
    const Place place = state.range(1) == 1 ? Place::Conversation : Place::Settings;
    const bench::AllModules& all = bench::all_modules();
    const std::vector<Place> both{Place::Conversation, Place::Settings};
    std::unique_ptr<Shell> shell;
    std::unique_ptr<Paints> paints;
    const auto made = [&] {
        paints.reset();
        shell = std::make_unique<Shell>(*all.tr, ui::detail::Handlers{});
        shell->set_places(both, *all.tr);
        paints = std::make_unique<Paints>(&shell->panel());
        run_for(300);
    };
    if (!first) {
        made();
        open_as_the_program_does(*shell, all, *paints, place);
        shell->hide();
        run_for(400);
    }
    double most = 0;
    for (auto _ : state) {
        if (first) {
            made();
        }
        const double from = thread_seconds();
        open_as_the_program_does(*shell, all, *paints, place);
        const double spent = thread_seconds() - from;
        state.SetIterationTime(spent);
        most = std::max(most, spent);
        shell->hide();
        run_for(400);
    }
    state.counters["most_ms"] = most * 1000;
}
BENCHMARK(BM_DetailOpening)
    ->ArgNames({"first", "talk"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
