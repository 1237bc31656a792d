#pragma once
// The shader program: one GLSL 330 text made of nine pieces (common,
// creature, stone, fur, zerov, zuvur, film, fx, toy), compiled at run time
// into one program per pair of stage functions. The pieces live in glsl/,
// which the build joins into one generated source file. Every program reads
// the uniform blocks `GlobalsBlock` (uniforms.hpp), `DrawBlock` (a mesh's,
// a prop part's or a prop shadow's record) and `ParticleBlock`, and the skin
// matrices through a texture buffer.

#include <array>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "render/gl.hpp"

namespace quenlo::render::shaders {

// The whole text, the pieces joined in order.
const std::string& source();

// The pieces of the text a stage calling `function` needs, joined in order
// (see shader_pieces); the whole text when no piece defines it.
const std::string& source_for(std::string_view function);

// Whether the text defines a stage function of that name.
bool defines(std::string_view function);

// Compiled stages and linked programs of one share group, made on demand and
// kept. Every call needs a current context of that group.
class Library {
  public:
    Library() = default;
    // A library over another text (a broken one in tests).
    explicit Library(std::string text) : text_(std::move(text)) {}
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library();

    // The program of a vertex and a fragment function, with its blocks and
    // samplers bound to the renderer's slots. `constants` are lines put
    // before the text of both stages (see `mesh_constants`); each set makes
    // programs of its own. Failures: "shaders: no function `{}`",
    // "shaders: {}" with the compiler's log.
    [[nodiscard]] std::expected<GLuint, std::string> program(std::string_view vertex,
                                                             std::string_view fragment,
                                                             std::string_view constants = {});

    // Compiles one stage of a program ahead of `program`, which then only
    // links: whether it was compiled already, else the compile's failure.
    // Lets a caller spread a program's compile over separate moments.
    [[nodiscard]] std::expected<bool, std::string> compile_stage(GLenum kind,
                                                                 std::string_view function,
                                                                 std::string_view constants);

    // Deletes the compiled stages, keeping the programs linked from them. A
    // driver keeps each stage's whole parsed text (every piece, some megabytes
    // on Mesa) for as long as the stage lives; a later program compiles the
    // stages it needs again.
    void drop_stages();
    std::size_t stage_count() const { return stages_.size(); }

    // Deletes every object now (the owner makes a context current first).
    void release();

  private:
    [[nodiscard]] std::expected<GLuint, std::string> stage(GLenum kind, std::string_view name,
                                                           std::string_view constants);
    const std::string& text() const { return text_ ? *text_ : source(); }
    std::optional<std::string> text_;
    std::map<std::tuple<GLenum, std::string, std::string>, GLuint, std::less<>> stages_;
    std::map<std::tuple<std::string, std::string, std::string>, GLuint, std::less<>> programs_;
};

// The line that fixes whether a mesh reads the masks and wears the mouth
// (the material's last two values in `DrawInfo`) in the text as constants,
// for a program made for such meshes alone: the compiler then drops those
// costly blocks from the others' program. A software renderer runs every
// branch of a shader for every pixel, whichever the pixels take, so there
// these programs cost much less; the picture is the one the shared program
// draws. The kind, side and options stay read from the record, so that few
// programs are made (each holds megabytes of the driver's memory).
std::string mesh_constants(const std::array<float, 4>& material);

// Binding points and texture units the stages read.
inline constexpr GLuint globals_binding = 0;
inline constexpr GLuint draw_binding = 1;
inline constexpr GLuint particle_binding = 2;
inline constexpr GLint mask_unit = 0;
inline constexpr GLint thick_unit = 1;
inline constexpr GLint mask_nearest_unit = 2;
inline constexpr GLint skin_unit = 3;

}  // namespace quenlo::render::shaders
