/*
 * Turns the bytes of a GLB into a CreatureAsset with a skeleton, mesh primitives, sockets, clips
 * and extras, or into an error text that refuses the whole file. from_glb reads the container,
 * fills the table of parents and hands over to a Loader, which checks references first, then
 * numbers the joints and builds the rest on that numbering. Skin joints come first, in the skin's
 * order, so vertex joint values and inverse bind matrices fit without translation, and further
 * bones follow. Accessors are read through one typed check, and the first failure ends the load.
 */
#include "creature/asset.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_set>

#include "base/files.hpp"
#include "base/text.hpp"
#include "creature/glb.hpp"
#include "creature/gltf.hpp"

namespace quenlo::creature::asset {

namespace {

using Error = std::unexpected<std::string>;
template <class T>
using Result = std::expected<T, std::string>;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(const glm::vec4& v) {
    return finite(glm::vec3(v)) && std::isfinite(v.w);
}
bool finite(const glm::mat4& m) {
    return finite(m[0]) && finite(m[1]) && finite(m[2]) && finite(m[3]);
}

// Accessor reading. The ranges were checked, so every read stays inside the
// binary chunk; the types are checked here, per use.
struct Data {
    const std::uint8_t* base = nullptr;
    std::size_t stride = 0;
    std::size_t count = 0;
    int component = 0;
    int components = 0;
    bool normalized = false;

    float real(std::size_t i, int c) const {
        const std::uint8_t* p = base + i * stride;
        switch (component) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float v;
                std::memcpy(&v, p + 4 * c, 4);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return float(p[c]) / 255.0f;
            case TINYGLTF_COMPONENT_TYPE_BYTE:
                // Signed values divide by the largest positive number, so the lowest would fall
                // just below -1: -128 / 127 is -1.008, which the max brings back to -1.
                return std::max(float(std::int8_t(p[c])) / 127.0f, -1.0f);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p + 2 * c, 2);
                return float(v) / 65535.0f;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t v;
                std::memcpy(&v, p + 2 * c, 2);
                return std::max(float(v) / 32767.0f, -1.0f);
            }
            default:
                return 0.0f;
        }
    }

    // Reads an unscaled integer, for joint numbers and indices. The Loader does not reach the 0
    // for other component types, because joints_want and indices_want admit only the types handled
    // here.
    std::uint32_t whole(std::size_t i, int c) const {
        const std::uint8_t* p = base + i * stride;
        switch (component) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return p[c];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p + 2 * c, 2);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v;
                std::memcpy(&v, p + 4 * c, 4);
                return v;
            }
            default:
                return 0;
        }
    }
};

// What a use of an accessor accepts.
struct Want {
    // The flags default to false, so a Want names only what it lets in. The constants below fill
    // them by position, and a field added in the middle would shift their meaning.
    std::initializer_list<int> types;
    bool floats = false;             // FLOAT components
    bool normalized_u8_u16 = false;  // normalised UNSIGNED_BYTE and UNSIGNED_SHORT
    bool normalized_signed = false;  // normalised BYTE and SHORT
    bool whole_u8_u16 = false;       // plain UNSIGNED_BYTE and UNSIGNED_SHORT
    bool whole_u32 = false;          // plain UNSIGNED_INT
};

constexpr int vec2 = TINYGLTF_TYPE_VEC2;
constexpr int vec3 = TINYGLTF_TYPE_VEC3;
constexpr int vec4 = TINYGLTF_TYPE_VEC4;
constexpr int scalar = TINYGLTF_TYPE_SCALAR;
constexpr int mat4 = TINYGLTF_TYPE_MAT4;

const Want positions_want{{vec3}, true};
const Want texcoords_want{{vec2}, true, true};
const Want colours_want{{vec3, vec4}, true, true};
const Want joints_want{{vec4}, false, false, false, true};
const Want weights_want{{vec4}, true, true};
const Want indices_want{{scalar}, false, false, false, true, true};
const Want matrices_want{{mat4}, true};
const Want times_want{{scalar}, true};
const Want vectors_want{{vec3}, true};
const Want rotations_want{{vec4}, true, true, true};

bool accepts(const Want& want, const tinygltf::Accessor& a) {
    if (std::find(want.types.begin(), want.types.end(), a.type) == want.types.end())
        return false;
    switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return want.floats;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            // The two flags are not interchangeable: a colour of 255 must come out of real as 1.0,
            // while an index of 255 must stay 255 through whole.
            return a.normalized ? want.normalized_u8_u16 : want.whole_u8_u16;
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return a.normalized && want.normalized_signed;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return !a.normalized && want.whole_u32;
        default:
            return false;
    }
}

