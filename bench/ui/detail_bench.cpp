// The detail window's costs on the raster painter: from the request to the
// opening's first frame on screen (the window made once, as in the program:
// the show draws the picture of its content the frames play on, and the
// first frame paints it), and what a window left hidden holds afterwards
// (the "timers" counter: the sky's clock, and the layers' ticker; both 0).
#include <benchmark/benchmark.h>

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

}  // namespace
