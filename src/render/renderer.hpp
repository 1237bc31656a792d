#pragma once
// The renderer of one creature model: its GPU objects (shader programs,
// meshes, mask texture, props) and the state it keeps from frame to frame.
// Built off the main thread with a context current; then used by one thread
// at a time, always with a context of the same share group current.
//
// A frame draws in up to three passes: the thickness pass (min blending, for
// the meshes that need it, skipped on battery quality), the multisampled main
// pass resolved by a blit, and the encode pass into the caller's
// framebuffer, which stretches a main pass drawn smaller
// (`DrawSettings::scale` below 1) over the whole target.

#include <array>
#include <expected>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/render_quality.hpp"
#include "creature/asset.hpp"
#include "creature/frame.hpp"
#include "creature/palette.hpp"
#include "render/bounds.hpp"
#include "render/color.hpp"
#include "render/gpu.hpp"
#include "render/look.hpp"
#include "render/mesh.hpp"
#include "render/particles.hpp"
#include "render/program_plan.hpp"
#include "render/toys.hpp"
#include "render/uniforms.hpp"

namespace quenlo::render {

// What the caller decides about a frame besides the animator's frame.
struct DrawSettings {
    std::optional<std::pair<creature::palette::Palette, float>> recolor;  // from, progress
    float size = 1.0f;
    float time = 0.0f;  // the shaders' clock, seconds
    creature::palette::Palette palette;
    bool dark = false;
    Quality quality = Quality::Balanced;
    // The share of the target's width and height the frame is drawn at
    // before the encode pass stretches it over the whole target (at most 1).
    float scale = 1.0f;
    // Whether the passes over the whole target (its clears, the encode) may
    // take only the rectangle the frame can draw in, the rest transparent:
    // on a software renderer, where each of those pixels costs processor
    // time. The picture is the same.
    bool cut = true;
};

// The scale a live view draws at on a device drawing on the processor:
// half the pixels (each costs processor time there), and 1 on a GPU.
inline constexpr float software_scale = 0.71f;
float scale_for(const Device& device);

// The sample count to use for a wanted one on a device allowing at most
// `max`: the wanted count, else 4 when wanted is at least 4, else 2, else 1.
int samples_for(int wanted, int max);

// The palette used until the first frame brings one.
creature::palette::Palette default_palette();

enum class Blend : std::uint8_t { None, Premultiplied, Minimum };

struct Pipeline {
    GLuint program = 0;  // 0 until compiled
    Blend blend = Blend::None;
    ProgramSlot slot = no_slot;  // in the store's plan
};

// The main pass's eighteen programs, in the order they are made.
enum class Pipe : std::uint8_t {
    Body,
    Stone,
    Crystal,
    Fur,
    Whisker,
    Eye,
    FurEye,
    Rind,
    RindEye,
    Plant,
    PlantEye,
    Lens,
    Film,
    Shadow,
    Particle,
    Toy,
    ToyBlended,
    ToyShadow,
};
inline constexpr std::size_t pipe_count = 18;

// A pipe no mesh of the renderer uses has no program (0).
struct MainPipelines {
    std::array<Pipeline, pipe_count> pipes;
    int samples = 1;
    const Pipeline& operator[](Pipe p) const { return pipes[std::size_t(p)]; }
    Pipeline& operator[](Pipe p) { return pipes[std::size_t(p)]; }
};

struct Mesh {
    DrawInfo info;
    GpuMesh gpu;
    Shading shading = Shading::Body;
    bool thick = false;
    GLuint program = 0;          // made for meshes like it (PerMesh); 0: its shading's program
    ProgramSlot slot = no_slot;  // that program's place in the plan, while it waits
    bool own_program() const { return program != 0 || slot != no_slot; }
};

// The pipe a shading's meshes draw with (or with its blend, their own program).
Pipe pipe_of(Shading shading);

// The stage functions (vertex, fragment) of a pipe's program.
std::pair<std::string_view, std::string_view> stages_of(Pipe pipe);

// The pipes a renderer of these meshes draws with: the pipe of each mesh's
// shading (unless the mesh has a program of its own), and always the ground
// shadow, the particles and the props'. Only these are built: each linked
// program holds megabytes of the driver's memory.
std::array<bool, pipe_count> pipes_used(std::span<const Mesh> meshes);

// Which programs the meshes draw with: their shading's, shared, or one made
// for the meshes of a shading that read the masks and wear the mouth, and one
// for those that do not (`shaders::mesh_constants`), which a software
// renderer runs at a fraction of the cost. The picture is the same.
enum class MeshPrograms : std::uint8_t { Shared, PerMesh };
// PerMesh on a software renderer, Shared on a GPU.
MeshPrograms mesh_programs_for(const Device& device);

// When a renderer's programs are compiled: all before `make` returns, or
// those its first frame draws with (the creature's meshes, the ground
// shadow, the thickness pass and the device's encode pass) before, and the
// rest (particles, props, the other encode pass) by `compile_next` or when
// first drawn with.
enum class Compile : std::uint8_t { AllAtOnce, FirstFrameFirst };

// Where a frame draws a program, and so the state the warm-up draws it with:
// the ground shadow, the opaque meshes (the lens's too), the whiskers and
// the film (tested depth), the encode pass (the device's, then the other)
// and the thickness pass. In this order: the passes of a resting creature's
// first frame first.
enum class WarmPass : std::uint8_t {
    Ground,
    Opaque,
    Whisker,
    Encode,
    Thickness,
    Film,
    OtherEncode
};

// One draw of the warm-up: a program of the plan at a sample count, in a pass.
struct WarmDraw {
    WarmPass pass = WarmPass::Opaque;
    ProgramSlot slot = no_slot;
    int samples = 1;
    std::size_t mesh = 0;  // the mesh drawn, in the passes that draw meshes