struct Loader {
    const tinygltf::Model& model;
    const nlohmann::json& document;
    // Filled by from_glb before load runs; no value means a node without a parent.
    std::vector<std::optional<std::size_t>> parent;   // by node
    // joint_of and joint_nodes are inverses of each other: joint_of[joint_nodes[j]] is j. A node
    // is a joint exactly when its entry here has a value, so code that adds a joint must extend
    // both together.
    std::vector<std::optional<JointIndex>> joint_of;  // by node
    std::vector<std::size_t> joint_nodes;             // by joint

    // An accessor for one use, or the error `wrong` when its type does not fit.
    [[nodiscard]] Result<Data> data(int index, const Want& want, std::string_view wrong) const {
        if (index < 0 || std::size_t(index) >= model.accessors.size()) {
            return Error(fmt::format("accessor {} does not exist", index));
        }
        const auto& accessor = model.accessors[index];
        if (!accessor_ok(accessor))
            return Error(std::string(wrong));
        if (!accepts(want, accessor))
            return Error(std::string(wrong));
        const auto& view = model.bufferViews[accessor.bufferView];
        const auto& buffer = model.buffers[view.buffer];
        const std::size_t size = glb::element_size(accessor);
        // The result points into the model's buffer and does not own it. A byteStride of 0 means
        // tightly packed elements, so the stride falls back to the element size, 12 bytes for a
        // vec3 of floats.
        return Data{
            .base = buffer.data.data() + view.byteOffset + accessor.byteOffset,
            .stride = view.byteStride > 0 ? view.byteStride : size,
            .count = accessor.count,
            .component = accessor.componentType,
            .components = tinygltf::GetNumComponentsInType(std::uint32_t(accessor.type)),
            .normalized = accessor.normalized,
        };
    }

    static bool accessor_ok(const tinygltf::Accessor& accessor) {
        return glb::element_size(accessor) > 0;
    }

    // Looks the node up in the raw JSON, by the same index as in the model. Anything absent or of
    // the wrong shape gives null, which stands for no extras.
    nlohmann::json extras_of(std::size_t node) const {
        const auto nodes = document.find("nodes");
        if (nodes == document.end() || !nodes->is_array() || node >= nodes->size())
            return nullptr;
        const auto& entry = (*nodes)[node];
        if (!entry.is_object())
            return nullptr;
        const auto extras = entry.find("extras");
        return extras == entry.end() ? nlohmann::json(nullptr) : *extras;
    }

    // A node's local transform. Numbers past a float's range, and matrices
    // that decompose to nothing finite, are refused: every pose and skin
    // matrix built on them would be lost.
    [[nodiscard]] static Result<pose::Transform> local_of(const tinygltf::Node& node) {
        auto checked = [&](const pose::Transform& t) -> Result<pose::Transform> {
            if (!finite(t.translation) || !finite(t.scale) ||
                !finite(glm::vec4(t.rotation.x, t.rotation.y, t.rotation.z, t.rotation.w))) {
                return Error(
                    fmt::format("node `{}` has a transform that is not finite", node.name));
            }
            return t;
        };
        if (node.matrix.size() == 16) {
            glm::mat4 m(1.0f);
            for (int i = 0; i < 16; ++i)
                glm::value_ptr(m)[i] = float(node.matrix[i]);
            return checked(pose::Transform::from_matrix(m));
        }
        pose::Transform t;
        if (node.translation.size() == 3) {
            t.translation = {float(node.translation[0]), float(node.translation[1]),
                             float(node.translation[2])};
        }
        if (node.rotation.size() == 4) {
            // The file stores x, y, z, w but glm's constructor takes w first. The quaternion is
            // then brought to unit length, so a stored (0, 0, 0, 2) becomes (0, 0, 0, 1); a zero
            // or overflowing length gives the identity, where a division would not yield a
            // rotation.
            glm::quat q(float(node.rotation[3]), float(node.rotation[0]), float(node.rotation[1]),
                        float(node.rotation[2]));
            const float length = std::sqrt(glm::dot(q, q));
            t.rotation =
                length > 0.0f && std::isfinite(length) ? q / length : glm::quat(1, 0, 0, 0);
        }
        if (node.scale.size() == 3) {
            t.scale = {float(node.scale[0]), float(node.scale[1]), float(node.scale[2])};
        }
        return checked(t);
    }

