// A frame's passes: the thickness pass, the main pass (the ground's and the
// props' shadows, the creature's meshes and the props in their order, the
// sprites), the resolve of its samples and the encode pass into the
// caller's target.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "render/frame_objects.hpp"
#include "render/pass_state.hpp"

namespace quenlo::render {

namespace {

using pass_state::cull;
using pass_state::depth;
using pass_state::DepthState;
using pass_state::use;

// Switches to the program `m` draws with (its own, else its shading's
// `shared` one) unless `current` is that program already.
void use_mesh_program(const Mesh& m, const Pipeline& shared, GLuint& current) {
    const GLuint wanted = m.program != 0 ? m.program : shared.program;
    if (wanted != current) {
        glUseProgram(wanted);
        current = wanted;
    }
}

// Writes `size` bytes at the start of `buffer` into fresh storage of
// `capacity` bytes. Draws already queued keep reading the old storage, so
// the driver need not finish them first, as it must when glBufferSubData
// rewrites storage they use (a software rasteriser then renders the frame
// so far once for every draw).
void refill(GLenum target, GLuint buffer, GLsizeiptr capacity, const void* data, GLsizeiptr size) {
    glBindBuffer(target, buffer);
    glBufferData(target, capacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, size, data);
}

// The pixels the passes before the encode draw at: the target's, or their
// share `scale` of its width and height, stretched over it by the encode.
struct PassSize {
    int width = 1, height = 1;
    bool stretched = false;
};

PassSize pass_size(int width, int height, float scale) {
    scale = std::isfinite(scale) ? std::clamp(scale, 0.1f, 1.0f) : 1.0f;
    if (scale >= 1.0f)
        return {width, height, false};
    return {std::max(1, int(std::lround(float(width) * scale))),
            std::max(1, int(std::lround(float(height) * scale))), true};
}

}  // namespace

// The state a group of meshes is drawn in, set before its first draw.
struct Renderer::GroupState {
    DepthState depth = DepthState::Write;
    bool back = true;  // its back faces culled
};

std::expected<void, std::string> Renderer::bind_frame_buffers(const uniforms::Globals& globals,
                                                              std::span<const glm::mat4> skin) {
    glBindVertexArray(frame_->vao);
    refill(GL_UNIFORM_BUFFER, frame_->globals, sizeof(uniforms::Globals), &globals,
           sizeof(uniforms::Globals));
    glBindBufferBase(GL_UNIFORM_BUFFER, shaders::globals_binding, frame_->globals);
    glBindBufferBase(GL_UNIFORM_BUFFER, shaders::draw_binding, frame_->draw);
    glBindBufferBase(GL_UNIFORM_BUFFER, shaders::particle_binding, frame_->sprites);
    glBindBuffer(GL_TEXTURE_BUFFER, frame_->skin_buffer);
    glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(skin.size() * sizeof(glm::mat4)), skin.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0 + shaders::skin_unit);
    glBindTexture(GL_TEXTURE_BUFFER, frame_->skin_texture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, frame_->skin_buffer);
    if (gl_failed())
        return std::unexpected(fmt::format("could not make a {} byte buffer", skin.size() * 64));
    if (store_->device->clip_control())
        glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return {};
}

void Renderer::bind_main_textures(GLuint thickness) const {
    glActiveTexture(GL_TEXTURE0 + shaders::mask_unit);
    glBindTexture(GL_TEXTURE_2D, masks_);
    glBindSampler(shaders::mask_unit, smooth_);
    glActiveTexture(GL_TEXTURE0 + shaders::mask_nearest_unit);
    glBindTexture(GL_TEXTURE_2D, masks_);
    glBindSampler(shaders::mask_nearest_unit, nearest_);
    glActiveTexture(GL_TEXTURE0 + shaders::thick_unit);
    glBindTexture(GL_TEXTURE_2D, thickness);
    glBindSampler(shaders::thick_unit, nearest_);
}

void Renderer::use_encode(const Pipeline& pipeline, GLuint resolve, bool stretched) const {
    use(pipeline);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    cull(false, true);
    glActiveTexture(GL_TEXTURE0 + shaders::mask_unit);
    glBindTexture(GL_TEXTURE_2D, resolve);
    glBindSampler(shaders::mask_unit, stretched ? linear_ : 0);
}

void Renderer::draw_arrays(GLenum mode, GLsizei count, GLsizei instances) const {
    if (instances > 0)
        glDrawArraysInstanced(mode, 0, count, instances);
    else
        glDrawArrays(mode, 0, count);
}