    friend bool operator==(const WarmDraw&, const WarmDraw&) = default;
};

// A masks' texture made ahead of its renderer (`Renderer::make_masks`).
struct MaskTexture {
    GLuint id = 0;
};

// A frame's inputs, prepared on the CPU before any pass is encoded.
struct FrameInputs {
    uniforms::Globals globals;
    bool counter_clockwise = true;
    bool dual_depth = false;
    std::vector<glm::mat4> skin;
    std::vector<toys::Part> parts;
    std::vector<toys::ToyShadow> shadows;
    std::vector<uniforms::GpuParticle> sprites;
    std::vector<uniforms::GpuParticle> first;   // drawn with the depth test
    std::vector<uniforms::GpuParticle> second;  // drawn on top
    std::vector<creature::frame::ParticleSpawn> bursts;
};

class Renderer {
  public:
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds the renderer of a model with `device`'s context (made current
    // here). Blocks for the compile and the uploads; never on the main thread.
    [[nodiscard]] static std::expected<std::unique_ptr<Renderer>, std::string> make(
        std::shared_ptr<Device> device, const creature::asset::CreatureAsset& asset);
    // `masks`: made ahead by `make_masks`, taken over.
    [[nodiscard]] static std::expected<std::unique_ptr<Renderer>, std::string> make(
        std::shared_ptr<Device> device, const creature::asset::CreatureAsset& asset,
        MeshPrograms programs, Compile compile = Compile::AllAtOnce,
        std::optional<MaskTexture> masks = std::nullopt);
    // The masks' texture of the model at `model` (its "_masks.png"), or one
    // transparent texel, with its mipmaps: the slowest part of `make` (a
    // tenth of a second on a software renderer), which needs the model's
    // path alone, so it can be made while the model itself is read. A
    // context of the renderer's group current.
    [[nodiscard]] static std::expected<MaskTexture, std::string> make_masks(
        const std::optional<std::filesystem::path>& model);

    // A second renderer over the same GPU objects with fresh per-frame state.
    std::unique_ptr<Renderer> share() const;

    [[nodiscard]] std::expected<void, std::string> ensure_pipelines(int samples);