    // The node's world matrix at rest. The walk up is bounded, so a parent
    // cycle is an error rather than a hang.
    [[nodiscard]] Result<glm::mat4> world_of(std::size_t node) const {
        glm::mat4 world(1.0f);
        std::optional<std::size_t> at = node;
        for (std::size_t steps = 0; at; ++steps) {
            // A path without a cycle visits at most as many nodes as there are, so going past that
            // count proves a loop.
            if (steps > model.nodes.size()) {
                return Error(fmt::format("node {} is its own ancestor", node));
            }
            auto local = local_of(model.nodes[*at]);
            if (!local)
                return Error(local.error());
            // The walk goes from the node upward, so each ancestor multiplies from the left:
            // child, then parent * child, then grandparent * parent * child.
            world = local->matrix() * world;
            at = parent[*at];
        }
        if (!finite(world))
            return Error(fmt::format("node {} has a rest place that is not finite", node));
        return world;
    }

    static bool is_socket(const tinygltf::Node& node) { return node.name.starts_with("socket_"); }

    [[nodiscard]] Result<CreatureAsset> load();
    [[nodiscard]] Result<void> check_indices() const;
    [[nodiscard]] Result<void> primitives(CreatureAsset& asset, int skin_index,
                                          std::uint32_t skin_joints) const;
    [[nodiscard]] Result<void> clips(CreatureAsset& asset) const;
};

// Node, mesh, skin and animation references are checked before any is used.
Result<void> Loader::check_indices() const {
    // Later code uses these numbers as subscripts without testing them, so this has to run before
    // the joints are numbered. A negative mesh or material means none and passes; a negative
    // child, joint or sampler is an error. The target node of a channel is not tested here,
    // because clips skips channels with an unusable target.
    const std::size_t nodes = model.nodes.size();
    for (std::size_t i = 0; i < nodes; ++i) {
        const auto& node = model.nodes[i];
        for (const int child : node.children) {
            if (child < 0 || std::size_t(child) >= nodes) {
                return Error(fmt::format("node {} lists child {}, which does not exist", i, child));
            }
        }
        if (node.mesh >= 0 && std::size_t(node.mesh) >= model.meshes.size()) {
            return Error(fmt::format("node {} uses mesh {}, which does not exist", i, node.mesh));
        }
    }
    for (std::size_t s = 0; s < model.skins.size(); ++s) {
        for (const int joint : model.skins[s].joints) {
            if (joint < 0 || std::size_t(joint) >= nodes) {
                return Error(fmt::format("skin {} lists node {}, which does not exist", s, joint));
            }
        }
    }
    for (const auto& mesh : model.meshes) {
        for (const auto& primitive : mesh.primitives) {
            if (primitive.material >= 0 &&
                std::size_t(primitive.material) >= model.materials.size()) {
                return Error(fmt::format("material {} does not exist", primitive.material));
            }
        }
    }
    for (const auto& animation : model.animations) {
        for (const auto& channel : animation.channels) {
            if (channel.sampler < 0 || std::size_t(channel.sampler) >= animation.samplers.size()) {
                return Error(fmt::format("sampler {} does not exist", channel.sampler));
            }
        }
    }
    return {};
}

