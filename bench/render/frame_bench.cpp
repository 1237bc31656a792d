// One creature frame: the whole of it on Mesa's software rasteriser, and the
// CPU side alone (colours, particles, uniforms, skin and props).

#include <benchmark/benchmark.h>

#include "creature/kind.hpp"
#include "render/offscreen.hpp"
#include "render/renderer.hpp"
#include "render/still.hpp"
#include "scene_fixture.hpp"

namespace quenlo::render {
namespace {

// The jelly kind's model from the build tree when it is there, else the
// disc creature; the window of a size-1 creature at two pixels a point.
creature::asset::CreatureAsset model() {
    if (auto path = creature::kind::jelly.asset_path()) {
        if (auto asset = creature::asset::CreatureAsset::load(*path))
            return std::move(*asset);
    }
    return test::disc_creature();
}

constexpr std::uint32_t width = 360, height = 504;

creature::frame::CreatureFrame frame_of(const creature::asset::CreatureAsset& asset) {
    creature::frame::CreatureFrame frame;
    rest_frame(asset.skeleton, 1.0f, frame);
    frame.film_coverage = 1.0f;
    return frame;
}

// A renderer of the model on the shared device, or none (the benchmark is skipped).
std::unique_ptr<Renderer> renderer_or_skip(benchmark::State& state,
                                           const creature::asset::CreatureAsset& asset) {
    auto device = test::device();
    if (!device) {
        state.SkipWithError("no EGL display");
        return nullptr;
    }
    auto renderer = Renderer::make(device, asset);
    if (!renderer) {
        state.SkipWithError(renderer.error().c_str());
        return nullptr;
    }
    return std::move(*renderer);
}

DrawSettings settings(Quality quality) {
    DrawSettings s;
    s.palette = default_palette();
    s.quality = quality;
    return s;
}

void FrameOnLlvmpipe(benchmark::State& state) {
    const auto asset = model();
    auto renderer = renderer_or_skip(state, asset);
    if (!renderer)
        return;
    auto target = Offscreen::on(renderer->device(), width, height);
    if (!target) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    renderer->offset = {0.0f, 27.0f};
    const auto frame = frame_of(asset);
    auto s = settings(Quality(state.range(0)));
    // The first frame makes the targets and has the driver build its code.
    (void)(*target)->render(*renderer, frame, s);
    for (auto _ : state) {
        s.time += 1.0f / 30.0f;
        auto pixels = (*target)->render(*renderer, frame, s);
        benchmark::DoNotOptimize(pixels);
    }
    state.SetLabel(std::string(name(s.quality)));
}
BENCHMARK(FrameOnLlvmpipe)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Each kind's own model in its first theme at the balanced quality, so each
// kind's shading is measured; a kind whose files are not built is skipped.
void FrameOfEachKind(benchmark::State& state) {
    const auto& kind = *creature::kind::KINDS[std::size_t(state.range(0))];
    state.SetLabel(std::string(kind.key));
    const auto path = kind.asset_path();
    auto asset = path ? creature::asset::CreatureAsset::load(*path)
                      : std::expected<creature::asset::CreatureAsset, std::string>(
                            std::unexpected(std::string("not built")));
    if (!asset) {
        state.SkipWithError(asset.error().c_str());
        return;
    }
    auto renderer = renderer_or_skip(state, *asset);
    if (!renderer)
        return;
    auto target = Offscreen::on(renderer->device(), width, height);
    if (!target) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    renderer->offset = {0.0f, 27.0f};
    const auto frame = frame_of(*asset);
    auto s = settings(Quality::Balanced);
    s.palette = kind.variants[0].palette;
    (void)(*target)->render(*renderer, frame, s);
    for (auto _ : state) {
        s.time += 1.0f / 30.0f;
        auto pixels = (*target)->render(*renderer, frame, s);
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK(FrameOfEachKind)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void CpuSideOfAFrame(benchmark::State& state) {
    const auto asset = model();
    auto renderer = renderer_or_skip(state, asset);
    if (!renderer)
        return;
    auto frame = frame_of(asset);
    creature::frame::ParticleSpawn spawn;
    spawn.kind = 0;
    spawn.size = 0.05f;
    spawn.life = 2.0f;
    auto s = settings(Quality::Balanced);
    std::uint32_t n = 0;
    for (auto _ : state) {
        s.time += 1.0f / 30.0f;
        // A bubble now and then keeps the particle list busy.
        frame.particles.clear();
        if (++n % 8 == 0)
            frame.particles.push_back(spawn);
        auto ok = renderer->prepare(frame, s, std::nullopt, int(width), int(height), true);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(CpuSideOfAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quenlo::render
