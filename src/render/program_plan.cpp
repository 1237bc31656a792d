#include "render/program_plan.hpp"

#include <algorithm>
#include <chrono>

namespace quenlo::render {

namespace {

// A program not compiled yet and not failed, whose turn comes.
constexpr auto waits = [](const auto& entry) {
    return entry.program == 0 && entry.error.empty() && entry.recipe.need != Need::Asked;
};

}  // namespace

ProgramSlot ProgramPlan::add(const ProgramRecipe& recipe) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto& e = entries_[i].recipe;
        if (e.vertex == recipe.vertex && e.fragment == recipe.fragment &&
            e.constants == recipe.constants) {
            e.need = std::min(e.need, recipe.need);
            return ProgramSlot(i);
        }
    }
    entries_.push_back({recipe, 0});
    // A program added after the others were compiled waits again.
    finished_ = false;
    return ProgramSlot(entries_.size() - 1);
}

std::expected<GLuint, std::string> ProgramPlan::compile_locked(ProgramSlot slot,
                                                               shaders::Library& library,
                                                               CompiledBy by) {
    auto& entry = entries_.at(slot);
    if (entry.program != 0)
        return entry.program;
    if (!entry.error.empty())
        return std::unexpected(entry.error);
    const auto& r = entry.recipe;
    const auto start = std::chrono::steady_clock::now();
    auto program = library.program(r.vertex, r.fragment, r.constants);
    const std::chrono::duration<float> took = std::chrono::steady_clock::now() - start;
    if (!program) {
        entry.error = program.error();
        return program;
    }
    // Other contexts of the group may draw with it next.
    glFlush();
    entry.program = *program;
    history_.push_back({slot, by, took.count()});
    ++generation_;
    // Asked for once the others were done: its stages and the compiler go
    // again.
    if (finished_) {
        library.drop_stages();
        glReleaseShaderCompiler();
    }
    return entry.program;
}

std::expected<GLuint, std::string> ProgramPlan::get(ProgramSlot slot, shaders::Library& library) {
    std::lock_guard lock(mutex_);
    if (slot >= entries_.size())
        return std::unexpected("shaders: no such program");
    return compile_locked(slot, library, CompiledBy::Demand);
}

GLuint ProgramPlan::compiled(ProgramSlot slot) const {
    std::lock_guard lock(mutex_);
    return slot < entries_.size() ? entries_[slot].program : 0;
}

std::expected<void, std::string> ProgramPlan::compile_up_to(Need need, shaders::Library& library) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].recipe.need > need)
            continue;
        if (auto made = compile_locked(ProgramSlot(i), library, CompiledBy::Plan); !made)
            return std::unexpected(made.error());
    }
    return {};
}

std::expected<bool, std::string> ProgramPlan::compile_next(shaders::Library& library) {
    std::lock_guard lock(mutex_);
    std::optional<std::size_t> next;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (waits(entries_[i]) && (!next || entries_[i].recipe.need < entries_[*next].recipe.need))
            next = i;
    }
    if (next) {
        // One step of three (the vertex stage, the fragment stage, the link),
        // so that a frame handed over meanwhile waits for less.
        auto& entry = entries_[*next];
        const auto& r = entry.recipe;
        bool stages_done = true;
        for (const auto& [kind, function] : {std::pair{GLenum(GL_VERTEX_SHADER), &r.vertex},
                                             std::pair{GLenum(GL_FRAGMENT_SHADER), &r.fragment}}) {
            auto had = library.compile_stage(kind, *function, r.constants);
            if (!had) {
                entry.error = had.error();
                return std::unexpected(had.error());
            }
            if (!*had) {
                stages_done = false;
                break;
            }
        }
        if (stages_done) {
            if (auto made = compile_locked(ProgramSlot(*next), library, CompiledBy::Plan); !made)
                return std::unexpected(made.error());
        }
    }
    return std::any_of(entries_.begin(), entries_.end(), waits);
}

std::size_t ProgramPlan::waiting() const {
    std::lock_guard lock(mutex_);
    return std::size_t(std::count_if(entries_.begin(), entries_.end(), waits));
}

bool ProgramPlan::finish(shaders::Library& library) {
    std::lock_guard lock(mutex_);
    if (finished_ || std::any_of(entries_.begin(), entries_.end(), waits))
        return false;
    finished_ = true;
    // A driver keeps each stage's whole parsed text while the stage lives,
    // and its compiler's tables until told they are no longer needed; a
    // later program (another kind's) has them made again.
    library.drop_stages();
    glReleaseShaderCompiler();
    return true;
}

bool ProgramPlan::finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

std::uint64_t ProgramPlan::generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

std::vector<CompiledProgram> ProgramPlan::history() const {
    std::lock_guard lock(mutex_);
    return history_;
}

std::vector<ProgramRecipe> ProgramPlan::recipes() const {
    std::lock_guard lock(mutex_);
    std::vector<ProgramRecipe> out;
    for (const auto& e : entries_)
        out.push_back(e.recipe);
    return out;
}

}  // namespace quenlo::render