// Builds the asset in the order its parts depend on: joints are numbered from the skin, then
// extended with further bones, and only then can the skeleton, the sockets and the clips look
// nodes up in joint_of. It appends to joint_nodes, so each call needs a fresh Loader.
Result<CreatureAsset> Loader::load() {
    if (auto checked = check_indices(); !checked)
        return Error(checked.error());
    const std::size_t nodes = model.nodes.size();

    // The creature's skin.
    int skin_index = -1;
    for (std::size_t s = 0; s < model.skins.size(); ++s) {
        // Skins without joints are passed over; the first one with joints is the creature's, and
        // primitives refuses meshes bound to another.
        if (!model.skins[s].joints.empty()) {
            skin_index = int(s);
            break;
        }
    }
    if (skin_index < 0)
        return Error("no skin: the creature needs an armature with bones");
    const auto& skin = model.skins[skin_index];
    joint_of.assign(nodes, std::nullopt);
    for (const int node : skin.joints) {
        if (joint_of[node])
            return Error("the skin lists a joint twice");
        // The index is the position in the skin's list, which is what JOINTS_0 values and the
        // inverse bind matrices refer to. A joint listed twice would have two numbers, hence the
        // refusal above.
        joint_of[node] = JointIndex(joint_nodes.size());
        joint_nodes.push_back(std::size_t(node));
    }
    // Taken before further bones are added, so joint numbers below it belong to the skin and those
    // from it on do not.
    const auto skin_joints = std::uint32_t(joint_nodes.size());

    // The top bones hang from one node, or none.
    std::optional<std::optional<std::size_t>> common;
    for (const std::size_t node : joint_nodes) {
        const auto up = parent[node];
        if (up && joint_of[*up])
            continue;
        // The outer optional tells whether a top bone has been met, the inner one whether that
        // bone has a parent. Two top bones under node 4 agree, as do two without a parent, but one
        // under node 4 and one without a parent do not.
        if (common && *common != up)
            return Error("the skin's top bones hang from different nodes");
        common = up;
    }
    // If the joints form a loop there is no top bone; hang_from is then empty and Skeleton::make
    // reports the loop.
    const std::optional<std::size_t> hang_from = common ? *common : std::nullopt;

    // Further bones, depth first.
    {
        // Makes the walk end even when children form a cycle or a node is listed twice.
        std::vector<bool> seen(nodes, false);
        std::vector<std::size_t> stack;
        auto push_children = [&](const std::vector<int>& children) {
            // Pushed in reverse so that the stack gives children back in file order, which fixes
            // the numbers the further bones get.
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                stack.push_back(std::size_t(*it));
            }
        };
        if (hang_from) {
            // Starts from all children of the common node, so a bone beside the skin's top bones
            // is found too, not just those below them.
            push_children(model.nodes[*hang_from].children);
        } else {
            for (auto it = joint_nodes.rbegin(); it != joint_nodes.rend(); ++it) {
                if (!parent[*it] || !joint_of[*parent[*it]])
                    stack.push_back(*it);
            }
        }
        while (!stack.empty()) {
            const std::size_t at = stack.back();
            stack.pop_back();
            if (seen[at])
                continue;
            seen[at] = true;
            const auto& node = model.nodes[at];
            // The skip happens before the children are pushed, so the walk does not go on below a
            // mesh, camera or socket to look for bones. Skin joints keep their number either way.
            if (node.mesh >= 0 || node.camera >= 0 || is_socket(node))
                continue;
            if (!joint_of[at]) {
                joint_of[at] = JointIndex(joint_nodes.size());
                joint_nodes.push_back(at);
            }
            push_children(node.children);
        }
    }

    // Inverse bind matrices.
    std::vector<glm::mat4> inverse_binds;
    if (skin.inverseBindMatrices >= 0) {
        auto data = this->data(skin.inverseBindMatrices, matrices_want,
                               "the skin's inverse bind matrices are not 4x4 float matrices");
        if (!data)
            return Error(data.error());
        inverse_binds.resize(data->count);
        for (std::size_t i = 0; i < data->count; ++i) {
            for (int c = 0; c < 16; ++c)
                glm::value_ptr(inverse_binds[i])[c] = data->real(i, c);
            if (!finite(inverse_binds[i]))
                return Error(fmt::format("inverse bind matrix {} is not finite", i));
        }
    } else {
        inverse_binds.assign(skin_joints, glm::mat4(1.0f));
    }
    // Matrices pair with joints by position, so a surplus is refused as well as a shortage.
    if (inverse_binds.size() != skin_joints) {
        return Error(fmt::format("the skin has {} joints but {} inverse bind matrices", skin_joints,
                                 inverse_binds.size()));
    }

    // The root.
    glm::mat4 root(1.0f);
    if (hang_from) {
        auto world = world_of(*hang_from);
        if (!world)
            return Error(world.error());
        // The top bones' transforms are relative to this node, so its world matrix at rest stands
        // in for all the nodes above the skeleton. Without such a node the root stays the
        // identity.
        root = *world;
    }

    // The joints.
    std::vector<Joint> joints;
    joints.reserve(joint_nodes.size());
    for (std::size_t j = 0; j < joint_nodes.size(); ++j) {
        const std::size_t node = joint_nodes[j];
        auto rest = local_of(model.nodes[node]);
        if (!rest)
            return Error(rest.error());
        Joint joint{.parent = std::nullopt,
                    .extras = extras_of(node),
                    .rest = *rest,
                    .inverse_bind = glm::mat4(1.0f),
                    .name = model.nodes[node].name};
        // Top bones get no parent even where their node has one; that node is already covered by
        // root.
        if (const auto up = parent[node]; up && joint_of[*up])
            joint.parent = joint_of[*up];
        // The skin's joints use the matrices read above. A further bone has none, so the inverse
        // of its rest world matrix is computed, which brings a point from rest space into the
        // bone's own space.
        if (j < skin_joints) {
            joint.inverse_bind = inverse_binds[j];
        } else {
            auto world = world_of(node);
            if (!world)
                return Error(world.error());
            // A bone outside the skin deforms nothing; one scaled flat at
            // rest keeps the identity rather than an inverse that does not exist.
            joint.inverse_bind = glm::inverse(*world);
            if (!finite(joint.inverse_bind))
                joint.inverse_bind = glm::mat4(1.0f);
        }
        joints.push_back(std::move(joint));
    }

    // The skeleton.
    auto skeleton = Skeleton::make(root, skin_joints, std::move(joints));
    if (!skeleton)
        return Error(skeleton.error());
    CreatureAsset asset;
    asset.skeleton = std::move(*skeleton);

    // Primitives.
    if (auto made = primitives(asset, skin_index, skin_joints); !made)
        return Error(made.error());

    // Sockets.
    for (std::size_t i = 0; i < nodes; ++i) {
        const auto& node = model.nodes[i];
        if (!is_socket(node))
            continue;
        const auto up = parent[i];
        // Refusing a loose socket means that each Socket in the asset names an existing joint. The
        // bone may be one outside the skin.
        if (!up || !joint_of[*up]) {
            return Error(fmt::format("socket `{}` is not parented to a bone", node.name));
        }
        auto offset = local_of(node);
        if (!offset)
            return Error(offset.error());
        asset.sockets.push_back(Socket{
            .extras = extras_of(i), .offset = *offset, .bone = *joint_of[*up], .name = node.name});
    }

    // Clips.
    if (auto made = clips(asset); !made)
        return Error(made.error());

    // Extras.
    for (std::size_t i = 0; i < nodes; ++i) {
        if (model.nodes[i].name.empty())
            continue;
        // Stored by name: unnamed nodes are left out, and of several nodes with one name the last
        // with extras wins.
        nlohmann::json extras = extras_of(i);
        if (!extras.is_null())
            asset.node_extras[model.nodes[i].name] = std::move(extras);
    }
    const auto scenes = document.find("scenes");
    if (scenes != document.end() && scenes->is_array() && !scenes->empty()) {
        std::size_t chosen = 0;
        if (model.defaultScene >= 0 && std::size_t(model.defaultScene) < scenes->size()) {
            chosen = std::size_t(model.defaultScene);
        }
        const auto& scene = (*scenes)[chosen];
        if (scene.is_object() && scene.contains("extras"))
            asset.scene_extras = scene["extras"];
    }
    return asset;
}