void Renderer::draw_mesh(const GpuMesh& mesh, const void* record, std::size_t size) {
    refill(GL_UNIFORM_BUFFER, frame_->draw, draw_bytes, record, GLsizeiptr(size));
    frame_->bind_arrays_of(mesh);
    glDrawElements(GL_TRIANGLES, GLsizei(mesh.count), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(frame_->vao);
}

std::expected<void, std::string> Renderer::encode(GLuint target, int width, int height,
                                                  const creature::frame::CreatureFrame& frame,
                                                  const DrawSettings& settings,
                                                  std::optional<glm::vec2> window) {
    if (width <= 0 || height <= 0)
        return std::unexpected(fmt::format("cannot draw into {} x {} pixels", std::max(width, 0),
                                           std::max(height, 0)));
    const GroupTurn turn(*store_->device);
    const int samples = samples_of(settings.quality);
    if (auto ok = ensure_pipelines(samples); !ok)
        return std::unexpected(ok.error());
    refresh_programs();
    demand_.reset();
    drew_with_.clear();
    if (auto ok = ensure_frame(); !ok)
        return ok;
    const PassSize size = pass_size(width, height, settings.scale);
    auto made = make_targets(size.width, size.height, samples);
    // The inputs, whether or not the targets could be made.
    const bool any_thick =
        std::any_of(meshes_.begin(), meshes_.end(), [](const Mesh& m) { return m.thick; });
    const bool dual = !window && settings.quality != Quality::Battery && any_thick;
    (void)prepare(frame, settings, window, size.width, size.height, dual);
    if (!made)
        return std::unexpected(made.error());
    const auto set =
        std::find_if(pipelines_.begin(), pipelines_.end(),
                     [samples](const MainPipelines& s) { return s.samples == samples; });
    if (!targets_ || set == pipelines_.end())
        return std::unexpected("the renderer has no targets");
    const Targets& t = *targets_;

    if (auto ok = bind_frame_buffers(inputs_.globals, inputs_.skin); !ok)
        return ok;
    glViewport(0, 0, size.width, size.height);
    const bool cut = cut_to_frame(settings.cut, window, width, height);
    if (dual)
        thickness_pass(t);
    main_pass(*set, t, window.has_value());
    resolve_samples(t);
    encode_pass(target, width, height, cut, size.stretched);
    if (gl_failed())
        return std::unexpected("could not start the encode pass");
    if (demand_)
        return std::unexpected(*demand_);
    return {};
}

bool Renderer::cut_to_frame(bool cut, std::optional<glm::vec2> window, int width, int height) {
    // The rectangle the encode pass takes: a few pixels past the frame's
    // points (the edges' smoothing, the stretch's filter). The clears stay
    // whole: a software renderer clears whole tiles at once, and a clipped
    // clear costs it a draw.
    drawn_ = {0, 0, width, height};
    const auto area = cut && store_->device->software() ? frame_area(window) : std::nullopt;
    if (!area)
        return false;
    const auto& proj = inputs_.globals.proj;
    const glm::vec2 points(2.0f / proj[0][0], 2.0f / proj[1][1]);
    drawn_ = pixels_of(*area, points, width, height, 4);
    return true;
}

void Renderer::thickness_pass(const Targets& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.thick_fbo);
    const GLfloat far[4] = {100.0f, 100.0f, 0.0f, 0.0f};
    glClearBufferfv(GL_COLOR, 0, far);
    use(ready(thickness_));
    glDisable(GL_DEPTH_TEST);
    cull(false, inputs_.counter_clockwise);
    for (const auto& m : meshes_) {
        if (m.thick)
            draw_mesh(m.gpu, &m.info, sizeof m.info);
    }
}

void Renderer::main_pass(MainPipelines& set, const Targets& t, bool props_alone) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.main_fbo);
    const GLfloat clear[4] = {0, 0, 0, 0};
    glClearBufferfv(GL_COLOR, 0, clear);
    glDepthMask(GL_TRUE);
    const GLfloat one = 1.0f;
    glClearBufferfv(GL_DEPTH, 0, &one);
    shadows(set, props_alone);
    depth(DepthState::Write);
    cull(true, inputs_.counter_clockwise);
    bind_main_textures(t.thickness);
    if (!props_alone)
        opaque_meshes(set);
    opaque_props(set);
    if (!props_alone)
        layered_meshes(set);
    blended_props(set);
    sprites(set, inputs_.first, false);
    sprites(set, inputs_.second, true);
}

