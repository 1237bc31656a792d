/*
 * Builds a creature's OpenGL renderer and readies the inputs and objects its frames are drawn
 * with. make loads masks, meshes, props and samplers into a store, enters each program in the
 * store's plan and compiles those wanted first; share gives another renderer on the same store.
 * The programs reach the pipelines and meshes by slot, either through refresh_programs or at the
 * first draw through ready. For a frame, prepare turns the creature's state into inputs_, which
 * frame_area then reads, while ensure_frame and make_targets keep the objects that belong to the
 * drawing context and the target's size.
 */
#include "render/renderer.hpp"

#include <EGL/egl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

#include "base/log.hpp"
#include "base/memory.hpp"
#include "creature/kind.hpp"
#include "creature/pose.hpp"
#include "render/frame_objects.hpp"
#include "render/mip_levels.hpp"

namespace quenlo::render {

namespace {

// The stages' function names are looked up in the shader library, and together with the constants
// they identify a program in the plan.
struct PipeSpec {
    const char* vertex;
    const char* fragment;
    Blend blend;
};

// Indexed by Pipe, so the rows must keep the order of that enum. The two toy rows name the same
// stages: the plan gives them one slot, and they differ in their blend alone.
constexpr std::array<PipeSpec, pipe_count> pipe_specs{{
    {"creature_vertex", "body_fragment", Blend::None},
    {"creature_vertex", "stone_fragment", Blend::None},
    {"creature_vertex", "crystal_fragment", Blend::None},
    {"fur_vertex", "fur_fragment", Blend::None},
    {"whisker_vertex", "whisker_fragment", Blend::Premultiplied},
    {"creature_vertex", "eye_fragment", Blend::None},
    {"creature_vertex", "fur_eye_fragment", Blend::None},
    {"creature_vertex", "rind_fragment", Blend::None},
    {"creature_vertex", "rind_eye_fragment", Blend::None},
    {"creature_vertex", "plant_fragment", Blend::None},
    {"creature_vertex", "plant_eye_fragment", Blend::None},
    {"creature_vertex", "lens_fragment", Blend::Premultiplied},
    {"creature_vertex", "film_fragment", Blend::Premultiplied},
    {"shadow_vertex", "shadow_fragment", Blend::Premultiplied},
    {"particle_vertex", "particle_fragment", Blend::Premultiplied},
    {"toy_vertex", "toy_fragment", Blend::None},
    {"toy_vertex", "toy_fragment", Blend::Premultiplied},
    {"toy_shadow_vertex", "toy_shadow_fragment", Blend::Premultiplied},
}};

// Whether the first frame draws with a pipe (the entrance's first frames
// draw the film): not the particles or the props, which wait until first
// drawn with.
constexpr Need need_of(Pipe pipe) {
    // Programs marked Asked are passed over by compile_next and by a first-frame compile. They
    // wait for ready, unless all are compiled at once.
    switch (pipe) {
        case Pipe::Particle:
        case Pipe::Toy:
        case Pipe::ToyBlended:
        case Pipe::ToyShadow:
            return Need::Asked;
        default:
            return Need::FirstFrame;
    }
}

ProgramSlot plan_program(ProgramPlan& plan, const PipeSpec& spec, Need need,
                         std::string constants = {}) {
    return plan.add({spec.vertex, spec.fragment, std::move(constants), need});
}

}  // namespace

// The table follows the order of Shading, which is not that of Pipe: Lens stands at 9 here and at
// 11 among the pipe specs, so a plain cast would pick the wrong program.
Pipe pipe_of(Shading s) {
    constexpr Pipe table[shading_count] = {
        Pipe::Body,  Pipe::Stone,    Pipe::Crystal, Pipe::Fur,     Pipe::Whisker,
        Pipe::Eye,   Pipe::FurEye,   Pipe::Rind,    Pipe::RindEye, Pipe::Lens,
        Pipe::Plant, Pipe::PlantEye, Pipe::Film};
    return table[std::size_t(s)];
}

std::pair<std::string_view, std::string_view> stages_of(Pipe pipe) {
    const auto& spec = pipe_specs[std::size_t(pipe)];
    return {spec.vertex, spec.fragment};
}

// The shadow, the particles and the props have no mesh in this list and are marked regardless. A
// mesh with a program of its own does not need the shared one, which is then neither planned nor
// compiled for it.
std::array<bool, pipe_count> pipes_used(std::span<const Mesh> meshes) {
    std::array<bool, pipe_count> used{};
    for (const Pipe always :
         {Pipe::Shadow, Pipe::Particle, Pipe::Toy, Pipe::ToyBlended, Pipe::ToyShadow})
        used[std::size_t(always)] = true;
    for (const auto& mesh : meshes) {
        if (!mesh.own_program())
            used[std::size_t(pipe_of(mesh.shading))] = true;
    }
    return used;
}

namespace {

// Gives 0 on failure, with the texture already deleted. With a store the name is recorded there;
// without one the caller must delete it.
GLuint make_texture(GpuStore* store, GLenum format, int width, int height, int samples) {
    GLuint id = 0;
    glGenTextures(1, &id);
    const GLenum target = samples > 1 ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D;
    glBindTexture(target, id);
    if (samples > 1) {
        glTexImage2DMultisample(target, samples, format, width, height, GL_TRUE);
    } else {
        const GLenum base = format == GL_DEPTH_COMPONENT32F ? GL_DEPTH_COMPONENT
                            : format == GL_RG16F            ? GL_RG
                                                            : GL_RGBA;
        glTexImage2D(target, 0, GLint(format), width, height, 0, base, GL_FLOAT, nullptr);
        // A multisampled texture has no filter state, and setting it would raise an error. A plain
        // one needs it: the default minifying filter expects mipmaps, and there is just level 0.
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, 0);
    }
    glBindTexture(target, 0);
    if (gl_failed()) {
        glDeleteTextures(1, &id);
        return 0;
    }
    if (store)
        store->textures.push_back(id);
    return id;
}

// No live particles yet, with the switches the look's slots set.
particles::Particles no_particles(const look::Look& look) {
    particles::Particles p;
    p.hearts = look.hearts();
    p.furry = look.has(look::Surface::Fur);
    p.fruity = look.has(look::Surface::Rind);
    return p;
}

}  // namespace