// Makes one Primitive for each primitive of each node with a mesh, so a mesh used by two nodes
// appears twice, each time with that node's world matrix. Attribute counts, joint numbers, the
// index range and whole triangles are checked on the way, so the finished indices can be used as
// subscripts into the positions.
Result<void> Loader::primitives(CreatureAsset& asset, int skin_index,
                                std::uint32_t skin_joints) const {
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const auto& node = model.nodes[i];
        if (node.mesh < 0)
            continue;
        const auto& mesh = model.meshes[node.mesh];
        const std::string name = !node.name.empty() ? node.name : mesh.name;
        if (node.skin >= 0 && node.skin != skin_index) {
            return Error(fmt::format("mesh `{}` uses another skin than the creature's", name));
        }
        auto world = world_of(i);
        if (!world)
            return Error(world.error());
        for (const auto& source : mesh.primitives) {
            // A negative mode means that none was given, and glTF's default is triangles.
            const int mode = source.mode < 0 ? TINYGLTF_MODE_TRIANGLES : source.mode;
            if (mode != TINYGLTF_MODE_TRIANGLES) {
                return Error(fmt::format("mesh `{}`: only triangle lists are supported", name));
            }
            auto attribute = [&](const char* key) {
                const auto it = source.attributes.find(key);
                return it == source.attributes.end() ? -1 : it->second;
            };
            auto wrong = [&](std::string_view what) {
                return fmt::format("mesh `{}`: {} have the wrong accessor type", name, what);
            };
            const int position_index = attribute("POSITION");
            if (position_index < 0)
                return Error(fmt::format("mesh `{}` has no positions", name));
            Primitive out;
            out.world = *world;
            out.name = name;
            out.material = MaterialKind::of(
                source.material >= 0 ? std::string_view(model.materials[source.material].name)
                                     : std::string_view());
            auto positions = data(position_index, positions_want, wrong("positions"));
            if (!positions)
                return Error(positions.error());
            const std::size_t n = positions->count;
            out.positions.resize(n);
            for (std::size_t v = 0; v < n; ++v) {
                out.positions[v] = {positions->real(v, 0), positions->real(v, 1),
                                    positions->real(v, 2)};
            }
            // The optional attributes, each with as many elements as positions.
            struct Optional {
                const char* key;
                const char* label;
                const Want* want;
            };
            // The code below addresses these slots by number: 0 normals, 1 and 2 texture
            // coordinates, 3 colours, 4 joints, 5 weights. Reordering them would mix up the
            // attributes; a new entry goes at the end, and both arrays and the loop bound must
            // grow with it.
            const Optional optional[] = {
                {"NORMAL", "normals", &positions_want},
                {"TEXCOORD_0", "TEXCOORD_0", &texcoords_want},
                {"TEXCOORD_1", "TEXCOORD_1", &texcoords_want},
                {"COLOR_0", "COLOR_0", &colours_want},
                {"JOINTS_0", "JOINTS_0", &joints_want},
                {"WEIGHTS_0", "WEIGHTS_0", &weights_want},
            };
            Data read[6];
            bool present[6] = {};
            for (int k = 0; k < 6; ++k) {
                const int index = attribute(optional[k].key);
                if (index < 0)
                    continue;
                auto got = data(index, *optional[k].want, wrong(optional[k].label));
                if (!got)
                    return Error(got.error());
                if (got->count != n) {
                    return Error(fmt::format("mesh `{}`: {} {} for {} vertices", name, got->count,
                                             optional[k].label, n));
                }
                read[k] = *got;
                present[k] = true;
            }
            // The weights are read under the test of slot 4 alone, so a lone JOINTS_0 would
            // otherwise read through an empty Data.
            if (present[4] != present[5]) {
                return Error(fmt::format("mesh `{}`: JOINTS_0 and WEIGHTS_0 go together", name));
            }
            if (present[0]) {
                out.normals.resize(n);
                for (std::size_t v = 0; v < n; ++v) {
                    out.normals[v] = {read[0].real(v, 0), read[0].real(v, 1), read[0].real(v, 2)};
                }
            }
            for (int k = 1; k <= 2; ++k) {
                if (!present[k])
                    continue;
                auto& uv = k == 1 ? out.uv0 : out.uv1;
                uv.resize(n);
                for (std::size_t v = 0; v < n; ++v)
                    uv[v] = {read[k].real(v, 0), read[k].real(v, 1)};
            }
            if (present[3]) {
                out.colours.resize(n);
                for (std::size_t v = 0; v < n; ++v) {
                    // Colours may have three or four parts. Reading a fourth from a vec3 would run
                    // past the element, so alpha is set to 1 instead.
                    const float alpha = read[3].components == 4 ? read[3].real(v, 3) : 1.0f;
                    out.colours[v] = {read[3].real(v, 0), read[3].real(v, 1), read[3].real(v, 2),
                                      alpha};
                }
            }
            if (present[4]) {
                out.joints.resize(n);
                out.weights.resize(n);
                for (std::size_t v = 0; v < n; ++v) {
                    for (int c = 0; c < 4; ++c) {
                        const std::uint32_t joint = read[4].whole(v, c);
                        // The limit is the skin's own joint count, not the number of all joints,
                        // so vertices cannot refer to a further bone. It holds for entries of
                        // weight 0 too. The cast below loses nothing, as joints_want admits at
                        // most 16 bits.
                        if (joint >= skin_joints) {
                            return Error(
                                fmt::format("mesh `{}`: joint {} is not in the skin", name, joint));
                        }
                        out.joints[v][c] = std::uint16_t(joint);
                        out.weights[v][c] = read[5].real(v, c);
                    }
                }
            }
            if (source.indices >= 0) {
                auto indices = data(source.indices, indices_want, wrong("indices"));
                if (!indices)
                    return Error(indices.error());
                out.indices.resize(indices->count);
                for (std::size_t k = 0; k < indices->count; ++k) {
                    out.indices[k] = indices->whole(k, 0);
                }
            } else {
                // Without indices the vertices are taken in order, three to a triangle, so the
                // asset has one form for both kinds of mesh.
                out.indices.resize(n);
                for (std::size_t k = 0; k < n; ++k)
                    out.indices[k] = std::uint32_t(k);
            }
            for (const std::uint32_t index : out.indices) {
                if (index >= n) {
                    return Error(
                        fmt::format("mesh `{}`: index {} past its {} vertices", name, index, n));
                }
            }
            // 36 indices make 12 triangles; 37 are refused. An unindexed mesh is held to the same
            // rule through its vertex count.
            if (out.indices.size() % 3 != 0) {
                return Error(fmt::format("mesh `{}`: {} indices is not whole triangles", name,
                                         out.indices.size()));
            }
            asset.primitives.push_back(std::move(out));
        }
    }
    if (asset.primitives.empty())
        return Error("no mesh");
    return {};
}

