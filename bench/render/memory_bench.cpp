// The heap the renderer holds on the device it draws with: each kind's
// renderer after its first frame, and each program of the main pass alone.
// Figures, not timings: the counters are megabytes in use by malloc
// (mallinfo2), which on a software driver includes what the driver keeps of
// each program and texture.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <set>
#include <string>

#include "creature/kind.hpp"
#include "kind_model.hpp"
#include "render/offscreen.hpp"
#include "render/renderer.hpp"
#include "render/shaders.hpp"
#include "render/still.hpp"
#include "scene_fixture.hpp"

namespace quenlo::render {
namespace {

double heap_mb() {
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Every kind's renderer with its masks, meshes, props and programs, after a
// frame at the balanced quality (which has the driver build its code).
void RendererHeap(benchmark::State& state) {
    const auto& kind = *creature::kind::KINDS[std::size_t(state.range(0))];
    auto asset = kind_model_or_skip(state);
    if (!asset)
        return;
    auto device = test::device();
    if (!device) {
        state.SkipWithError("no EGL display");
        return;
    }
    double held = 0.0;
    std::size_t programs = 0;
    for (auto _ : state) {
        const double before = heap_mb();
        auto renderer = Renderer::make(device, *asset);
        if (!renderer) {
            state.SkipWithError(renderer.error().c_str());
            return;
        }
        auto target = Offscreen::on(device, 180, 252);
        if (!target) {
            state.SkipWithError(target.error().c_str());
            return;
        }
        creature::frame::CreatureFrame frame;
        rest_frame(asset->skeleton, 1.0f, frame);
        DrawSettings s;
        s.palette = kind.variants[0].palette;
        s.scale = scale_for(*device);
        auto pixels = (*target)->render(**renderer, frame, s);
        benchmark::DoNotOptimize(pixels);
        held = heap_mb() - before;
        std::set<GLuint> distinct;
        for (const auto& set : (*renderer)->pipelines())
            for (const auto& pipe : set.pipes)
                if (pipe.program != 0)
                    distinct.insert(pipe.program);
        programs = distinct.size();
        CurrentScope scope(*device);
        target->reset();
        renderer->reset();
    }
    state.counters["heap_MB"] = held;
    state.counters["programs"] = double(programs);
}
BENCHMARK(RendererHeap)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

// One program of the main pass: what linking it keeps once its stages are gone.
void ProgramHeap(benchmark::State& state) {
    const auto pipe = Pipe(state.range(0));
    const auto [vertex, fragment] = stages_of(pipe);
    state.SetLabel(std::string(fragment));
    auto device = test::device();
    if (!device) {
        state.SkipWithError("no EGL display");
        return;
    }
    CurrentScope scope(*device);
    double held = 0.0;
    for (auto _ : state) {
        shaders::Library library;
        const double before = heap_mb();
        auto program = library.program(vertex, fragment);
        library.drop_stages();
        held = heap_mb() - before;
        library.release();
        if (!program) {
            state.SkipWithError(program.error().c_str());
            return;
        }
    }
    state.counters["heap_MB"] = held;
}
BENCHMARK(ProgramHeap)
    ->DenseRange(0, int(pipe_count) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenlo::render