// Reads until no error is left, since several flags can be set at once. It clears them as it goes,
// so an error from earlier unchecked calls counts against the next caller that asks.
bool gl_failed() {
    bool failed = false;
    while (glGetError() != GL_NO_ERROR)
        failed = true;
    return failed;
}

creature::palette::Palette default_palette() {
    using creature::palette::hex;
    return {hex(0x8C9BF2), hex(0x5560D0), hex(0xFFC9A8), hex(0xFF8FA3),
            hex(0x3D3A8C), hex(0xC8F06B), hex(0xF5B83D), hex(0xF5B83D)};
}

// Deleting the name 0 does nothing in OpenGL, so a set that was built halfway can be released as
// well. The reset to zeroes makes a second call harmless to names given out again since.
void Renderer::Targets::release() {
    const GLuint fbos[] = {main_fbo, resolve_fbo, thick_fbo};
    glDeleteFramebuffers(3, fbos);
    const GLuint textures[] = {msaa, depth, resolve, thickness};
    glDeleteTextures(4, textures);
    *this = Targets{};
}

// Remembers the context because vertex arrays are not shared within a group; ensure_frame and
// release_context_objects compare against it. The three uniform buffers get their full size here,
// while the skin's buffer and texture only get names.
bool Renderer::Frame::make() {
    context = eglGetCurrentContext();
    glGenVertexArrays(1, &vao);
    GLuint buffers[4];
    glGenBuffers(4, buffers);
    globals = buffers[0], draw = buffers[1], sprites = buffers[2], skin_buffer = buffers[3];
    glBindBuffer(GL_UNIFORM_BUFFER, globals);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(uniforms::Globals), nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, draw);
    glBufferData(GL_UNIFORM_BUFFER, draw_bytes, nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, sprites);
    glBufferData(GL_UNIFORM_BUFFER, sprite_bytes, nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glGenTextures(1, &skin_texture);
    return !gl_failed();
}

void Renderer::Frame::release() {
    glDeleteVertexArrays(1, &vao);
    for (const auto& m : meshes)
        glDeleteVertexArrays(1, &m.vao);
    meshes.clear();
    const GLuint buffers[] = {globals, draw, sprites, skin_buffer};
    glDeleteBuffers(4, buffers);
    glDeleteTextures(1, &skin_texture);
}

namespace {

// Points the bound vertex array at a mesh's vertices and indices.
void point_arrays_at(const GpuMesh& mesh) {
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    constexpr GLsizei stride = sizeof(uniforms::GpuVertex);
    // The seven attributes add up to 22 floats, or 88 bytes. Their order and widths must match
    // uniforms::GpuVertex: attribute 4, for instance, starts after 3 + 3 + 2 + 2 floats, at byte
    // 40.
    constexpr int widths[7] = {3, 3, 2, 2, 4, 4, 4};
    std::size_t at = 0;
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, widths[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(at));
        at += std::size_t(widths[i]) * 4;
    }
    // The index buffer's binding is part of the vertex array, so the array must be bound before
    // this call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
}

}  // namespace

void Renderer::Frame::bind_arrays_of(const GpuMesh& mesh) {
    for (const auto& m : meshes) {
        // Both names are compared because the two parts of a mesh split at the mouth share their
        // vertices and differ in their indices.
        if (m.vertices == mesh.vertices && m.indices == mesh.indices) {
            glBindVertexArray(m.vao);
            return;
        }
    }
    GLuint made = 0;
    glGenVertexArrays(1, &made);
    // Without an array of its own the mesh is drawn from the passes' one,
    // pointed at it for this draw.
    glBindVertexArray(made != 0 ? made : vao);
    point_arrays_at(mesh);
    // The fallback array is not recorded: it is pointed elsewhere by the next mesh that has none,
    // so each draw must set it up again.
    if (made != 0)
        meshes.push_back({mesh.vertices, mesh.indices, made});
}

void Renderer::WarmUp::release() {
    for (auto& t : passes)
        t.release();
    passes.clear();
    glDeleteFramebuffers(1, &encode_fbo);
    glDeleteTextures(1, &encoded);
    encode_fbo = encoded = 0;
}

