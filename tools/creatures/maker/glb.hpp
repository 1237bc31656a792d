#pragma once
// Writing models as binary glTF: a creature (skin, sockets, meshes, clips) or
// a prop (a few rigid nodes). The bytes depend only on the input.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

#include "maker/creature.hpp"

namespace quenlo::maker {

// Base colours written into the materials, for viewers other than ours.
using MaterialColours = std::map<std::string, vec4>;

std::vector<std::uint8_t> creature_glb(const Creature& creature, const MaterialColours& colours);

struct PropNode {
    std::string name;
    int parent = -1;  // index into the node list
    vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 scale{1.0f};
    int mesh = -1;  // index into the mesh list
};

struct Prop {
    std::vector<PropNode> nodes;
    std::vector<Mesh> meshes;
};

std::vector<std::uint8_t> prop_glb(const Prop& prop, const MaterialColours& colours);

// The rotation, translation and scale samples of one bone in one clip, frame by
// frame, before key reduction (for tests and for the meta file's measures).
struct BoneSamples {
    std::vector<glm::quat> rotations;
    std::vector<vec3> translations;  // offsets from rest
    std::vector<vec3> scales;
    bool turns = false, moves = false, scaled = false;
};
// Samples one bone of a clip at every frame, its squash held inside the limits.
BoneSamples sample_bone(const ClipDraft& clip, std::string_view bone,
                        std::array<float, 2> squash_limits);

}  // namespace quenlo::maker
