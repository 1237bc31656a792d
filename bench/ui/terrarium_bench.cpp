// One ambient frame of the detail window's scenery at 860 x 620 on the raster
// painter, per habitat: the clock moves a thirtieth of a second, the ticker
// steps the moving layers, the case repaints what moved. The still layers
// (sky, banks, ground) come from their pictures. At 30 frames a second the
// share of a core is 3 % per millisecond of a frame; the "painted" counter
// is the share of the case's area repainted per frame. `InItsCase` clips the
// scenery to the habitat's case outline as the window does: a plain rounded
// rectangle by its corners, any other outline (most habitats') by a mask.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <optional>

#include "offscreen_app.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/detail/terrarium/scenery/scenery.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/layer/render.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/ticker.hpp"

namespace {

using namespace quenlo;
namespace design = ui::design;
using ui::terrarium::scenery::Scenery;

constexpr QSize CASE{860, 620};

double area(const QRegion& region) {
    double a = 0;
    for (const QRect& r : region) {
        a += static_cast<double>(r.width()) * r.height();
    }
    return a;
}

// The case's outline on its root layer, as the window clips it.
void clip_to_case(ui::layer::Layer& root, const design::habitat::Habitat& habitat) {
    const auto& radii = habitat.forms.case_radii;
    const auto& r = radii.radii;
    if (radii.shape == 0 && std::ranges::all_of(r, [&](double v) { return v == r[0]; })) {
        root.set_corner_radius(r[0]);
        root.set_masks_to_bounds(true);
        return;
    }
    auto mask = ui::layer::ShapeLayer::make();
    mask->set_frame(QRectF(QPointF(), QSizeF(CASE)));
    mask->set_path(design::pebble::path(QRectF(QPointF(), QSizeF(CASE)), radii));
    mask->set_fill(Qt::black);
    root.set_mask(mask);
}

void ambient_frames(benchmark::State& state, bool in_case) {
    bench::offscreen_app();
    auto clock = std::make_shared<ui::layer::ManualClock>();
    ui::layer::set_clock(clock);
    const auto& habitat = *design::habitat::all()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(habitat.key));
    {
        // Not shown: the frame is painted into an image as the window's
        // backing store would be, without the offscreen platform's own
        // copies.
        ui::layer::LayerHost host(nullptr, ui::layer::LayerHost::Orientation::flipped);
        host.resize(CASE);
        Scenery scenery(QSizeF(CASE), habitat, [] { return std::optional<std::int64_t>(); });
        design::palette::Palette p = design::palette::current();
        p.habitat = &habitat;
        scenery.add_to(host.root());
        if (in_case) {
            clip_to_case(host.root(), habitat);
        }
        scenery.layout(QSizeF(CASE));
        scenery.restyle(p);
        scenery.animate();
        QCoreApplication::processEvents();
        QImage store(CASE, QImage::Format_ARGB32_Premultiplied);
        store.fill(Qt::black);
        host.render(&store);
        double painted = 0;
        double repaints = 0;
        std::int64_t frames = 0;
        for (auto _ : state) {
            clock->advance(1.0 / 30);
            ui::layer::ticker::tick();
            // The host works out what changed, then paints that region.
            QCoreApplication::processEvents();
            const QRegion dirty = host.dirty();
            if (!dirty.isEmpty()) {
                host.render(&store, dirty.boundingRect().topLeft(), dirty, QWidget::RenderFlags());
            }
            painted += area(dirty);
            repaints += dirty.isEmpty() ? 0 : 1;
            ++frames;
        }
        state.counters["painted"] =
            frames > 0 ? painted / frames / (CASE.width() * CASE.height()) : 0;
        // Repaints a second at 30 frames a second.
        state.counters["repaints"] = frames > 0 ? repaints / frames * 30 : 0;
        scenery.stop();
    }
    ui::layer::set_clock(nullptr);
    design::palette::set_phase(design::sky::SkyPhase::Day);
}

void BM_TerrariumAmbientFrame(benchmark::State& state) {
    ambient_frames(state, false);
}
BENCHMARK(BM_TerrariumAmbientFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_TerrariumAmbientFrameInItsCase(benchmark::State& state) {
    ambient_frames(state, true);
}
BENCHMARK(BM_TerrariumAmbientFrameInItsCase)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The whole case drawn at once (a show, a resize): the pictures are made
// again each time here.
void BM_TerrariumWholeCase(benchmark::State& state) {
    bench::offscreen_app();
    const auto& habitat = *design::habitat::all()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(habitat.key));
    auto root = ui::layer::Layer::make();
    root->set_anchor({0, 0});
    root->set_bounds(QRectF(QPointF(), QSizeF(CASE)));
    Scenery scenery(QSizeF(CASE), habitat, [] { return std::optional<std::int64_t>(); });
    design::palette::Palette p = design::palette::current();
    p.habitat = &habitat;
    scenery.add_to(*root);
    scenery.layout(QSizeF(CASE));
    scenery.restyle(p);
    for (auto _ : state) {
        for (const auto& r : scenery.roots()) {
            r->picture.valid = false;
        }
        benchmark::DoNotOptimize(ui::layer::render_image(*root, CASE));
    }
    scenery.stop();
    design::palette::set_phase(design::sky::SkyPhase::Day);
}
BENCHMARK(BM_TerrariumWholeCase)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