    // One step of the next program waiting in the store's plan (a stage or
    // the link; a context of the store's group current): whether any is left. After the last, the
    // compiled stages go, the driver may free its compiler, and freed memory
    // is handed back to the system.
    [[nodiscard]] std::expected<bool, std::string> compile_next();
    // Whether programs wait to be compiled.
    bool compiling() const { return store_->plan.waiting() > 0; }
    // Whether a frame drawn since the last ask compiled a program as it drew
    // (the driver then also built its drawing code): the memory that left is
    // worth handing back once that frame is done.
    bool take_compiled_while_drawing() { return std::exchange(compiled_while_drawing_, false); }
    const ProgramPlan& plan() const { return store_->plan; }

    // Draws the next program of the plan (not those only asked for, as the
    // particles' and the props') once into a small target off screen, with
    // the state a frame draws it with; compiles it first when it waits. The
    // software driver builds a program's drawing code at its first draw in
    // each state, a second or more without a shader cache: drawn here, while
    // nothing shows yet or between frames, no frame waits for it. One program
    // a call (a context of the renderer's group current): whether any is left.
    [[nodiscard]] std::expected<bool, std::string> warm_next();
    // Whether draws of the warm-up are left.
    bool warming() const;
    // The warm-up's draws, in order.
    std::vector<WarmDraw> warm_draws() const;
    // The programs the warm-up drew, in order.
    const std::vector<ProgramSlot>& warmed() const { return warmed_; }
    // The programs the last frame drew with, each once, in order.
    const std::vector<ProgramSlot>& drew_with() const { return drew_with_; }
    int supported_samples(int wanted) const;
    // The samples a frame at `quality` is drawn with.
    int samples_of(Quality quality) const;

    // Encodes one frame into framebuffer `target` of width x height pixels
    // (0 for a window's own). A context of the renderer's share group must be
    // current. `window` (points) draws the props alone.
    [[nodiscard]] std::expected<void, std::string> encode(
        GLuint target, int width, int height, const creature::frame::CreatureFrame& frame,
        const DrawSettings& settings, std::optional<glm::vec2> window = std::nullopt);

    // The CPU side of a frame alone (colours, bursts, particles, easing,
    // uniforms, skin, props): what `encode` does before it draws.
    [[nodiscard]] std::expected<void, std::string> prepare(
        const creature::frame::CreatureFrame& frame, const DrawSettings& settings,
        std::optional<glm::vec2> window, int width, int height, bool dual_depth);

    // The creature's offset in its window, points; set by the owner.
    glm::vec2 offset{0.0f};

    const look::Look& look() const { return look_; }
    const std::vector<Mesh>& meshes() const { return meshes_; }
    const particles::Particles& live_particles() const { return particles_; }
    const FrameInputs& inputs() const { return inputs_; }
    const std::vector<MainPipelines>& pipelines() const { return pipelines_; }
    const uniforms::CrystalLight& crystal() const { return crystal_; }
    std::uint32_t joints() const { return joints_; }
    const toys::ToyMeshes& toy_meshes() const { return toys_; }
    const std::shared_ptr<Device>& device() const { return store_->device; }
    // Compiled stages still held (none once the renderer is made).
    std::size_t stages_kept() const { return store_->library.stage_count(); }
    // The target's pixels the last frame drew in (the rest it left
    // transparent): the whole target unless it was cut.
    const PixelRect& drawn() const { return drawn_; }
    // Whether the last frame ran the thickness pass.
    bool ran_thickness() const { return inputs_.dual_depth; }
    // Whether an eased light still moves toward this frame's targets.
    bool easing(const creature::frame::CreatureFrame& frame) const;

