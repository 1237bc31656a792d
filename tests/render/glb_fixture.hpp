#pragma once
// Writes small GLB files for the renderer's tests: meshes on named nodes with
// named materials, and optionally a one-bone skin so the creature loader
// takes the file as a creature.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "creature/asset.hpp"

namespace quenlo::test {

struct GlbNode {
    std::string name;
    std::optional<int> parent;  // index into the list
    glm::vec3 translation{0.0f};
    glm::vec3 scale{1.0f};
    std::optional<creature::asset::Primitive> mesh;  // positions, normals, uv0, indices, material
    std::string material;
};

// One small triangle facing +z at the origin, 1 cm a side.
creature::asset::Primitive triangle();

// The GLB bytes; `skinned` adds a root bone and a skin over it.
std::vector<std::uint8_t> glb(const std::vector<GlbNode>& nodes, bool skinned);

void write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A 2 x 2 PNG of a colour type and bit depth (libpng's PNG_COLOR_TYPE_*).
void write_png(const std::filesystem::path& path, int type, int depth, int channels);

// The disc creature as a file the creature loader reads.
std::vector<std::uint8_t> disc_creature_glb();

}  // namespace quenlo::test
