#pragma once
// The order a renderer's programs are compiled in. Without a shader cache (a
// first start, every start after a driver update) a software renderer takes
// a tenth of a second or more for each program, so the programs the first
// frame draws with are compiled before it and the rest after it, one at a
// time when the drawing thread has nothing to draw; a program asked for
// before its turn is compiled at once. After the last, the compiled stages
// are deleted and the driver may free its compiler, since it keeps each
// stage's parsed text and its compiler's tables until told otherwise. Shared
// by every renderer of a store, from any thread with a context of the store's
// group current.

#include <cstdint>
#include <expected>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "render/gl.hpp"
#include "render/shaders.hpp"

namespace quenlo::render {

// A program's place in its store's plan.
using ProgramSlot = std::uint16_t;
inline constexpr ProgramSlot no_slot = 0xffff;

// FirstFrame: before the first frame; Later: after it, while the drawing
// thread waits; Asked: only when first drawn with (what a resting creature
// may never draw, the particles and the props: each linked program keeps
// 1-7 MB of the driver's memory).
enum class Need : std::uint8_t { FirstFrame, Later, Asked };

struct ProgramRecipe {
    std::string vertex;
    std::string fragment;
    std::string constants;  // see shaders::mesh_constants
    Need need = Need::FirstFrame;
};

// How a program came to be compiled.
enum class CompiledBy : std::uint8_t { Plan, Demand };

struct CompiledProgram {
    ProgramSlot slot = no_slot;
    CompiledBy by = CompiledBy::Plan;
    // Wall time of its compile and link, seconds (stages it shares with a
    // program before it were compiled then): a few milliseconds when Mesa
    // found it in its shader cache.
    float seconds = 0.0f;
};

class ProgramPlan {
  public:
    // The slot of a recipe; the same stages and constants give the same slot,
    // the earlier need of the two kept.
    ProgramSlot add(const ProgramRecipe& recipe);

    // The slot's program, compiled now when it is not yet.
    [[nodiscard]] std::expected<GLuint, std::string> get(ProgramSlot slot,
                                                         shaders::Library& library);
    // The slot's program, 0 while it waits.
    GLuint compiled(ProgramSlot slot) const;

    // Compiles every program of that need and those before it.
    [[nodiscard]] std::expected<void, std::string> compile_up_to(Need need,
                                                                 shaders::Library& library);
    // One step of the next waiting program, the first frame's first (its
    // vertex stage, its fragment stage or the link of the two): whether any
    // is left to compile.
    [[nodiscard]] std::expected<bool, std::string> compile_next(shaders::Library& library);

    // Those waiting for their turn (not the asked ones).
    std::size_t waiting() const;
    // Whether `finish` has run (and nothing was added since).
    bool finished() const;
    // Once nothing waits: deletes the compiled stages and lets the driver
    // free its compiler (glReleaseShaderCompiler); true for the one caller
    // that did it, who then hands freed memory back.
    bool finish(shaders::Library& library);
    // Grows with every program compiled.
    std::uint64_t generation() const;
    // In the order they were compiled.
    std::vector<CompiledProgram> history() const;
    std::vector<ProgramRecipe> recipes() const;

  private:
    struct Entry {
        ProgramRecipe recipe;
        GLuint program = 0;
        std::string error;  // a failed compile is not tried again
    };
    [[nodiscard]] std::expected<GLuint, std::string> compile_locked(ProgramSlot slot,
                                                                    shaders::Library& library,
                                                                    CompiledBy by);
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::vector<CompiledProgram> history_;
    std::uint64_t generation_ = 0;
    bool finished_ = false;
};

}  // namespace quenlo::render