Renderer::~Renderer() {
    release_context_objects();
}

// Frees what belongs to this renderer and its context. The buffers, mesh textures and samplers
// stay with the store, which other renderers may share.
void Renderer::release_context_objects() {
    // Framebuffers and vertex arrays live in the context that made them; with
    // another context current they are left to that context's end.
    if (!frame_ || frame_->context != eglGetCurrentContext())
        return;
    const GroupTurn turn(*store_->device);
    frame_->release();
    if (targets_)
        targets_->release();
    // The warm-up's objects may come from another context than the frame's, so they are checked on
    // their own.
    if (warm_ && warm_->context == frame_->context)
        warm_->release();
}

// On a software renderer each mesh gets a program with its material constants built in, which
// costs more compiling and saves work per pixel; elsewhere the meshes share one program per pipe.
MeshPrograms mesh_programs_for(const Device& device) {
    return device.software() ? MeshPrograms::PerMesh : MeshPrograms::Shared;
}

std::expected<std::unique_ptr<Renderer>, std::string> Renderer::make(
    std::shared_ptr<Device> device, const creature::asset::CreatureAsset& asset) {
    if (!device)
        return std::unexpected("no OpenGL device");
    // Read before the device is moved: within the call below, the order in which the arguments are
    // evaluated is not fixed.
    const MeshPrograms programs = mesh_programs_for(*device);
    return make(std::move(device), asset, programs);
}