// Keeps the channels that drive a joint's translation, rotation or scale and drops others. A clip
// whose channels are all dropped is still added, so the clips match the file's animations one for
// one and in order.
Result<void> Loader::clips(CreatureAsset& asset) const {
    for (std::size_t a = 0; a < model.animations.size(); ++a) {
        const auto& animation = model.animations[a];
        Clip clip;
        clip.name = !animation.name.empty() ? animation.name : fmt::format("animation {}", a);
        for (const auto& source : animation.channels) {
            if (source.target_node < 0 || std::size_t(source.target_node) >= model.nodes.size() ||
                !joint_of[source.target_node]) {
                continue;
            }
            const auto& sampler = animation.samplers[source.sampler];
            auto wrong = [&](std::string_view what) {
                return fmt::format("clip `{}`: a channel's {} have the wrong accessor type",
                                   clip.name, what);
            };
            auto times = data(sampler.input, times_want, wrong("key times"));
            if (!times)
                return Error(times.error());
            if (times->count == 0) {
                return Error(fmt::format("clip `{}`: a channel has no key times", clip.name));
            }
            Channel channel;
            channel.joint = *joint_of[source.target_node];
            channel.times.resize(times->count);
            for (std::size_t k = 0; k < times->count; ++k) {
                const float t = times->real(k, 0);
                // Equal neighbours are allowed, so a value can jump at one moment: 0, 0.5, 0.5, 1
                // passes and 0, 0.5, 0.4 does not. NaN and infinity are refused under the same
                // message.
                if (!std::isfinite(t) || (k > 0 && t < channel.times[k - 1])) {
                    return Error(fmt::format("clip `{}`: key times go backwards", clip.name));
                }
                channel.times[k] = t;
            }
            // Comes after the key times are checked, so a morph weight channel on a joint can
            // still refuse the file through bad times.
            if (source.target_path == "weights")
                continue;
            if (sampler.interpolation == "STEP") {
                channel.interpolation = step;
            } else if (sampler.interpolation == "CUBICSPLINE") {
                channel.interpolation = cubic_spline;
            }
            const bool rotation = source.target_path == "rotation";
            if (!rotation && source.target_path != "translation" && source.target_path != "scale") {
                continue;  // a path this reader does not drive
            }
            auto values =
                data(sampler.output, rotation ? rotations_want : vectors_want, wrong("values"));
            if (!values)
                return Error(values.error());
            if (values->count == 0) {
                return Error(fmt::format("clip `{}`: a channel has no values", clip.name));
            }
            // A cubic spline stores an in-tangent, a value and an out-tangent for each key, so 5
            // keys need 15 values; the other modes need 5.
            const std::size_t per_key = channel.interpolation == cubic_spline ? 3 : 1;
            if (values->count != channel.times.size() * per_key) {
                return Error(fmt::format("clip `{}`: {} values for {} key times", clip.name,
                                         values->count, channel.times.size()));
            }
            if (rotation) {
                Rotations keys;
                keys.values.resize(values->count);
                for (std::size_t k = 0; k < values->count; ++k) {
                    // w comes first in glm and last in the file. Values are kept as read, not
                    // brought to unit length: in a cubic spline two of every three are tangents,
                    // which are not rotations.
                    keys.values[k] = glm::quat(values->real(k, 3), values->real(k, 0),
                                               values->real(k, 1), values->real(k, 2));
                }
                channel.keys = std::move(keys);
            } else {
                std::vector<glm::vec3> vectors(values->count);
                for (std::size_t k = 0; k < values->count; ++k) {
                    vectors[k] = {values->real(k, 0), values->real(k, 1), values->real(k, 2)};
                }
                if (source.target_path == "translation") {
                    channel.keys = Translations{std::move(vectors)};
                } else {
                    channel.keys = Scales{std::move(vectors)};
                }
            }
            // The clip lasts until the latest key of its kept channels; back() is valid because
            // empty key times were refused above.
            clip.duration = std::max(clip.duration, channel.times.back());
            clip.channels.push_back(std::move(channel));
        }
        asset.clips.push_back(std::move(clip));
    }
    return {};
}

}  // namespace

