/*
 * Builds GLSL programs on demand and keeps them by function names and constants. Library::program
 * returns a linked pair it already has, or gets both stages from Library::stage, links them and
 * sets their block and sampler slots. A stage's body comes from the library's own text if it has
 * one, otherwise from source_for, whose cut texts are shared by the whole process. The GL objects
 * belong to one Library and need its context current when they are made or deleted.
 */
#include "render/shaders.hpp"

#include <fmt/format.h>

#include <mutex>
#include <vector>

#include "render/shader_pieces.hpp"

namespace quenlo::render::shaders {

extern const char* const pieces[];

namespace {

// The array above is declared without a size, so nothing here checks this number against it: a
// larger value would read past the end, a smaller one would drop the last pieces.
constexpr std::size_t piece_count = 9;

std::string info_log(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null in the length, and reports 0 when there is no log; at least
    // one byte keeps the buffer valid. The loop below strips the null and trailing newlines.
    std::string log(std::size_t(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log.empty() ? std::string("no message") : log;
}

}  // namespace

const std::string& source() {
    static const std::string text = [] {
        std::string all;
        for (std::size_t i = 0; i < piece_count; ++i)
            all += pieces[i];
        return all;
    }();
    return text;
}

const std::string& source_for(std::string_view function) {
    // The lock covers only the lookup and the insertion. Callers use the returned reference after
    // it is released, which holds because map entries do not move and none is ever erased.
    static std::mutex mutex;
    static std::map<std::string, std::string, std::less<>> texts;
    std::lock_guard lock(mutex);
    if (auto it = texts.find(function); it != texts.end())
        return it->second;
    std::array<std::string_view, piece_count> all;
    for (std::size_t i = 0; i < piece_count; ++i)
        all[i] = pieces[i];
    std::string text;
    for (const std::size_t i : pieces_for(all, function))
        text += all[i];
    // No piece defines the function, so the whole text is returned and nothing is stored under
    // that name.
    if (text.empty())
        return source();
    return texts.emplace(std::string(function), std::move(text)).first->second;
}

bool defines(std::string_view function) {
    return source().find(fmt::format("void {}()", function)) != std::string::npos;
}

// Makes no GL calls, since no context may be current at this point; the objects are deleted by
// release.
Library::~Library() = default;

void Library::release() {
    for (auto& [key, id] : programs_)
        glDeleteProgram(id);
    for (auto& [key, id] : stages_)
        glDeleteShader(id);
    // Emptying the maps makes a later request build new objects instead of returning deleted ids.
    programs_.clear();
    stages_.clear();
}

void Library::drop_stages() {
    for (auto& [key, id] : stages_)
        glDeleteShader(id);
    stages_.clear();
}

// A material ending in 1 and 0.1f gives "1, 0.100000001" as the last two arguments. Equal values
// give equal text, so they share a program key.
std::string mesh_constants(const std::array<float, 4>& material) {
    // Nine significant digits give each float back exactly.
    return fmt::format(
        "#define DRAW_MATERIAL vec4(draw_data[0].x, draw_data[0].y, {:.9g}, {:.9g})\n", material[2],
        material[3]);
}

std::expected<GLuint, std::string> Library::stage(GLenum kind, std::string_view name,
                                                  std::string_view constants) {
    // The kind is part of the key because the same function compiles under a different stage macro
    // for each kind.
    const auto key = std::make_tuple(kind, std::string(name), std::string(constants));
    if (auto it = stages_.find(key); it != stages_.end())
        return it->second;
    // Checked before any GL call, so an unknown name gets its own message and not a compiler log
    // about an undefined call in main.
    if (text().find(fmt::format("void {}()", name)) == std::string::npos)
        return std::unexpected(fmt::format("shaders: no function `{}`", name));
    const std::string& body = text_ ? *text_ : source_for(name);
    const bool vertex = kind == GL_VERTEX_SHADER;
    // The version directive has to come first in the text. GL joins the parts with nothing between
    // them, so constants must end with a newline or they run into the body's first line.
    const std::string head = fmt::format("#version 330 core\n#define {}_STAGE 1\n{}",
                                         vertex ? "VERTEX" : "FRAGMENT", constants);
    const std::string tail = fmt::format("\nvoid main() {{ {}(); }}\n", name);
    const char* parts[] = {head.c_str(), body.c_str(), tail.c_str()};
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // A failed stage is not kept, so asking again compiles it again.
    if (ok != GL_TRUE) {
        std::string log = info_log(shader, false);
        glDeleteShader(shader);
        return std::unexpected(fmt::format("shaders: {}: {}", name, log));
    }
    stages_.emplace(key, shader);
    return shader;
}

std::expected<bool, std::string> Library::compile_stage(GLenum kind, std::string_view function,
                                                        std::string_view constants) {
    const auto key = std::make_tuple(kind, std::string(function), std::string(constants));
    // Looked up before the call because stage gives the same result for a kept shader and a new
    // one.
    if (stages_.contains(key))
        return true;
    auto made = stage(kind, function, constants);
    if (!made)
        return std::unexpected(made.error());
    return false;
}

std::expected<GLuint, std::string> Library::program(std::string_view vertex,
                                                    std::string_view fragment,
                                                    std::string_view constants) {
    const auto key =
        std::make_tuple(std::string(vertex), std::string(fragment), std::string(constants));
    if (auto it = programs_.find(key); it != programs_.end())
        return it->second;
    auto vs = stage(GL_VERTEX_SHADER, vertex, constants);
    // A vertex stage that compiled stays kept even if the fragment stage or the link then fails.
    if (!vs)
        return std::unexpected(vs.error());
    auto fs = stage(GL_FRAGMENT_SHADER, fragment, constants);
    if (!fs)
        return std::unexpected(fs.error());
    const GLuint id = glCreateProgram();
    glAttachShader(id, *vs);
    glAttachShader(id, *fs);
    glLinkProgram(id);
    // A linked program no longer needs its stages: detached, they can be
    // deleted without it (see drop_stages).
    glDetachShader(id, *vs);
    glDetachShader(id, *fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = info_log(id, true);
        glDeleteProgram(id);
        return std::unexpected(fmt::format("pipeline `{}`: {}", fragment, log));
    }
    auto bind_block = [id](const char* name, GLuint binding) {
        const GLuint index = glGetUniformBlockIndex(id, name);
        // The index is invalid when the linked program has no such active block, which is normal
        // for stages that never read it.
        if (index != GL_INVALID_INDEX)
            glUniformBlockBinding(id, index, binding);
    };
    bind_block("GlobalsBlock", globals_binding);
    bind_block("DrawBlock", draw_binding);
    bind_block("ParticleBlock", particle_binding);
    // glUniform1i writes to the program in use, so this one must be current while the samplers are
    // set.
    glUseProgram(id);
    auto bind_unit = [id](const char* name, GLint unit) {
        const GLint at = glGetUniformLocation(id, name);
        if (at >= 0)
            glUniform1i(at, unit);
    };
    bind_unit("mask_tex", mask_unit);
    // Shares a unit with mask_tex, so both names read whatever texture is bound there.
    bind_unit("resolve_tex", mask_unit);
    bind_unit("thick_tex", thick_unit);
    bind_unit("mask_nearest", mask_nearest_unit);
    bind_unit("skin_tex", skin_unit);
    // Leaves no program in use, whatever was current before; callers must bind one before drawing.
    glUseProgram(0);
    programs_.emplace(key, id);
    return id;
}

}  // namespace quenlo::render::shaders
