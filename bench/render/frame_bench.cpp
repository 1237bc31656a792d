// One creature frame: the whole of it on Mesa's software rasteriser, and the
// CPU side alone (colours, particles, uniforms, skin and props).

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <time.h>

#include <chrono>
#include <optional>
#include <thread>

#include "allocations.hpp"
#include "creature/kind.hpp"
#include "kind_model.hpp"
#include "render/offscreen.hpp"
#include "render/renderer.hpp"
#include "render/stage.hpp"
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
    auto asset = kind_model_or_skip(state);
    if (!asset)
        return;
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

// The calling thread's processor time, seconds.
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A kind's creature as the running program draws it in a size-1 window on a
// screen of one pixel a point (at its scale on a software renderer): its
// stage, the renderer's share and the target read back into a picture.
struct LiveFrames {
    std::optional<CreatureStage> stage;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Offscreen> target;
    std::vector<std::uint8_t> picture;
    DrawSettings settings;
    creature::scene::Scene scene;
    static constexpr std::uint32_t w = 180, h = 252;

    // One frame: the stage's update (the animator on a breathing creature),
    // the draw and the read-back.
    void frame() {
        scene.state_time += 1.0f / 30.0f;
        stage->update(scene, 1.0f / 30.0f);
        settings.time = stage->shader_time();
        auto drawn = target->render_into(*renderer, *stage->frame, settings, std::nullopt,
                                         picture.data(), std::size_t(w) * 4);
        benchmark::DoNotOptimize(drawn);
        benchmark::DoNotOptimize(picture.data());
    }
};

// The kind's live frames, the first few drawn (they make the targets and
// have the driver build its code); none when the benchmark is skipped.
std::optional<LiveFrames> live_frames(benchmark::State& state, const creature::kind::Kind& kind,
                                      Quality quality) {
    state.SetLabel(fmt::format("{} {}", kind.key, name(quality)));
    const auto path = kind.asset_path();
    if (!path) {
        state.SkipWithError("the kind's model is not built");
        return std::nullopt;
    }
    LiveFrames live;
    live.stage.emplace(CreatureStage::with(Loaded::from(*path, {})));
    for (int i = 0; i < 600 && !live.stage->ready(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    live.renderer = live.stage->renderer().renderer;
    if (!live.renderer) {
        state.SkipWithError("no renderer (no EGL display?)");
        return std::nullopt;
    }
    auto target = Offscreen::on(live.renderer->device(), LiveFrames::w, LiveFrames::h);
    if (!target) {
        state.SkipWithError(target.error().c_str());
        return std::nullopt;
    }
    live.target = std::move(*target);
    live.renderer->offset = {0.0f, 18.0f};
    live.picture.resize(std::size_t(LiveFrames::w) * LiveFrames::h * 4);
    live.settings = settings(quality);
    live.settings.palette = kind.variants[0].palette;
    live.settings.scale = scale_for(*live.renderer->device());
    for (int i = 0; i < 3; ++i)
        live.frame();
    return live;
}

// The whole frame of each kind at each quality (see `LiveFrames`). The time
// is the processor time of every thread (the driver's included); the
// counters are the calling thread's share and its allocations, per frame.
void WholeFrame(benchmark::State& state) {
    const auto& kind = *creature::kind::KINDS[std::size_t(state.range(0))];
    auto live = live_frames(state, kind, Quality(state.range(1)));
    if (!live)
        return;
    const double thread_from = thread_seconds();
    const std::size_t allocations_from = bench::allocations_on_this_thread();
    for (auto _ : state)
        live->frame();
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["main_ms"] = 1000.0 * (thread_seconds() - thread_from) / frames;
    state.counters["allocations"] =
        double(bench::allocations_on_this_thread() - allocations_from) / frames;
}
BENCHMARK(WholeFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 4, 1), {0, 1, 2}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// Each kind at the battery quality, its frames drawn in turn with the encode
// pass cut to the creature's bounds and over the whole target: the calling
// thread's processor time of each (llvmpipe draws on it with LP_NUM_THREADS
// 0, as in the program), so that the two meet the same load of the machine.
void CutOrWholeFrame(benchmark::State& state) {
    const auto& kind = *creature::kind::KINDS[std::size_t(state.range(0))];
    auto live = live_frames(state, kind, Quality::Battery);
    if (!live)
        return;
    double seconds[2] = {0.0, 0.0};
    std::size_t pixels = 0;
    for (auto _ : state) {
        for (const bool cut : {true, false}) {
            live->settings.cut = cut;
            const double from = thread_seconds();
            live->frame();
            seconds[cut ? 0 : 1] += thread_seconds() - from;
            if (cut)
                pixels +=
                    std::size_t(live->renderer->drawn().width * live->renderer->drawn().height);
        }
    }
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cut_ms"] = 1000.0 * seconds[0] / frames;
    state.counters["whole_ms"] = 1000.0 * seconds[1] / frames;
    state.counters["cut_share"] =
        double(pixels) / frames / double(std::size_t(LiveFrames::w) * LiveFrames::h);
}
BENCHMARK(CutOrWholeFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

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
