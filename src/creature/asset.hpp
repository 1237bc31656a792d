#pragma once
// A creature model loaded from one binary glTF (GLB) file: its skeleton, its
// triangle meshes with their material roles, the sockets on its bones, its
// animation clips and the JSON extras the file carries. Loading is pure: it
// reads the one file and touches nothing else. Over `glb`'s checks, every
// index is checked before it is followed and each use of an accessor checks
// its type, so a damaged model gives an error, never a bad read.

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "creature/pose.hpp"

namespace quenlo::creature::asset {

using JointIndex = std::uint32_t;

struct Joint {
    std::optional<JointIndex> parent;  // none for top bones
    nlohmann::json extras;             // null when the node has none
    pose::Transform rest;              // local transform in the file, rotation normalised
    glm::mat4 inverse_bind{1.0f};
    std::string name;
};

struct Skeleton {
    glm::mat4 root{1.0f};                // world matrix the top bones hang from
    std::uint32_t skin_joint_count = 0;  // joints 0..count-1 are the skin's, in its order
    std::vector<Joint> joints;           // the skin's joints, then further bones
    std::vector<JointIndex> order;       // every joint once, each after its parent

    // Checks the joints and builds the parent-first order.
    [[nodiscard]] static std::expected<Skeleton, std::string> make(glm::mat4 root,
                                                                   std::uint32_t skin_joint_count,
                                                                   std::vector<Joint> joints);
};

// The role of a primitive's material, by its exact name.
struct MaterialKind {
    enum class Role : std::uint8_t { Body, Feet, AntennaStem, AntennaLoop, Eye, Film, Other };
    enum class Side : std::uint8_t { None, Left, Right };

    Role role = Role::Other;
    Side side = Side::None;  // eyes only
    std::string name;        // Other only: the material's name (may be empty)

    static MaterialKind of(std::string_view material_name);

    friend bool operator==(const MaterialKind&, const MaterialKind&) = default;
};

struct Primitive {
    glm::mat4 world{1.0f};  // the mesh node's world matrix at rest
    MaterialKind material;
    std::string name;  // node name, else mesh name, else empty
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv0;
    std::vector<glm::vec2> uv1;
    std::vector<glm::vec4> colours;  // RGBA floats
    std::vector<std::array<std::uint16_t, 4>> joints;
    std::vector<glm::vec4> weights;
    std::vector<std::uint32_t> indices;  // 0, 1, ... when the file has none
};

struct Socket {
    nlohmann::json extras;
    pose::Transform offset;  // relative to its bone
    JointIndex bone = 0;
    std::string name;  // including "socket_"
};

// Key values of one channel, by the property they drive.
struct Translations {
    std::vector<glm::vec3> values;
};
struct Rotations {
    std::vector<glm::quat> values;
};
struct Scales {
    std::vector<glm::vec3> values;
};
using Keys = std::variant<Translations, Rotations, Scales>;

// Interpolation codes.
inline constexpr std::uint8_t linear = 0;
inline constexpr std::uint8_t step = 1;
inline constexpr std::uint8_t cubic_spline = 2;  // values hold in-tangent, value, out-tangent

struct Channel {
    Keys keys;
    std::vector<float> times;  // seconds, non-decreasing, finite
    JointIndex joint = 0;
    std::uint8_t interpolation = linear;

    // Writes this channel's property of `target` at `time` (seconds); the
    // other two properties are left as they are.
    void apply(pose::Transform& target, float time) const;
};

struct Clip {
    std::string name;
    std::vector<Channel> channels;
    float duration = 0.0f;  // the largest last key time, seconds
};

struct CreatureAsset {
    nlohmann::json scene_extras;  // the default (else first) scene's extras, or null
    Skeleton skeleton;
    std::vector<Primitive> primitives;
    std::vector<Socket> sockets;
    std::vector<Clip> clips;
    std::map<std::string, nlohmann::json> node_extras;
    std::optional<std::filesystem::path> path;  // set by load

    // Reads and parses a GLB file. Errors are "{path}: {reason}".
    [[nodiscard]] static std::expected<CreatureAsset, std::string> load(
        const std::filesystem::path& file);

    // Parses a GLB held in memory; the asset has no path.
    [[nodiscard]] static std::expected<CreatureAsset, std::string> from_glb(
        std::span<const std::uint8_t> bytes);

    // The file beside the model named by its stem and `suffix`
    // ("jelly.glb" + ".meta.json" -> "jelly.meta.json").
    std::optional<std::filesystem::path> stem_sidecar(std::string_view suffix) const;
};

}  // namespace quenlo::creature::asset