  private:
    Renderer() = default;
    struct Targets;
    struct Frame;
    struct WarmUp;
    [[nodiscard]] static std::expected<Targets, std::string> build_targets(int width, int height,
                                                                           int samples);
    [[nodiscard]] std::expected<void, std::string> make_targets(int width, int height, int samples);
    // This context's objects of the frame, made again when another draws.
    [[nodiscard]] std::expected<void, std::string> ensure_frame();
    // Fills the frame's uniform buffers and binds them and the skin.
    [[nodiscard]] std::expected<void, std::string> bind_frame_buffers(
        const uniforms::Globals& globals, std::span<const glm::mat4> skin);
    void note_drawn_with(ProgramSlot slot);
    // The masks and the thickness pass's target for the main pass's meshes.
    void bind_main_textures(GLuint thickness) const;
    // The encode pass's state: `resolve` stretched (filtered) or copied.
    void use_encode(const Pipeline& pipeline, GLuint resolve, bool stretched) const;
    void release_context_objects();
    // The program ids compiled meanwhile (by any renderer of the store).
    void refresh_programs();
    // A pipeline's or a mesh's program, compiled now when it still waits.
    const Pipeline& ready(Pipeline& pipeline);
    const Mesh& ready(Mesh& mesh);
    void draw_mesh(const GpuMesh& mesh, const void* record, std::size_t size);
    // glDrawArrays from vertex 0 (instanced when `instances` is above 0).
    void draw_arrays(GLenum mode, GLsizei count, GLsizei instances = 0) const;
    void foam_pops(const creature::frame::CreatureFrame& frame);
    // The points this frame can draw in; none when its props are drawn.
    std::optional<Area> frame_area(std::optional<glm::vec2> window) const;

    // A frame's passes, in the order `encode` runs them (passes.cpp).
    struct GroupState;
    // Sets `drawn_` to the pixels of the target the frame can draw in when
    // `cut` allows and the device draws on the processor, else to the whole
    // target: whether it was cut.
    bool cut_to_frame(bool cut, std::optional<glm::vec2> window, int width, int height);
    void thickness_pass(const Targets& targets);
    void main_pass(MainPipelines& set, const Targets& targets, bool props_alone);
    // The ground shadow (not with the props alone) and the props' shadows.
    void shadows(MainPipelines& set, bool props_alone);
    // The meshes of one shading, in `state` when given (else as it stands).
    void shading_group(MainPipelines& set, Shading shading, const GroupState* state);
    // The creature's opaque shadings in their order; the see-through lens,
    // the whiskers and the film after the opaque props.
    void opaque_meshes(MainPipelines& set);
    void layered_meshes(MainPipelines& set);
    void opaque_props(MainPipelines& set);
    void blended_props(MainPipelines& set);
    void sprites(MainPipelines& set, std::span<const uniforms::GpuParticle> group, bool on_top);
    void resolve_samples(const Targets& targets) const;
    // Into the caller's `target`, within `drawn_` when `cut`.
    void encode_pass(GLuint target, int width, int height, bool cut, bool stretched);

    std::shared_ptr<GpuStore> store_;
    look::Look look_;
    std::vector<MainPipelines> pipelines_;
    std::vector<Mesh> meshes_;
    ModelBounds bounds_;
    PixelRect drawn_;
    toys::ToyMeshes toys_;
    particles::Particles particles_;
    particles::Particles with_held_;  // the live ones and the frame's held ones, to draw
    std::optional<float> last_time_;
    Pipeline thickness_;
    Pipeline composite_;
    Pipeline stretch_;
    GLuint smooth_ = 0, nearest_ = 0, linear_ = 0, masks_ = 0;
    std::uint32_t joints_ = 1;
    creature::palette::Palette palette_ = default_palette();
    color::Colors colors_ = color::Colors::make(default_palette());
    std::optional<std::pair<creature::palette::Palette, color::Colors>> recolor_;
    uniforms::CrystalLight crystal_;
    std::optional<std::uint8_t> foam_;
    FrameInputs inputs_;
    std::unique_ptr<Targets> targets_;
    std::unique_ptr<Frame> frame_;       // this renderer's own objects of the drawing context
    std::uint64_t programs_seen_ = 0;    // the plan's generation last refreshed from
    std::optional<std::string> demand_;  // a program that failed when drawn with
    bool compiled_while_drawing_ = false;
    std::unique_ptr<WarmUp> warm_;  // its targets, made at its first draw
    std::size_t warm_at_ = 0;       // the next of warm_draws
    std::vector<ProgramSlot> warmed_;
    std::vector<ProgramSlot> drew_with_;
};

}  // namespace quenlo::render