std::expected<std::unique_ptr<Renderer>, std::string> Renderer::make(
    std::shared_ptr<Device> device, const creature::asset::CreatureAsset& asset,
    MeshPrograms programs, Compile compile, std::optional<MaskTexture> premade) {
    if (!device)
        return std::unexpected("no OpenGL device");
    // Keeps the device's context current through the whole of make; each OpenGL call below depends
    // on it.
    CurrentScope scope(*device);
    if (!scope.ok())
        return std::unexpected(scope.error());
    std::unique_ptr<Renderer> r(new Renderer());
    r->store_ = std::make_shared<GpuStore>(device);
    auto& store = *r->store_;

    // The encode pass's programs, outside the sets (the thickness pass's
    // comes once the meshes tell whether it runs): the encode pass stretches
    // a smaller main pass on a software renderer, so the first frame wants
    // that one.
    auto& plan = store.plan;
    // On a software renderer the stretch program is compiled for the first frame and the composite
    // later; on any other the two change places.
    const bool stretches = scale_for(*device) < 1.0f;
    r->composite_.slot = plan.add(
        {"composite_vertex", "composite_fragment", {}, stretches ? Need::Later : Need::FirstFrame});
    r->stretch_.slot = plan.add(
        {"stretch_vertex", "stretch_fragment", {}, stretches ? Need::FirstFrame : Need::Later});

    // The masks, unless made ahead while the model was read.
    auto masks =
        premade ? std::expected<MaskTexture, std::string>(*premade) : make_masks(asset.path);
    if (!masks)
        return std::unexpected(masks.error());
    r->masks_ = masks->id;
    store.textures.push_back(r->masks_);

    // The look and the geode.
    r->look_ = look::Look::read(asset.stem_sidecar(".meta.json"));
    const auto& joints = asset.skeleton.joints;
    // The first joint of that name wins. The fourth column of its rest matrix is its position,
    // which prepare later carries along with the joint's skin matrix.
    for (std::size_t i = 0; i < joints.size(); ++i) {
        if (joints[i].name != "geode")
            continue;
        const auto world = creature::pose::Pose::rest(asset.skeleton).world(asset.skeleton);
        if (i < world.size())
            r->look_.geode = glm::vec3(world[i][3]);
        r->look_.geode_joint = std::uint32_t(i);
        break;
    }

    // The meshes.
    for (const auto& prim : asset.primitives) {
        auto data = render::prepare(prim, r->look_, joints.size());
        if (!data)
            return std::unexpected(data.error());
        if (!*data)
            continue;
        const auto& v = (*data)->vertices;
        r->bounds_.add(v);
        // One vertex buffer serves both parts of a split mesh; they differ in their index buffers.
        const GLuint vertices = store.buffer(GL_ARRAY_BUFFER, v.data(), v.size() * sizeof(v[0]));
        if (gl_failed() || !vertices)
            return std::unexpected(fmt::format("could not make a {} byte buffer", v.size() * 88));
        // Programs of their own draw the triangles near the mouth apart, so
        // that the rest run no code of the decal; shared ones draw it whole.
        std::vector<std::pair<std::vector<std::uint32_t>, bool>> parts;
        if (programs == MeshPrograms::PerMesh) {
            auto split = split_at_mouth(**data);
            parts.emplace_back(std::move(split.far), false);
            parts.emplace_back(std::move(split.near), true);
        } else {
            parts.emplace_back(std::move((*data)->indices), (*data)->info.material[3] > 0.5f);
        }
        for (auto& [idx, mouth] : parts) {
            // A mesh that lies wholly on one side of the split makes one entry, not two.
            if (idx.empty())
                continue;
            Mesh mesh;
            mesh.info = (*data)->info;
            // Set before the constants are made from the material below: the near and far parts
            // then get different constants, and so different programs.
            mesh.info.material[3] = mouth ? 1.0f : 0.0f;
            mesh.shading = (*data)->shading;
            mesh.thick = (*data)->thick;
            mesh.gpu.vertices = vertices;
            mesh.gpu.indices = store.buffer(GL_ELEMENT_ARRAY_BUFFER, idx.data(), idx.size() * 4);
            mesh.gpu.count = idx.size();
            if (gl_failed() || !mesh.gpu.indices)
                return std::unexpected(
                    fmt::format("could not make a {} byte buffer", idx.size() * 4));
            if (programs == MeshPrograms::PerMesh) {
                // Meshes of one shading and constants share theirs (the plan keeps it).
                const Pipe pipe = pipe_of(mesh.shading);
                mesh.slot = plan_program(plan, pipe_specs[std::size_t(pipe)], need_of(pipe),
                                         shaders::mesh_constants(mesh.info.material));
            }
            r->meshes_.push_back(mesh);
        }
    }

    // Known only once the meshes are in. Without a thick mesh no thickness program is planned, and
    // thickness_ keeps its defaults.
    if (std::any_of(r->meshes_.begin(), r->meshes_.end(), [](const Mesh& m) { return m.thick; })) {
        r->thickness_.blend = Blend::Minimum;
        r->thickness_.slot =
            plan.add({"creature_vertex", "thickness_fragment", {}, Need::FirstFrame});
    }

    // The props of the kind the model's stem names (the jelly's otherwise).
    if (asset.path && asset.path->has_parent_path()) {
        // The file's stem is the kind's key: a model called "jelly.glb" would get the jelly's
        // props.
        const auto* kind = creature::kind::of(asset.path->stem().string());
        if (!kind)
            kind = &creature::kind::jelly;
        GpuStore* s = &store;
        r->toys_ = toys::ToyMeshes::load(
            asset.path->parent_path(), kind->playthings,
            [s](const toys::Read& read, const glm::mat4& x) -> std::expected<GpuMesh, std::string> {
                const auto v = toys::vertices(read, x);
                GpuMesh m;
                m.vertices = s->buffer(GL_ARRAY_BUFFER, v.data(), v.size() * sizeof(v[0]));
                m.indices = s->buffer(GL_ELEMENT_ARRAY_BUFFER, read.indices.data(),
                                      read.indices.size() * 4);
                m.count = read.indices.size();
                if (gl_failed() || !m.vertices || !m.indices)
                    return std::unexpected(
                        fmt::format("could not make a {} byte buffer", v.size() * 88));
                return m;
            });
    }

    // The samplers (depth states are plain state in OpenGL).
    GLuint samplers[3];
    glGenSamplers(3, samplers);
    r->smooth_ = samplers[0];
    r->nearest_ = samplers[1];
    r->linear_ = samplers[2];
    store.samplers.insert(store.samplers.end(), {samplers[0], samplers[1], samplers[2]});
    glSamplerParameteri(r->smooth_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(r->smooth_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(r->nearest_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(r->nearest_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    for (GLuint s : {r->smooth_, r->nearest_}) {
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    // The stretch of a smaller main pass: no mipmaps, no wrapping round.
    glSamplerParameteri(r->linear_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(r->linear_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(r->linear_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(r->linear_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (gl_failed())
        return std::unexpected("could not make a sampler");

    // The skin's joints, and no live particles yet.
    r->joints_ = std::max<std::uint32_t>(1, std::uint32_t(joints.size()));
    r->particles_ = no_particles(r->look_);

    // The programs of the three qualities up front.
    for (const Quality quality : {Quality::Battery, Quality::Effects}) {
        if (auto ok = r->ensure_pipelines(r->samples_of(quality)); !ok)
            return std::unexpected(ok.error());
    }
    // Asked is the last of the needs, so naming it compiles the whole plan. Otherwise the Later
    // programs are left to compile_next. Anything planned after this line would miss the compile.
    auto linked = plan.compile_up_to(compile == Compile::AllAtOnce ? Need::Asked : Need::FirstFrame,
                                     store.library);
    if (!linked)
        return std::unexpected(linked.error());
    // Every program is linked: the stages and the compiler would only hold
    // memory from here.
    if (compile == Compile::AllAtOnce)
        (void)plan.finish(store.library);
    // The pipelines were filled before the compile and still hold 0; this copies the finished
    // programs into them.
    r->refresh_programs();
    // Leave nothing of this context to the thread that receives the renderer.
    glFinish();
    return r;
}

// Needs a current context, though no renderer, so it can run ahead of make. A missing or
// unreadable file is no error: the one transparent texel stands in, and just a failed texture is
// reported.
std::expected<MaskTexture, std::string> Renderer::make_masks(
    const std::optional<std::filesystem::path>& model) {
    creature::asset::CreatureAsset at;
    at.path = model;
    // The masks, or one transparent texel.
    MaskImage mask{1, 1, {0, 0, 0, 0}};
    if (auto path = at.stem_sidecar("_masks.png")) {
        // With an error code the file test does not throw, and a path that cannot be read counts
        // as no file.
        std::error_code ec;
        if (std::filesystem::is_regular_file(*path, ec)) {
            if (auto read = read_mask(*path))
                mask = std::move(*read);
            else
                log::warn("masks: {}; drawing without them", read.error());
        }
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(mask.width), GLsizei(mask.height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, mask.rgba.data());
    // The smaller levels halved here (llvmpipe's own, texel for texel; a
    // GPU's differ from them by a step at most): glGenerateMipmap's first
    // call in a context sets up and builds the driver's blitter, a tenth of
    // a second of a software renderer's start.
    if (const auto levels = halved_levels(mask)) {
        for (std::size_t i = 0; i < levels->size(); ++i) {
            // Level 0 is the mask itself, already uploaded, so the first halved image goes to
            // level 1.
            const MaskImage& level = (*levels)[i];
            glTexImage2D(GL_TEXTURE_2D, GLint(i + 1), GL_RGBA8, GLsizei(level.width),
                         GLsizei(level.height), 0, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
        }
    } else {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (gl_failed()) {
        glDeleteTextures(1, &id);
        return std::unexpected(
            fmt::format("could not make a {} x {} texture", mask.width, mask.height));
    }
    return MaskTexture{id};
}

// Copies the names of the store's objects, not the objects, and shares the store that holds them.
// The state of the drawing starts afresh: no frame objects, targets, clock, foam count or live
// particles come along, so the copy can draw in another context.
std::unique_ptr<Renderer> Renderer::share() const {
    std::unique_ptr<Renderer> r(new Renderer());
    r->store_ = store_;
    r->look_ = look_;
    r->pipelines_ = pipelines_;
    r->meshes_ = meshes_;
    r->bounds_ = bounds_;
    r->toys_ = toys_;
    r->thickness_ = thickness_;
    r->composite_ = composite_;
    r->stretch_ = stretch_;
    r->smooth_ = smooth_;
    r->nearest_ = nearest_;
    r->linear_ = linear_;
    r->masks_ = masks_;
    r->joints_ = joints_;
    r->palette_ = palette_;
    r->colors_ = colors_;
    r->particles_ = no_particles(look_);
    return r;
}

// Falls to a count in common use when the wish is too high: 4 wanted with a limit of 2 gives 2,
// and 8 wanted with a limit of 4 gives 4. A wish within the limit is kept, but never below 1.
int samples_for(int wanted, int max) {
    if (wanted <= max)
        return std::max(wanted, 1);
    if (wanted >= 4 && max >= 4)
        return 4;
    if (max >= 2)
        return 2;
    return 1;
}

float scale_for(const Device& device) {
    return device.software() ? software_scale : 1.0f;
}

int Renderer::supported_samples(int wanted) const {
    return samples_for(wanted, store_->device->max_samples());
}

int Renderer::samples_of(Quality quality) const {
    // On the processor each sample is paid for in full (one sample measured
    // 72 % of a core where four took 117 %): the edges stay unsmoothed there.
    if (store_->device->software())
        return 1;
    return supported_samples(quality == Quality::Battery ? 2 : 4);
}

// Adds one set of pipelines per sample count and keeps it for the renderer's life; asking again
// for the same count does nothing.
std::expected<void, std::string> Renderer::ensure_pipelines(int samples) {
    for (const auto& set : pipelines_) {
        if (set.samples == samples)
            return {};
    }
    if (samples > store_->device->max_samples())
        return std::unexpected(
            fmt::format("pipeline `body_fragment`: {} samples are not supported", samples));
    MainPipelines set;
    set.samples = samples;
    const auto used = pipes_used(meshes_);
    for (std::size_t i = 0; i < pipe_count; ++i) {
        // A pipe whose meshes all have programs of their own keeps its blend.
        set.pipes[i].blend = pipe_specs[i].blend;
        if (!used[i])
            continue;
        const Pipe pipe = Pipe(i);
        const ProgramSlot slot = plan_program(store_->plan, pipe_specs[i], need_of(pipe));
        // The program is 0 while its slot waits. The slot stays beside it, and refresh_programs or
        // ready uses that to fill it in. Sets of different sample counts hold the same slots, as
        // the plan knows equal recipes.
        set.pipes[i] = {store_->plan.compiled(slot), pipe_specs[i].blend, slot};
    }
    pipelines_.push_back(set);
    return {};
}

void Renderer::refresh_programs() {
    const auto& plan = store_->plan;
    // Read before the programs are. Should another thread compile one during the fill, the number
    // is already old and the next call looks again; read afterwards, it could hide a program that
    // was missed.
    const std::uint64_t now = plan.generation();
    if (now == programs_seen_)
        return;
    programs_seen_ = now;
    auto fill = [&plan](auto& holder) {
        // Programs already known are left alone, and a slot still waiting gives 0 and is tried at
        // the next change.
        if (holder.program == 0 && holder.slot != no_slot)
            holder.program = plan.compiled(holder.slot);
    };
    for (auto& set : pipelines_)
        for (auto& pipe : set.pipes)
            fill(pipe);
    for (auto& mesh : meshes_)
        fill(mesh);
    fill(thickness_);
    fill(composite_);
    fill(stretch_);
}

namespace {

// Compiles a waiting program now; a failure is kept for the frame's result.
template <typename Holder>
void compile_now(Holder& holder, GpuStore& store, std::optional<std::string>& failure,
                 bool& compiled) {
    if (holder.program != 0 || holder.slot == no_slot)
        return;
    // The plan's generation tells a compile from a lookup: if it has not moved, the program was
    // ready, made by compile_next or another renderer, and there is nothing to note.
    const std::uint64_t before = store.plan.generation();
    auto made = store.plan.get(holder.slot, store.library);
    if (!made) {
        // The holder keeps 0, so the next draw asks again; the plan then repeats the stored error
        // without compiling.
        failure = made.error();
        return;
    }
    holder.program = *made;
    if (store.plan.generation() != before) {
        compiled = true;
        log::note(fmt::format("shaders: compiled `{}` when first drawn with",
                              store.plan.recipes()[holder.slot].fragment));
    }
}

}  // namespace

// Hands the pipeline back even when its compile failed: the program is then 0 and the reason
// stands in demand_, so the drawing code must look there.
const Pipeline& Renderer::ready(Pipeline& pipeline) {
    compile_now(pipeline, *store_, demand_, compiled_while_drawing_);
    note_drawn_with(pipeline.slot);
    return pipeline;
}

const Mesh& Renderer::ready(Mesh& mesh) {
    compile_now(mesh, *store_, demand_, compiled_while_drawing_);
    note_drawn_with(mesh.slot);
    return mesh;
}

// Keeps each slot once, in the order of first use. Holders without a slot are passed over.
void Renderer::note_drawn_with(ProgramSlot slot) {
    if (slot != no_slot &&
        std::find(drew_with_.begin(), drew_with_.end(), slot) == drew_with_.end())
        drew_with_.push_back(slot);
}

// Does one step and tells whether more wait. An error is passed on at once. With nothing left,
// finish returns true to a single caller among the renderers of the store, and that one gives the
// memory back and logs it.
std::expected<bool, std::string> Renderer::compile_next() {
    const GroupTurn turn(*store_->device);
    auto& plan = store_->plan;
    // Measured ahead of the step, so that the figures also cover what the last compile took.
    const auto before = base::resident_now();
    auto more = plan.compile_next(store_->library);
    if (!more || *more)
        return more;
    if (plan.finish(store_->library)) {
        base::give_back_freed_memory();
        const auto after = base::resident_now();
        if (before && after) {
            const auto mb = [](std::size_t bytes) { return double(bytes) / double(1 << 20); };
            log::note(fmt::format(
                "shaders: all {} programs compiled ({} more when first drawn with); the "
                "compiler's memory handed back: {:.1f} MB anonymous resident before, {:.1f} MB "
                "after",
                plan.history().size(), plan.recipes().size() - plan.history().size(),
                mb(before->anonymous), mb(after->anonymous)));
        }
    }
    return false;
}

// True while the crystals' light has not yet reached what the frame asks for, so there is still
// something to draw in an otherwise still picture. Looks without stone are never easing.
bool Renderer::easing(const creature::frame::CreatureFrame& frame) const {
    return look_.has(look::Surface::Stone) && !crystal_.settled(frame);
}

void Renderer::foam_pops(const creature::frame::CreatureFrame& frame) {
    // Emptied on each frame, so a burst is handed to the particles once.
    inputs_.bursts.clear();
    const auto it = std::find_if(frame.toys.begin(), frame.toys.end(), [](const auto& t) {
        return std::holds_alternative<creature::frame::FoamToy>(t.toy);
    });
    if (it == frame.toys.end()) {
        // Forgetting the count means that foam appearing later does not pop against the number
        // left by the last one.
        foam_.reset();
        return;
    }
    const std::uint8_t n = std::get<creature::frame::FoamToy>(it->toy).bubbles;
    const auto previous = foam_;
    foam_ = n;
    // Bubbles pop when the count falls. The first frame with foam and a growing count just store
    // the number.
    if (!previous || *previous <= n)
        return;
    const auto popped = toys_.foam_popped(*previous, n);
    for (std::size_t i = 0; i < popped.size(); ++i) {
        creature::frame::ParticleSpawn s;
        s.position = it->position + popped[i].first;
        s.size = 2.6f * popped[i].second;
        s.life = 0.25f;
        // The old count goes into the seed: from 5 bubbles the first two popped get 35 and 36, and
        // from 4 they get 28 and 29.
        s.seed = std::uint32_t(i) + 7u * *previous;
        s.kind = 4;
        inputs_.bursts.push_back(s);
    }
    // When the last bubble goes, three more particles rise from fixed places, besides the pops
    // above.
    if (n == 0) {
        const glm::vec3 at[3] = {{-0.05f, 0.03f, 0.02f}, {0, 0.05f, 0.02f}, {0.05f, 0.07f, 0.02f}};
        const glm::vec3 up[3] = {{-0.03f, 0.18f, 0}, {0, 0.23f, 0}, {0.03f, 0.28f, 0}};
        for (int i = 0; i < 3; ++i) {
            creature::frame::ParticleSpawn s;
            s.position = it->position + at[i];
            s.velocity = up[i];
            s.size = 0.09f;
            s.life = 0.8f;
            s.seed = 31u + std::uint32_t(i);
            s.kind = 2;
            inputs_.bursts.push_back(s);
        }
    }
}

std::expected<void, std::string> Renderer::prepare(const creature::frame::CreatureFrame& frame,
                                                   const DrawSettings& settings,
                                                   std::optional<glm::vec2> window, int width,
                                                   int height, bool dual_depth) {
    auto& in = inputs_;
    // Colours, made again only when a palette changes.
    if (settings.palette != palette_) {
        colors_ = color::Colors::make(settings.palette);
        palette_ = settings.palette;
    }
    // The colours faded from are made again when their palette changes, not on each frame of the
    // fade, whose progress is the pair's second value.
    if (settings.recolor && (!recolor_ || recolor_->first != settings.recolor->first))
        recolor_ =
            std::make_pair(settings.recolor->first, color::Colors::make(settings.recolor->first));
    // Bursts of popped foam.
    foam_pops(frame);
    // The elapsed time.
    float dt = 0.0f;
    if (last_time_) {
        const float d = settings.time - *last_time_;
        // A step from 10.00 to 10.02 gives 0.02. A clock that runs back or jumps by half a second
        // or more gives a thirtieth instead, which keeps the particles from leaping; the first
        // frame gives 0.
        dt = settings.time >= *last_time_ && d < 0.5f ? d : 1.0f / 30.0f;
    }
    last_time_ = settings.time;
    // Particles.
    std::vector<creature::frame::ParticleSpawn> spawns(frame.particles);
    spawns.insert(spawns.end(), in.bursts.begin(), in.bursts.end());
    const float ground = 0.0f;
    particles_.update(dt, spawns, frame.model, ground);
    // The crystal light.
    crystal_.ease(frame, std::max(dt, 0.0f));
    // Uniforms.
    uniforms::Inputs u;
    u.frame = &frame;
    u.settings = {settings.size, settings.time, settings.dark, settings.quality, std::nullopt};
    if (settings.recolor)
        u.settings.recolor = settings.recolor->second;
    u.colors = &colors_;
    u.old_colors = settings.recolor && recolor_ ? &recolor_->second : nullptr;
    u.dual_depth = dual_depth;
    u.window = window;
    u.look = &look_;
    u.crystal = crystal_;
    u.pixels = {float(width), float(height)};
    u.offset = offset;
    // Needs the eased crystal light from above, and comes before the props, sprites and glow,
    // which read its matrices or follow its state.
    in.globals = uniforms::globals(u);
    in.dual_depth = dual_depth;
    // Winding.
    const float det = glm::determinant(glm::mat3(in.globals.model));
    // A mirrored model has a negative determinant and turns its triangles round. Written as a
    // negation, so that a determinant that is not a number keeps the usual winding.
    in.counter_clockwise = !(det < 0.0f);
    // Skin.
    in.skin.assign(frame.skin.begin(), frame.skin.end());
    // Missing joints get the identity and stay at rest; a longer skin is not cut.
    if (in.skin.size() < joints_)
        in.skin.resize(joints_, glm::mat4(1.0f));
    // Props.
    toys_.parts(frame.toys, in.globals.model, in.globals.view, in.parts);
    toys_.shadows(frame.toys, in.globals.model, in.globals.shadow.y, in.shadows);
    // Sprites.
    const particles::Particles* drawn = &particles_;
    if (!frame.held.empty()) {
        // Held particles join a copy made for this frame. Added to particles_ itself, they would
        // be simulated and pile up with each frame.
        with_held_.live.assign(particles_.live.begin(), particles_.live.end());
        particles_.add_held(frame.held, frame.model, with_held_.live);
        drawn = &with_held_;
    }
    uniforms::particles(*drawn, in.globals.view, offset, in.sprites);
    // On battery the first eight sprites are kept. The cut comes before the split, and the geode's
    // glow, added later, is not counted in it.
    if (settings.quality == Quality::Battery && in.sprites.size() > 8)
        in.sprites.resize(8);
    in.first.clear();
    in.second.clear();
    for (const auto& s : in.sprites) {
        const float k = s.kind_age.x;
        (k == 3.0f || k == 7.0f || k == 9.0f ? in.first : in.second).push_back(s);
    }
    // The geode's glow.
    if (!window && look_.has(look::Surface::Stone)) {
        // Its flicker turns whole times a loop of the glints' phase, as the
        // crystals' own light does (23 and 7.3 rad/s on the resting cycle).
        const float phase = std::isfinite(frame.glint_phase) ? frame.glint_phase : 0.0f;
        const float wave = 0.5f + 0.5f * std::sin(66.0f * phase) * std::sin(21.0f * phase);
        // The stronger of level and flash runs from 0 at 0.2 to 1 at 0.9, and the product below
        // smooths both ends. A level of 0.55 gives 0.5, and so a strength of 0.25 * 2 = 0.5
        // without flicker or dullness.
        const float u_ =
            std::clamp((std::max(crystal_.level, crystal_.flash) - 0.2f) / 0.7f, 0.0f, 1.0f);
        const float strength = (1.0f - 0.45f * crystal_.flicker * wave) *
                               (1.0f - 0.7f * crystal_.dull) * u_ * u_ * (3.0f - 2.0f * u_);
        if (strength > 0.001f) {
            glm::vec4 point(look_.geode + glm::vec3(0.0f, 0.06f, 0.0f), 1.0f);
            // Checked against the frame's own skin, not the padded copy: without a matrix for the
            // joint the glow stays at the rest position.
            if (look_.geode_joint && *look_.geode_joint < frame.skin.size())
                point = frame.skin[*look_.geode_joint] * point;
            point = frame.model * point;
            // The length of the model's second column is its scale along y. The lower limit keeps
            // a creature shrunk to nothing from giving a size of zero.
            const float s = std::max(glm::length(glm::vec3(glm::column(frame.model, 1))), 0.001f);
            uniforms::GpuParticle glow;
            glow.position_size = {point.x, point.y, point.z - 0.3f * s, 0.62f};
            glow.kind_age = {9.0f, strength, 0.0f, 0.0f};
            glow.extra = {0.0f, s, 0.0f, 0.0f};
            in.first.insert(in.first.begin(), glow);
        }
    }
    return {};
}

// Reads what prepare left in inputs_, so it must follow it in the same frame. No value means the
// whole target. Otherwise the area joins the skinned meshes, the shadow and both lists of sprites;
// leaving one out would cut it off at the edge.
std::optional<Area> Renderer::frame_area(std::optional<glm::vec2> window) const {
    const auto& in = inputs_;
    // The props' meshes have no bounds kept: their frames take the whole target.
    if (window || !in.parts.empty() || !in.shadows.empty())
        return std::nullopt;
    Area area =
        bounds_.cover(in.skin, in.globals.view * in.globals.model, displacement(in.globals));
    area.add(shadow_area(in.globals));
    area.add(sprite_area(in.first, in.globals));
    area.add(sprite_area(in.second, in.globals));
    return area;
}

std::expected<void, std::string> Renderer::make_targets(int width, int height, int samples) {
    if (targets_ && targets_->width == width && targets_->height == height &&
        targets_->samples == samples)
        return {};
    // The new set is built before the old one is released, so a failure leaves the renderer with
    // targets it can still draw to. For a moment both take up memory.
    auto t = build_targets(width, height, samples);
    if (!t)
        return std::unexpected(t.error());
    if (targets_)
        targets_->release();
    targets_ = std::make_unique<Targets>(*t);
    return {};
}

std::expected<Renderer::Targets, std::string> Renderer::build_targets(int width, int height,
                                                                      int samples) {
    Targets t;
    t.width = width, t.height = height, t.samples = samples;
    // Releases whatever was made so far; the names not yet made are 0 and are skipped.
    auto fail = [&]() -> std::expected<Targets, std::string> {
        t.release();
        return std::unexpected(fmt::format("could not make a {} x {} texture", width, height));
    };
    // With one sample there is no multisampled colour texture: the main framebuffer then draws
    // straight into the resolve texture, and no resolving is needed.
    if (samples >= 2 && !(t.msaa = make_texture(nullptr, GL_RGBA16F, width, height, samples)))
        return fail();
    // Depth takes the same number of samples as the colour it is attached beside, since a
    // framebuffer that mixes them is incomplete.
    if (!(t.depth = make_texture(nullptr, GL_DEPTH_COMPONENT32F, width, height, samples)))
        return fail();
    if (!(t.resolve = make_texture(nullptr, GL_RGBA16F, width, height, 1)))
        return fail();
    if (!(t.thickness = make_texture(nullptr, GL_RG16F, width, height, 1)))
        return fail();
    const GLenum target = samples >= 2 ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D;
    GLuint fbos[3];
    glGenFramebuffers(3, fbos);
    t.main_fbo = fbos[0], t.resolve_fbo = fbos[1], t.thick_fbo = fbos[2];
    glBindFramebuffer(GL_FRAMEBUFFER, t.main_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target,
                           samples >= 2 ? t.msaa : t.resolve, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, target, t.depth, 0);
    // The check applies to the framebuffer bound at the moment, so each of the three is asked
    // before the next is bound.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, t.resolve_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.resolve, 0);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, t.thick_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.thickness, 0);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete || gl_failed())
        return fail();
    return t;
}

// Must run in the drawing context before its first draw. Calling it again in the same context
// changes nothing.
std::expected<void, std::string> Renderer::ensure_frame() {
    // The objects of the drawing context: made again when another context draws.
    if (frame_ && frame_->context != eglGetCurrentContext()) {
        // The old names are dropped without a call to release: in this context the same numbers
        // may stand for other framebuffers and vertex arrays. The targets go too, as their
        // framebuffers belong to the old context, and make_targets builds them anew.
        frame_.reset();
        targets_.reset();
    }
    if (!frame_) {
        frame_ = std::make_unique<Frame>();
        if (!frame_->make()) {
            frame_.reset();
            return std::unexpected("could not make a 1520 byte buffer");
        }
    }
    return {};
}

}  // namespace quenlo::render
