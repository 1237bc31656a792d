#pragma once
// The first frame's drawing code built on several threads at once. Without
// a shader cache (a first start, every start after a driver update) a
// software driver builds each program's code at its first draw, one after
// another on the drawing thread: seconds before the creature shows. Here the
// frame is drawn once on the calling thread and on a few helpers, each with
// a context of its own in the renderer's share group and each program drawn
// by one of them alone (`DrawClaims`), into targets of the frame's size with
// the frame's own state, so that the driver's code is built for exactly the
// state the frame draws with. A software driver keeps that code per context
// and writes it to its disk cache, where the calling thread's context then
// finds the helpers' share when it draws the frame itself (as long as each
// draw hands the driver what the helpers' did: each mesh's own vertex
// array, one depth test for each program).

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/env.hpp"
#include "render/renderer.hpp"

namespace quenlo::render {

// The frame the drawing thread draws first, and into what.
struct FirstFrame {
    const creature::frame::CreatureFrame* frame = nullptr;
    DrawSettings settings;
    std::optional<glm::vec2> window;      // points: the props alone
    glm::vec2 offset{0.0f};               // the renderer's offset, points
    std::uint32_t width = 1, height = 1;  // the target's pixels
};

// Who drew what: the programs in the order they were taken, each with the
// one that drew it (0 the calling thread, 1.. the helpers).
struct ParallelWarmUp {
    std::size_t helpers = 0;  // started beside the calling thread
    std::vector<std::pair<ProgramSlot, std::size_t>> drawn_by;
};

// Where a renderer's programs came from: compiled from their text, or found
// in Mesa's shader cache, which then holds their drawing code too (the
// start after a cold one may still build a few programs' again).
enum class Linked : std::uint8_t { FromSource, FromCache };

// From a plan's history: from the cache when the programs compiled took
// under 20 ms each on average (a cache's link takes about 5 ms here, a
// compile from the text 50-250 ms); from the text when none was compiled.
Linked linked_from(std::span<const CompiledProgram> history);

// How many helpers to start for a device drawing on the processor or not
// (`Device::software`), with `cores` processors and its programs `linked`:
// none on a GPU (its driver builds its code at link time, elsewhere), nor
// with Mesa's disk shader cache switched off (the calling thread could not
// find the helpers' code: it would build it again), nor with the programs
// from the cache (the code is there: starting helpers would only cost), nor
// on one core; else one fewer than the cores, at most 4.
std::size_t warm_up_helpers(bool software, unsigned cores, Linked linked,
                            const env::Environment& environment = env::process());

// Draws `first` with a share of `renderer` (its per-frame state untouched)
// on the calling thread with `here` (current there, of the renderer's group)
// and on `helpers` threads ("quenlo-warm") with contexts of their own, each
// program by one of them; returns once every helper has ended, its context
// and objects gone. A helper that finds no context leaves its share to the
// others.
[[nodiscard]] std::expected<ParallelWarmUp, std::string> warm_in_parallel(
    const Renderer& renderer, const std::shared_ptr<Device>& here, const FirstFrame& first,
    std::size_t helpers);

}  // namespace quenlo::render
