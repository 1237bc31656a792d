#pragma once
// The records the renderer writes and the shader program reads, laid out as
// the program's std140 blocks: the per-frame `Globals` (1520 bytes), the
// packed vertex (88 bytes) and the particle sprite (48 bytes).

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "base/render_quality.hpp"
#include "creature/frame.hpp"
#include "render/color.hpp"
#include "render/look.hpp"
#include "render/particles.hpp"

namespace quenlo::render::uniforms {

struct Globals {
    glm::mat4 model{1.0f};
    glm::mat4 view{1.0f};
    glm::mat4 proj{1.0f};
    glm::mat4 normal_mat{1.0f};
    glm::vec4 viewport{0}, misc{0}, flags{0}, view_obj{0};
    glm::vec4 key_dir{0}, key_col{0}, back_dir{0}, back_col{0}, sky{0}, ground{0}, cool_dir{0},
        cool_col{0};
    glm::vec4 body{0}, freckle{0}, lining{0}, cheek{0}, feet{0}, loop_c{0}, iris_l{0}, iris_r{0},
        sss{0}, rim{0}, lid_line{0}, freckle_glow{0};
    glm::vec4 gaze{0}, lid_l{0}, lid_r{0}, mouth{0}, fx{0}, film{0}, film2{0}, flash{0}, inner{0};
    std::array<glm::vec4, 4> ripple_a{};
    std::array<glm::vec4, 4> ripple_b{};
    glm::vec4 shadow{0}, shadow2{0}, recolor{0};
    std::array<glm::vec4, 12> old{};
    glm::vec4 agate{0}, bowl{0}, old_agate{0}, old_bowl{0}, crystal{0}, geode{0}, look{0}, dust{0},
        fur{0}, prop{0}, fruit{0}, lens{0}, lens_sky{0}, speckle{0}, juice{0}, juice_label{0},
        straw{0}, plant{0}, heart{0}, old_heart{0}, pollen{0}, water{0}, crumb{0};
};
static_assert(sizeof(Globals) == 1520);
static_assert(offsetof(Globals, viewport) == 256);
static_assert(offsetof(Globals, body) == 448);
static_assert(offsetof(Globals, gaze) == 640);
static_assert(offsetof(Globals, ripple_a) == 784);
static_assert(offsetof(Globals, shadow) == 912);
static_assert(offsetof(Globals, old) == 960);
static_assert(offsetof(Globals, agate) == 1152);
static_assert(offsetof(Globals, crystal) == 1216);
static_assert(offsetof(Globals, plant) == 1424);
static_assert(offsetof(Globals, crumb) == 1504);

struct GpuVertex {
    float position[3];
    float normal[3];
    float uv0[2];
    float uv1[2];
    float color[4];
    float joints[4];
    float weights[4];
};
static_assert(sizeof(GpuVertex) == 88);

struct GpuParticle {
    glm::vec4 position_size{0};  // window points before the offset, diameter (m)
    glm::vec4 kind_age{0};       // kind, progress, age (s), seed 0..0.999
    glm::vec4 extra{0};          // glyph, points per metre, 0, 0
};
static_assert(sizeof(GpuParticle) == 48);

// The eased crystal light of the mineral kind, kept across frames.
struct CrystalLight {
    bool started = false;
    float level = 0, flicker = 0, twinkle = 0, flash = 0, dull = 0, breathe = 0;

    // Eases every value toward the frame's targets over dt seconds (at least
    // 0); the first call takes the targets as they are.
    void ease(const creature::frame::CreatureFrame& frame, float dt);
    // Whether a further ease toward the same frame would still move a value.
    bool settled(const creature::frame::CreatureFrame& frame) const;
};

// A view of the settings `globals` reads (the renderer's `DrawSettings`).
struct FrameLook {
    float size = 1.0f;
    float time = 0.0f;
    bool dark = false;
    Quality quality = Quality::Balanced;
    std::optional<float> recolor;  // progress while a recolour runs
};

struct Inputs {
    const creature::frame::CreatureFrame* frame = nullptr;
    FrameLook settings;
    const color::Colors* colors = nullptr;
    const color::Colors* old_colors = nullptr;  // while a recolour runs
    bool dual_depth = false;
    std::optional<glm::vec2> window;  // points, when a prop is shown alone
    const look::Look* look = nullptr;
    CrystalLight crystal;
    glm::vec2 pixels{1.0f};  // drawable width and height
    glm::vec2 offset{0.0f};  // the creature's offset in its window, points
};

// The window's size in points: the given one, or the footprint of `size`.
glm::vec2 window_points(std::optional<glm::vec2> window, float size);

Globals globals(const Inputs& in);

// The glyph number the particle stages draw for a symbol.
float glyph(std::int32_t symbol);

// The sprite list, farthest first (stable), reusing `out`.
void particles(const particles::Particles& live, const glm::mat4& view, glm::vec2 offset,
               std::vector<GpuParticle>& out);

}  // namespace quenlo::render::uniforms
