// One frame of the welcome's hatching on the raster painter, per kind: the
// clock moves a sixtieth of a second, the ticker steps the keyframes played
// from the hatching's precomputed poses, the illustration repaints what
// moved. The hatching starts over when it ends, so every phase is measured.
// The aim is at most 4 ms of main-thread time a frame.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "offscreen_app.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/palette.hpp"
#include "ui/detail/welcome/art/hatching.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/layer/ticker.hpp"

namespace {

using namespace quenlo;
namespace design = ui::design;
namespace art = ui::welcome::art;

// The canvas of 160 x 150 units at two points a unit.
constexpr double SCALE = 2;
constexpr QSize CANVAS{320, 300};

void BM_WelcomeHatchingFrame(benchmark::State& state) {
    bench::offscreen_app();
    auto clock = std::make_shared<ui::layer::ManualClock>();
    ui::layer::set_clock(clock);
    const std::optional<bool> motion = design::motion::forced();
    design::motion::forced() = false;
    const auto& habitat = *design::habitat::all()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(habitat.key));
    {
        ui::layer::LayerHost host(nullptr);
        host.resize(CANVAS);
        art::Hatching hatching;
        const art::Figure figure = art::figure_of(habitat.key);
        hatching.shape(figure, SCALE);
        design::palette::Palette p = design::palette::current();
        p.habitat = &habitat;
        hatching.paint(art::theme_for(habitat.key, 0), p.rgb(design::palette::token(0)));
        host.root().add(hatching.root());
        host.show();
        hatching.replay();
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
        }
        int frame = 0;
        for (auto _ : state) {
            clock->advance(1.0 / 60);
            if (++frame > ui::welcome::hatch::SAMPLES) {
                frame = 0;
                hatching.replay();
            }
            ui::layer::ticker::tick();
            const int before = host.paint_count();
            for (int i = 0; i < 50 && host.paint_count() == before; ++i) {
                QCoreApplication::processEvents();
            }
        }
    }
    design::motion::forced() = motion;
    ui::layer::set_clock(nullptr);
}
BENCHMARK(BM_WelcomeHatchingFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Starting the hatching: the 163 poses worked out and handed to the layers.
void BM_WelcomeHatchingStart(benchmark::State& state) {
    bench::offscreen_app();
    const std::optional<bool> motion = design::motion::forced();
    design::motion::forced() = false;
    art::Hatching hatching;
    hatching.shape(art::Figure::Cub, SCALE);
    for (auto _ : state) {
        hatching.replay();
    }
    design::motion::forced() = motion;
}
BENCHMARK(BM_WelcomeHatchingStart)->Unit(benchmark::kMillisecond);

}  // namespace
