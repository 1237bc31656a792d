#pragma once
// The props' meshes: each plaything's small GLB read once when the renderer
// is built, and every frame the toy poses turned into draw parts and shadows.

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "creature/frame.hpp"
#include "creature/kind.hpp"
#include "render/gpu.hpp"
#include "render/uniforms.hpp"

namespace quenlo::render::toys {

// One primitive as read from a prop file.
struct Read {
    glm::mat4 world{1.0f};
    std::optional<std::string> parent;
    std::string name;
    std::string material;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;
};

// Every primitive of every node with a mesh; failures are "{path}: {reason}".
[[nodiscard]] std::expected<std::vector<Read>, std::string> read_glb(
    const std::filesystem::path& path);
[[nodiscard]] std::expected<std::vector<Read>, std::string> read_glb_bytes(
    std::span<const std::uint8_t> bytes);

namespace material {
struct Of {
    bool blended = false;
    float number = 0;
};
Of of(std::string_view name);
}  // namespace material

glm::vec4 bite_color(std::size_t piece, float material);

// The packed vertices of a read placed by X (no triangle dropped).
std::vector<uniforms::GpuVertex> vertices(const Read& read, const glm::mat4& x);

struct ToyDraw {
    glm::mat4 model{1.0f};
    glm::mat4 normal{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 kind{0.0f};  // material, seed, points per toy unit, 0
};
static_assert(sizeof(ToyDraw) == 160);

struct ToyShadow {
    glm::vec4 ellipse{0.0f};  // centre x, ground y (points), half width, half depth
    glm::vec4 alpha{0.0f};
};
static_assert(sizeof(ToyShadow) == 32);

struct Part {
    ToyDraw draw;
    GpuMesh mesh;
    bool blended = false;
    bool winding = false;  // mirrored: clockwise front faces
};

struct BallPart {
    GpuMesh mesh;
    float material = 0;
    bool blended = false;
};

struct Ball {
    std::vector<BallPart> parts;
    glm::vec3 pivot{0.0f};
};

struct Piece {
    GpuMesh mesh;
    glm::vec3 rest{0.0f};
    float material = 0;
};

struct ToyMeshes {
    std::vector<std::pair<GpuMesh, float>> dish;
    std::vector<Piece> pieces;  // none or three
    std::vector<std::pair<std::uint8_t, Ball>> balls;
    std::vector<std::pair<glm::vec3, float>> bubbles;
    std::optional<GpuMesh> foam;
    std::optional<GpuMesh> film;

    // Never fails: problems are warnings ("toys: {}") and leave props out.
    // `upload` makes one mesh's buffers (a failure text ends loading with the
    // empty value).
    using Upload =
        std::function<std::expected<GpuMesh, std::string>(const Read&, const glm::mat4&)>;
    static ToyMeshes load(const std::filesystem::path& folder,
                          std::span<const creature::kind::Plaything> playthings,
                          const Upload& upload);

    void parts(std::span<const creature::frame::ToyPose> poses, const glm::mat4& m,
               const glm::mat4& v, std::vector<Part>& out) const;
    void shadows(std::span<const creature::frame::ToyPose> poses, const glm::mat4& m, float ground,
                 std::vector<ToyShadow>& out) const;
    std::vector<std::pair<glm::vec3, float>> foam_left(std::uint8_t n) const;
    std::vector<std::pair<glm::vec3, float>> foam_popped(std::uint8_t p, std::uint8_t n) const;
};

// The file name of a look ("prop_dish.glb"), or empty.
std::string_view file_of(std::uint8_t look);

}  // namespace quenlo::render::toys