// Takes joints in any order and works out a list in which a parent stands before its children, so
// world matrices can be built in one pass over it. If joint 0 hangs from 1 and 1 from 2, the first
// walk climbs 0, 1, 2 and appends 2, 1, 0; the walks from 1 and 2 then find nothing to do. An
// empty list of joints gives an empty skeleton, provided skin_joint_count is 0.
Result<Skeleton> Skeleton::make(glm::mat4 root, std::uint32_t skin_joint_count,
                                std::vector<Joint> joints) {
    if (joints.size() < skin_joint_count) {
        return Error(fmt::format("skeleton: {} skin joints but only {} joints", skin_joint_count,
                                 joints.size()));
    }
    Skeleton skeleton{
        .root = root, .skin_joint_count = skin_joint_count, .joints = {}, .order = {}};
    const std::size_t count = joints.size();
    std::vector<std::uint8_t> placed(count, 0);  // 0 not yet, 1 on this walk, 2 placed
    std::vector<JointIndex> walk;
    skeleton.order.reserve(count);
    for (std::size_t j = 0; j < count; ++j) {
        walk.clear();
        std::optional<JointIndex> at = JointIndex(j);
        // Stops at a joint that is already placed, since its ancestors are then in the order too.
        // This way a joint joins a walk only once.
        while (at && placed[*at] != 2) {
            // A finished walk leaves only 0 and 2 behind, so a 1 met here comes from the current
            // walk: the climb has returned to its own path.
            if (placed[*at] == 1) {
                return Error(fmt::format("skeleton: `{}` is its own ancestor", joints[*at].name));
            }
            placed[*at] = 1;
            walk.push_back(*at);
            const auto up = joints[*at].parent;
            if (up && *up >= count) {
                return Error(fmt::format("skeleton: `{}` has parent {}, out of range",
                                         joints[*at].name, *up));
            }
            at = up;
        }
        for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
            placed[*it] = 2;
            skeleton.order.push_back(*it);
        }
    }
    // Moved last, because the loop above reads parents and names from the argument.
    skeleton.joints = std::move(joints);
    return skeleton;
}

