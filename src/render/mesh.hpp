#pragma once
// The creature model's primitives made ready for drawing: triangles filtered,
// vertices packed (normals made where the model has none), the draw record
// and the shading chosen from the material and the look; and the mask image,
// a PNG beside the model, read into RGBA bytes.

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "creature/asset.hpp"
#include "render/look.hpp"
#include "render/uniforms.hpp"

namespace quenlo::render {

enum class Shading : std::uint8_t {
    Body,
    Stone,
    Crystal,
    Fur,
    Whisker,
    Eye,
    FurEye,
    Rind,
    RindEye,
    Lens,
    Plant,
    PlantEye,
    Film,
};
inline constexpr std::size_t shading_count = 13;

struct DrawInfo {
    std::array<float, 4> material{};  // kind, side, masks, decal
    std::array<float, 4> options{};   // ripples, film bulge, stone lids, 0
    friend bool operator==(const DrawInfo&, const DrawInfo&) = default;
};
static_assert(sizeof(DrawInfo) == 32);

// One primitive packed on the CPU, before its buffers exist.
struct MeshData {
    DrawInfo info;
    Shading shading = Shading::Body;
    bool thick = false;
    std::vector<uniforms::GpuVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Packs a primitive: none when no triangle is kept. A skinned vertex naming a
// joint at or past `joint_count` refuses the model:
// "a vertex names joint {} of a model with {} joints".
[[nodiscard]] std::expected<std::optional<MeshData>, std::string> prepare(
    const creature::asset::Primitive& primitive, const look::Look& look, std::size_t joint_count);

// Where the mouth decal can show: within `half_width` and `half_height`
// metres of its centre in the mouth coordinates (uv1, v turned over) and
// where the rest normal faces forward past `facing` (the shaders' own
// bounds, in `mouth_decal`).
struct MouthReach {
    float half_width = 0.07f;
    float half_height = 0.08f;
    float facing = 0.2f;
};
inline constexpr MouthReach mouth_reach;

// A mesh wearing the mouth as two lists of triangles: those the decal may
// reach and the rest, which can draw with a program without the decal (a
// software renderer runs its code for every pixel of the mesh otherwise).
// A triangle is near when its vertices' uv1 box meets the decal's bounds and
// one vertex faces forward: its pixels interpolate between its vertices, so
// none of a far one's shows the decal. A mesh wearing none is all far.
struct MouthSplit {
    std::vector<std::uint32_t> near;
    std::vector<std::uint32_t> far;
};
MouthSplit split_at_mouth(const MeshData& mesh);

// The mask image as RGBA bytes.
struct MaskImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

// Reads the masks PNG; failures are "{path}: {reason}" ("unexpected colour
// type {}", "unexpected format {}", the decoder's or the system's message).
[[nodiscard]] std::expected<MaskImage, std::string> read_mask(const std::filesystem::path& path);

// Every pixel to four bytes: grey g to (g, g, g, 0), grey and alpha to
// (g, g, g, a), RGB to (r, g, b, 0), RGBA as it is.
std::vector<std::uint8_t> mask_rgba(const std::vector<std::uint8_t>& pixels, int channels);

// The whiskers' offsets: for each vertex, half its offset from the nearest
// other vertex at the same depth.
void hairline(std::vector<uniforms::GpuVertex>& vertices);

}  // namespace quenlo::render