void Renderer::shadows(MainPipelines& set, bool props_alone) {
    if (!props_alone) {
        use(ready(set[Pipe::Shadow]));
        depth(DepthState::Always);
        cull(false, true);
        draw_arrays(GL_TRIANGLE_STRIP, 4);
    }
    if (inputs_.shadows.empty())
        return;
    use(ready(set[Pipe::ToyShadow]));
    depth(DepthState::Always);
    cull(false, true);
    for (const auto& shadow : inputs_.shadows) {
        refill(GL_UNIFORM_BUFFER, frame_->draw, draw_bytes, &shadow, sizeof shadow);
        draw_arrays(GL_TRIANGLE_STRIP, 4);
    }
}

void Renderer::shading_group(MainPipelines& set, Shading shading, const GroupState* state) {
    const Pipe pipe = pipe_of(shading);
    bool set_once = false;
    GLuint program = 0;
    for (auto& m : meshes_) {
        if (m.shading != shading)
            continue;
        if (!set_once) {
            use(ready(set[pipe]));
            program = set[pipe].program;
            if (state) {
                depth(state->depth);
                cull(state->back, inputs_.counter_clockwise);
            }
            set_once = true;
        }
        use_mesh_program(ready(m), set[pipe], program);
        draw_mesh(m.gpu, &m.info, sizeof m.info);
    }
}

void Renderer::opaque_meshes(MainPipelines& set) {
    // A see-through lens is drawn after the opaque props, over them.
    const bool see_through = inputs_.globals.fruit.z > 0.0f;
    static constexpr Shading order[] = {Shading::Body,  Shading::Stone,   Shading::Crystal,
                                        Shading::Fur,   Shading::Eye,     Shading::FurEye,
                                        Shading::Rind,  Shading::Lens,    Shading::RindEye,
                                        Shading::Plant, Shading::PlantEye};
    for (const Shading shading : order) {
        if (shading != Shading::Lens || !see_through)
            shading_group(set, shading, nullptr);
    }
}

void Renderer::layered_meshes(MainPipelines& set) {
    if (inputs_.globals.fruit.z > 0.0f) {
        const GroupState lens{DepthState::Write, true};
        shading_group(set, Shading::Lens, &lens);
    }
    const GroupState whiskers{DepthState::Test, true};
    shading_group(set, Shading::Whisker, &whiskers);
    if (inputs_.globals.film.x > 0.001f) {
        const GroupState film{DepthState::Test, false};
        shading_group(set, Shading::Film, &film);
    }
}

void Renderer::opaque_props(MainPipelines& set) {
    bool first = true;
    for (const auto& part : inputs_.parts) {
        if (part.blended)
            continue;
        if (first) {
            use(ready(set[Pipe::Toy]));
            depth(DepthState::Write);
            cull(false, true);
            first = false;
        }
        draw_mesh(part.mesh, &part.draw, sizeof part.draw);
    }
}

void Renderer::blended_props(MainPipelines& set) {
    bool first = true;
    for (const auto& part : inputs_.parts) {
        if (!part.blended)
            continue;
        if (first) {
            use(ready(set[Pipe::ToyBlended]));
            depth(DepthState::Test);
            first = false;
        }
        cull(true, !part.winding);
        draw_mesh(part.mesh, &part.draw, sizeof part.draw);
    }
}

void Renderer::sprites(MainPipelines& set, std::span<const uniforms::GpuParticle> group,
                       bool on_top) {
    // Those on top are tested too, at the nearest depth, so that they pass
    // wherever the others could: a software driver builds a program's code
    // for each depth function it is drawn with, and a second build of the
    // same program is keyed apart from the first in Mesa's cache, built
    // again at the next start. Their depth is not written either way.
    if (group.empty())
        return;
    use(ready(set[Pipe::Particle]));
    depth(DepthState::Test);
    if (on_top)
        glDepthRange(0.0, 0.0);
    cull(false, true);
    const std::size_t count = std::min<std::size_t>(group.size(), 32);
    refill(GL_UNIFORM_BUFFER, frame_->sprites, sprite_bytes, group.data(),
           GLsizeiptr(count * sizeof(group[0])));
    draw_arrays(GL_TRIANGLE_STRIP, 4, GLsizei(count));
    if (on_top)
        glDepthRange(0.0, 1.0);
}

void Renderer::resolve_samples(const Targets& t) const {
    if (t.samples < 2)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.main_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolve_fbo);
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void Renderer::encode_pass(GLuint target, int width, int height, bool cut, bool stretched) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    if (cut) {
        const GLfloat clear[4] = {0, 0, 0, 0};
        glClearBufferfv(GL_COLOR, 0, clear);
        glEnable(GL_SCISSOR_TEST);
        glScissor(drawn_.x, drawn_.y, drawn_.width, drawn_.height);
    }
    use_encode(ready(stretched ? stretch_ : composite_), targets_->resolve, stretched);
    draw_arrays(GL_TRIANGLES, 3);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace quenlo::render
