// The detail window open on the settings' first page (the kinds' portraits
// and list) with nothing changing, per habitat, on the raster painter: each
// iteration is one second of waiting, the clock moved by the layers' ticker's
// steps at its timer's rate, the window repainting what moved after each
// (the tufts' and stems' sways, the motes, the glints, the portrait's breath,
// the zuvur case's sunbeams). Its processor time is the main thread's share
// of a core the window adds (1 ms an iteration is 0.1 %). The counters: paint
// events of the window's widgets a second, and the case's repaints a second.
// Run under `valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='*measured_second*'` with --benchmark_filter to compare
// builds by instructions a second on a loaded machine.
#include <benchmark/benchmark.h>

// clang-format off
// The window's header first: the pocket's headers it holds come before Qt's keywords.
#include "all_modules.hpp"
#include "ui/detail/shell.hpp"
#include "offscreen_app.hpp"
#include "test_support/paint_count.hpp"
#include "ui/design/habitat.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/layer/ticker.hpp"
#include "ui/design/portraits.hpp"
#include "ui/window/key_panel.hpp"
// clang-format on

#include <QApplication>
#include <QImage>

namespace {

using namespace quenlo;
using ui::detail::Place;
using ui::detail::Shell;
using Paints = test_support::PaintCount;

// A second of the clock in the layers' ticker's steps, at the rate its
// timer runs at for what animates, the window repainting after each.
void wait_a_second(ui::layer::ManualClock& clock) {
    for (double waited = 0; waited < 1;) {
        const double step = 1 / ui::layer::ticker::rate();
        clock.advance(step);
        waited += step;
        ui::layer::ticker::tick();
        QCoreApplication::processEvents();
    }
}

// One measured second, apart from the opening's and the closing's seconds
// so that callgrind may count it alone
// (--collect-atstart=no --toggle-collect='*measured_second*').
[[gnu::noinline]] void measured_second(ui::layer::ManualClock& clock) {
    wait_a_second(clock);
}

void BM_DetailWaiting(benchmark::State& state) {
    bench::offscreen_app();
    auto clock = std::make_shared<ui::layer::ManualClock>();
    ui::layer::set_clock(clock);
    const auto& habitat = *ui::design::habitat::all()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(habitat.key));
    ui::design::habitat::set_current(habitat);
    // The portraits as the program draws them: at twice their size in
    // points, larger than the stage shows them.
    for (const auto* kind : ui::design::habitat::all()) {
        QImage portrait(512, 512, QImage::Format_ARGB32_Premultiplied);
        portrait.fill(QColor(90, 140, 200, 220));
        portrait.setDevicePixelRatio(2);
        ui::portraits::store(std::string(kind->key), portrait);
    }
    const bench::AllModules& all = bench::all_modules();
    {
        Shell shell(*all.tr, {});
        const std::vector<Place> both{Place::Conversation, Place::Settings};
        shell.set_places(both, *all.tr);
        shell.render_settings(all.givens, [](std::string_view, module::Input) {});
        shell.show(Place::Settings, 700, 100);
        // The opening plays and the page settles.
        for (int i = 0; i < 3; ++i) {
            wait_a_second(*clock);
        }
        const auto* case_host = dynamic_cast<const ui::layer::LayerHost*>(&shell.case_view());
        const int case_before = case_host != nullptr ? case_host->paint_count() : 0;
        Paints paints(&shell.panel());
        std::int64_t seconds = 0;
        for (auto _ : state) {
            measured_second(*clock);
            ++seconds;
        }
        const double n = seconds > 0 ? static_cast<double>(seconds) : 1;
        state.counters["paints"] = static_cast<double>(paints.count) / n;
        state.counters["case"] =
            case_host != nullptr ? (case_host->paint_count() - case_before) / n : 0;
        shell.hide();
        for (int i = 0; i < 2; ++i) {
            wait_a_second(*clock);
        }
    }
    ui::portraits::clear();
    ui::design::habitat::set_current(*ui::design::habitat::all()[0]);
    ui::layer::set_clock(nullptr);
}
BENCHMARK(BM_DetailWaiting)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