// Maps exact, case-sensitive material names to roles. Any other name gives Other and is kept in
// the result, which is also where a primitive without a material ends up.
MaterialKind MaterialKind::of(std::string_view name) {
    using R = Role;
    if (name == "M_body")
        return {R::Body, Side::None, {}};
    if (name == "M_feet")
        return {R::Feet, Side::None, {}};
    if (name == "M_antenna_stem")
        return {R::AntennaStem, Side::None, {}};
    if (name == "M_antenna_loop")
        return {R::AntennaLoop, Side::None, {}};
    if (name == "M_eye")
        return {R::Eye, Side::None, {}};
    if (name == "M_eye_L")
        return {R::Eye, Side::Left, {}};
    if (name == "M_eye_R")
        return {R::Eye, Side::Right, {}};
    if (name == "M_film")
        return {R::Film, Side::None, {}};
    return {R::Other, Side::None, std::string(name)};
}

Result<CreatureAsset> CreatureAsset::from_glb(std::span<const std::uint8_t> bytes) {
    auto read = glb::read(bytes);
    if (!read)
        return Error(read.error());
    const tinygltf::Model& model = read->model;

    // The Loader holds references into the parsed file, which therefore has to stay in scope until
    // load is done.
    Loader loader{.model = model,
                  .document = read->document,
                  .parent = {},
                  .joint_of = {},
                  .joint_nodes = {}};
    // Runs before check_indices, so an out-of-range child is passed over here and reported by
    // load. A node listed by several parents keeps the last one.
    loader.parent.assign(model.nodes.size(), std::nullopt);
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        for (const int child : model.nodes[i].children) {
            if (child >= 0 && std::size_t(child) < model.nodes.size())
                loader.parent[child] = i;
        }
    }
    return loader.load();
}

// Puts the file name in front of any error, and records the path that stem_sidecar needs.
Result<CreatureAsset> CreatureAsset::load(const std::filesystem::path& file) {
    auto bytes = base::read_file(file, std::size_t(1) << 30);
    if (!bytes)
        return Error(fmt::format("{}: {}", file.string(), bytes.error().reason));
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    auto asset = from_glb(std::span<const std::uint8_t>(data, bytes->size()));
    if (!asset)
        return Error(fmt::format("{}: {}", file.string(), asset.error()));
    asset->path = file;
    return asset;
}

// Builds a path beside the asset from its stem: pets/creature.glb with the suffix .json gives
// pets/creature.json. There is none for an asset made by from_glb alone, which has no path, or for
// a stem that is not valid UTF-8. Whether the file exists is not tested.
std::optional<std::filesystem::path> CreatureAsset::stem_sidecar(std::string_view suffix) const {
    if (!path)
        return std::nullopt;
    const std::filesystem::path stem = path->stem();
    if (stem.empty() || !base::valid_utf8(stem.native()))
        return std::nullopt;
    return path->parent_path() / (stem.native() + std::string(suffix));
}

}  // namespace quenlo::creature::asset
