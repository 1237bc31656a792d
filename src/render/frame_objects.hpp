#pragma once
// A renderer's objects of its drawing context: the targets a frame's passes
// draw into, the vertex array and uniform buffers, and the warm-up's own
// small targets. Framebuffers and vertex arrays are not shared between
// contexts: each renderer keeps its own, released with that context current.

#include <vector>

#include "render/renderer.hpp"

namespace quenlo::render {

// Drains GL's error flags; true when one was raised.
bool gl_failed();

// The byte sizes the frame's uniform buffers are made with: a draw's record
// and the sprites of one draw.
inline constexpr GLsizeiptr draw_bytes = 160;
inline constexpr GLsizeiptr sprite_bytes = 96 * 16;

// The render targets of one drawable size and sample count.
struct Renderer::Targets {
    int width = 0, height = 0, samples = 1;
    GLuint msaa = 0, depth = 0, resolve = 0, thickness = 0;
    GLuint main_fbo = 0, resolve_fbo = 0, thick_fbo = 0;

    void release();
};

struct Renderer::Frame {
    // A mesh's vertex array, pointed at its buffers once.
    struct MeshArrays {
        GLuint vertices = 0, indices = 0, vao = 0;
    };

    void* context = nullptr;
    GLuint vao = 0;  // the passes without vertices
    GLuint globals = 0, draw = 0, sprites = 0, skin_buffer = 0, skin_texture = 0;
    std::vector<MeshArrays> meshes;

    bool make();
    void release();
    // Binds `mesh`'s vertex array, made at its first draw. One array pointed
    // at each mesh in turn is taken by Mesa for one that changes at every
    // draw: it then hands the driver the vertices laid out another way than
    // at the array's first draws, and a software driver builds the vertex
    // program's code again for that layout, under another key in its disk
    // cache in each context (one more build per program on every thread
    // that draws, and again at the next start).
    void bind_arrays_of(const GpuMesh& mesh);
};

// The warm-up's targets: the passes' at each sample count, and one like the
// caller's (8-bit RGBA) for the encode pass, at a size no window takes.
struct Renderer::WarmUp {
    static constexpr int width = 37, height = 29;
    void* context = nullptr;
    std::vector<Targets> passes;
    GLuint encoded = 0, encode_fbo = 0;

    void release();
};

}  // namespace quenlo::render
