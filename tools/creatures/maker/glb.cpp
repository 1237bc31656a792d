/*
 * Writes creatures and props as binary glTF. Writer gathers one tinygltf model over one growing
 * buffer: pieces of data are laid down and described as they come, and bytes() serialises
 * everything at the end. creature_glb() relies on node order: bones come first, so one index
 * serves as bone, node and joint alike. Clips are sampled at every frame, thinned to the keys that
 * linear interpolation needs, and stored as animation channels. prop_glb() writes a plain node
 * tree without skin or clips.
 */
#include "maker/glb.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>

#include "creature/gltf.hpp"

namespace quenlo::maker {

namespace {

constexpr float fps = 30.0f;
constexpr float degrees = std::numbers::pi_v<float> / 180.0f;

// Appends data to the one buffer, each piece in its own view, 4-byte aligned.
struct Writer {
    // Methods refer to entries by index, as glTF does; a reference into one of these vectors would
    // not survive the next push_back.
    tinygltf::Model model;

    Writer() {
        model.buffers.emplace_back();
        model.asset.version = "2.0";
        model.asset.generator = "quenlo-creatures";
    }

    // Copies the bytes, so the caller's data may go away afterwards. The offset is read after the
    // padding: a buffer of 10 bytes grows to 12 and the view starts there. A target of 0 is passed
    // for data that is neither vertices nor indices, such as matrices and animation keys.
    int view(const void* data, std::size_t bytes, int target) {
        auto& buffer = model.buffers[0].data;
        while (buffer.size() % 4 != 0)
            buffer.push_back(0);
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = buffer.size();
        v.byteLength = bytes;
        v.target = target;
        const auto* p = static_cast<const std::uint8_t*>(data);
        buffer.insert(buffer.end(), p, p + bytes);
        model.bufferViews.push_back(v);
        return int(model.bufferViews.size()) - 1;
    }

    // `size` is the bytes of one whole element, not of one component: 8 for four 16-bit joints.
    // The data must hold count * size bytes.
    int accessor(const void* data, std::size_t count, int type, int component, std::size_t size,
                 int target, bool normalized = false) {
        tinygltf::Accessor a;
        a.bufferView = view(data, count * size, target);
        a.byteOffset = 0;
        a.count = count;
        a.type = type;
        a.componentType = component;
        a.normalized = normalized;
        model.accessors.push_back(a);
        return int(model.accessors.size()) - 1;
    }

    // Takes a flat list, so 12 values with 3 components make 4 elements. Component counts other
    // than 1 to 4 are written as 4x4 matrices, which is meant for 16.
    int floats(const std::vector<float>& values, int components, int target, bool bounds = false) {
        const int type = components == 1   ? TINYGLTF_TYPE_SCALAR
                         : components == 2 ? TINYGLTF_TYPE_VEC2
                         : components == 3 ? TINYGLTF_TYPE_VEC3
                         : components == 4 ? TINYGLTF_TYPE_VEC4
                                           : TINYGLTF_TYPE_MAT4;
        const std::size_t count = values.size() / std::size_t(components);
        const int index = accessor(values.data(), count, type, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                   sizeof(float) * std::size_t(components), target);
        // glTF requires the minimum and maximum for vertex positions and for animation key times;
        // those are the callers that ask for bounds.
        if (bounds && count > 0) {
            auto& a = model.accessors[std::size_t(index)];
            a.minValues.assign(std::size_t(components), 1e30);
            a.maxValues.assign(std::size_t(components), -1e30);
            for (std::size_t i = 0; i < count; ++i) {
                for (int c = 0; c < components; ++c) {
                    const double v = values[i * std::size_t(components) + std::size_t(c)];
                    a.minValues[std::size_t(c)] = std::min(a.minValues[std::size_t(c)], v);
                    a.maxValues[std::size_t(c)] = std::max(a.maxValues[std::size_t(c)], v);
                }
            }
        }
        return index;
    }

    // One material per name: meshes that share a name share the entry, and its colour is looked up
    // only the first time.
    int material(const std::string& name, const MaterialColours& colours) {
        for (std::size_t i = 0; i < model.materials.size(); ++i) {
            if (model.materials[i].name == name)
                return int(i);
        }
        tinygltf::Material m;
        m.name = name;
        const auto it = colours.find(name);
        // A name without a colour becomes opaque white.
        const vec4 c = it == colours.end() ? vec4(1.0f) : it->second;
        m.pbrMetallicRoughness.baseColorFactor = {c.r, c.g, c.b, c.a};
        m.pbrMetallicRoughness.metallicFactor = 0.0;
        m.pbrMetallicRoughness.roughnessFactor = 0.5;
        // Without this mode glTF treats the material as opaque and ignores its alpha.
        if (c.a < 1.0f)
            m.alphaMode = "BLEND";
        model.materials.push_back(m);
        return int(model.materials.size()) - 1;
    }

    int mesh(const Mesh& source, const MaterialColours& colours) {
        std::vector<float> positions, normals, uv0, uv1, colour, weights;
        std::vector<std::uint16_t> joints;
        // Every attribute is gathered, but only those the mesh asks for are written below.
        // Position and normal are written regardless.
        for (const auto& v : source.vertices) {
            positions.insert(positions.end(), {v.position.x, v.position.y, v.position.z});
            normals.insert(normals.end(), {v.normal.x, v.normal.y, v.normal.z});
            uv0.insert(uv0.end(), {v.uv0.x, v.uv0.y});
            uv1.insert(uv1.end(), {v.uv1.x, v.uv1.y});
            colour.insert(colour.end(), {v.colour.r, v.colour.g, v.colour.b, v.colour.a});
            joints.insert(joints.end(), v.joints.begin(), v.joints.end());
            weights.insert(weights.end(), {v.weights.x, v.weights.y, v.weights.z, v.weights.w});
        }
        tinygltf::Primitive p;
        p.mode = TINYGLTF_MODE_TRIANGLES;
        p.material = material(source.material, colours);
        p.attributes["POSITION"] = floats(positions, 3, TINYGLTF_TARGET_ARRAY_BUFFER, true);
        p.attributes["NORMAL"] = floats(normals, 3, TINYGLTF_TARGET_ARRAY_BUFFER);
        if (source.attributes.uv0)
            p.attributes["TEXCOORD_0"] = floats(uv0, 2, TINYGLTF_TARGET_ARRAY_BUFFER);
        if (source.attributes.uv1)
            p.attributes["TEXCOORD_1"] = floats(uv1, 2, TINYGLTF_TARGET_ARRAY_BUFFER);
        if (source.attributes.colour)
            p.attributes["COLOR_0"] = floats(colour, 4, TINYGLTF_TARGET_ARRAY_BUFFER);
        if (source.attributes.skin) {
            p.attributes["JOINTS_0"] =
                accessor(joints.data(), source.vertices.size(), TINYGLTF_TYPE_VEC4,
                         TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, 8, TINYGLTF_TARGET_ARRAY_BUFFER);
            p.attributes["WEIGHTS_0"] = floats(weights, 4, TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        p.indices =
            accessor(source.indices.data(), source.indices.size(), TINYGLTF_TYPE_SCALAR,
                     TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        tinygltf::Mesh m;
        m.name = source.name;
        m.primitives.push_back(p);
        model.meshes.push_back(m);
        return int(model.meshes.size()) - 1;
    }

    std::vector<std::uint8_t> bytes() {
        tinygltf::TinyGLTF gltf;
        std::ostringstream out;
        // The last two arguments turn pretty printing off and the binary container on.
        if (!gltf.WriteGltfSceneToStream(&model, out, false, true))
            throw std::runtime_error("the glTF writer failed");
        const std::string text = out.str();
        return {text.begin(), text.end()};
    }
};

std::vector<double> as_doubles(vec3 v) {
    return {v.x, v.y, v.z};
}

// Keeps the samples that linear interpolation between kept ones cannot stand
// in for, within `tolerance` as `distance` measures it.
template <class T, class Lerp, class Distance>
std::vector<std::size_t> reduce(const std::vector<T>& samples, Lerp lerp, Distance distance,
                                float tolerance) {
    // Greedy: each span is stretched until one of the samples inside it strays too far, then it is
    // closed one sample earlier. The first and last samples are kept, so the clip's length
    // survives. With a small tolerance, 0, 1, 2, 2, 2 keeps indices 0, 2 and 4.
    std::vector<std::size_t> kept{0};
    if (samples.size() < 2)
        return kept;
    std::size_t from = 0;
    for (std::size_t to = 2; to < samples.size(); ++to) {
        bool fits = true;
        // Each skipped sample is tested again for every longer span, since a new end point moves
        // the whole line. Long still stretches therefore cost quadratic time.
        for (std::size_t k = from + 1; k < to && fits; ++k) {
            const float t = float(k - from) / float(to - from);
            fits = distance(lerp(samples[from], samples[to], t), samples[k]) <= tolerance;
        }
        if (!fits) {
            // The span up to to - 1 passed on the round before, or is a single step with nothing
            // between. The next round starts with one sample inside the new span.
            from = to - 1;
            kept.push_back(from);
        }
    }
    kept.push_back(samples.size() - 1);
    return kept;
}

}  // namespace

BoneSamples sample_bone(const ClipDraft& clip, std::string_view bone,
                        std::array<float, 2> squash_limits) {
    // One list per Channel value, indexed by the enum; a new channel needs a larger array here and
    // a place in one of the flags below.
    std::array<std::vector<const Track*>, 9> by_channel;
    for (const auto& track : clip.tracks) {
        if (track.bone == bone)
            by_channel[std::size_t(track.channel)].push_back(&track);
    }
    auto at = [&](Channel c, float frame) { return evaluate(by_channel[std::size_t(c)], frame); };
    auto has = [&](Channel c) { return !by_channel[std::size_t(c)].empty(); };
    BoneSamples out;
    // These flags tell whether a kind of movement is keyed at all. The samples are filled in
    // either way, with a channel that has no tracks adding up to 0, so the caller must consult the
    // flags.
    out.turns = has(Channel::TurnX) || has(Channel::TurnY) || has(Channel::TurnZ);
    out.moves = has(Channel::MoveX) || has(Channel::MoveY) || has(Channel::MoveZ);
    out.scaled = has(Channel::Squash) || has(Channel::Grow) || has(Channel::ScaleX);
    // Both ends are included: 30 frames give 31 samples, which span exactly one second.
    for (std::uint32_t f = 0; f <= clip.frames; ++f) {
        const float frame = float(f);
        const glm::quat qx = glm::angleAxis(at(Channel::TurnX, frame) * degrees, vec3(1, 0, 0));
        const glm::quat qy = glm::angleAxis(at(Channel::TurnY, frame) * degrees, vec3(0, 1, 0));
        const glm::quat qz = glm::angleAxis(at(Channel::TurnZ, frame) * degrees, vec3(0, 0, 1));
        // Applied right to left: the turn about z first, then x, then y. Changing the order alters
        // every pose that turns about more than one axis.
        out.rotations.push_back(glm::normalize(qy * qx * qz));
        out.translations.push_back(
            {at(Channel::MoveX, frame), at(Channel::MoveY, frame), at(Channel::MoveZ, frame)});
        // The limits hold the summed squash, before any growth, so Grow can still take the height
        // beyond them. The lower limit must be above 0, as its root divides below.
        const float squash =
            std::clamp(1.0f + at(Channel::Squash, frame), squash_limits[0], squash_limits[1]);
        const float grow = std::max(1.0f + at(Channel::Grow, frame), 0.0f);
        // Width and depth shrink by the root of the height, which keeps the volume: a squash key
        // of -0.19 gives height 0.81 and 1.111 across, and 1.111 * 1.111 * 0.81 is about 1. ScaleX
        // then changes x alone, outside that balance.
        const float across = grow / std::sqrt(squash);
        out.scales.push_back({across * (1.0f + at(Channel::ScaleX, frame)), grow * squash, across});
    }
    return out;
}

std::vector<std::uint8_t> creature_glb(const Creature& creature, const MaterialColours& colours) {
    Writer w;
    auto& model = w.model;
    const std::size_t bones = creature.bones.size();
    // Nodes: the bones, then the sockets, then one node per mesh.
    for (const auto& bone : creature.bones) {
        tinygltf::Node node;
        node.name = bone.name;
        const vec3 up =
            bone.parent >= 0 ? creature.bones[std::size_t(bone.parent)].head : vec3(0.0f);
        // Rest rotations are the identity, so a plain difference of model positions is the local
        // translation.
        node.translation = as_doubles(bone.head - up);
        if (bone.scale != 1.0f)
            node.scale = {bone.scale, bone.scale, bone.scale};
        model.nodes.push_back(node);
    }
    // Linked only once all bone nodes exist, so a parent may stand anywhere in the list.
    for (std::size_t b = 0; b < bones; ++b) {
        if (creature.bones[b].parent >= 0)
            model.nodes[std::size_t(creature.bones[b].parent)].children.push_back(int(b));
    }
    for (const auto& socket : creature.sockets) {
        tinygltf::Node node;
        node.name = socket.name;
        node.translation =
            as_doubles(socket.position - creature.bones[std::size_t(socket.bone)].head);
        model.nodes.push_back(node);
        // The socket's own node was just added, so its index is the last one.
        model.nodes[std::size_t(socket.bone)].children.push_back(int(model.nodes.size()) - 1);
    }
    // The skin: every bone, with inverse bind matrices of their rest positions.
    tinygltf::Skin skin;
    skin.name = "armature";
    std::vector<float> binds;
    for (std::size_t b = 0; b < bones; ++b) {
        // Joints are listed in bone order, so the joint numbers stored in the vertices need no
        // translation.
        skin.joints.push_back(int(b));
        const vec3 h = creature.bones[b].head;
        // Column by column, as glTF stores matrices, so the translation by -head fills the last
        // four numbers. It undoes the bone's rest position only; the rest scale is left out on
        // purpose, so that it shows in the skinned result.
        const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -h.x, -h.y, -h.z, 1};
        binds.insert(binds.end(), m, m + 16);
    }
    skin.inverseBindMatrices = w.floats(binds, 16, 0);
    model.skins.push_back(skin);

    tinygltf::Scene scene;
    scene.name = "creature";
    // Only top bones are listed in the scene; the others are reached through their parents.
    for (std::size_t b = 0; b < bones; ++b) {
        if (creature.bones[b].parent < 0)
            scene.nodes.push_back(int(b));
    }
    for (const auto& mesh : creature.meshes) {
        tinygltf::Node node;
        node.name = mesh.name;
        // Mesh nodes sit at the top of the scene, beside the skeleton. A skinned mesh is placed by
        // its joints, not by its node, and skin 0 is the only one.
        node.mesh = w.mesh(mesh, colours);
        if (mesh.attributes.skin)
            node.skin = 0;
        model.nodes.push_back(node);
        scene.nodes.push_back(int(model.nodes.size()) - 1);
    }
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    // Bones named here get no channels even if a clip has tracks for them.
    const std::set<std::string> simulated(creature.simulated.begin(), creature.simulated.end());
    for (const auto& clip : creature.clips) {
        tinygltf::Animation animation;
        animation.name = clip.name;
        std::vector<float> times;
        // Key times are in seconds: frame 45 is 1.5.
        for (std::uint32_t f = 0; f <= clip.frames; ++f)
            times.push_back(float(f) / fps);
        // Bones in skeleton order, so the output never depends on track order.
        std::vector<std::string> driven;
        for (const auto& bone : creature.bones) {
            if (simulated.contains(bone.name))
                continue;
            const bool keyed = std::any_of(clip.tracks.begin(), clip.tracks.end(),
                                           [&](const Track& t) { return t.bone == bone.name; });
            if (keyed)
                driven.push_back(bone.name);
        }
        // A clip with nothing keyed still lasts its length: the root holds still.
        if (driven.empty())
            driven.push_back(creature.bones.front().name);
        for (const auto& name : driven) {
            const int node = creature.bone(name);
            const Bone& bone = creature.bones[std::size_t(node)];
            // The rest translation, worked out as for the bone's node above. An animated
            // translation replaces the node's own, so the offsets have to be added to it.
            const vec3 rest =
                bone.head -
                (bone.parent >= 0 ? creature.bones[std::size_t(bone.parent)].head : vec3(0.0f));
            const BoneSamples s = sample_bone(clip, name, creature.squash_limits);
            // Adds one sampler and the channel that plays it. `kept` picks the same samples out of
            // the times and out of `values`, which is flat with `components` numbers per frame, so
            // keys and values stay paired.
            auto add = [&](const char* path, const std::vector<std::size_t>& kept,
                           const std::vector<float>& values, int components) {
                std::vector<float> t, out;
                for (const auto k : kept) {
                    t.push_back(times[k]);
                    for (int c = 0; c < components; ++c)
                        out.push_back(values[k * std::size_t(components) + std::size_t(c)]);
                }
                tinygltf::AnimationSampler sampler;
                sampler.input = w.floats(t, 1, 0, true);
                sampler.output = w.floats(out, components, 0);
                sampler.interpolation = "LINEAR";
                animation.samplers.push_back(sampler);
                tinygltf::AnimationChannel channel;
                channel.sampler = int(animation.samplers.size()) - 1;
                channel.target_node = node;
                channel.target_path = path;
                animation.channels.push_back(channel);
            };
            const bool only_root = !s.turns && !s.moves && !s.scaled;
            if (s.turns) {
                std::vector<float> values;
                // glTF wants x, y, z, w. The rest rotation is the identity, so the sampled offset
                // is already the full rotation.
                for (auto& q : s.rotations)
                    values.insert(values.end(), {q.x, q.y, q.z, q.w});
                const auto kept = reduce(
                    s.rotations,
                    [](glm::quat a, glm::quat b, float t) {
                        return glm::normalize(glm::slerp(a, b, t));
                    },
                    [](glm::quat a, glm::quat b) {
                        // The angle between two rotations. The absolute value is there because q
                        // and -q are the same turn, and the cap at 1 keeps a rounding excess from
                        // making acos return NaN.
                        return 2.0f * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f));
                    },
                    0.15f * degrees);
                add("rotation", kept, values, 4);
            }
            if (s.moves || only_root) {
                std::vector<vec3> absolute;
                std::vector<float> values;
                for (auto& d : s.translations) {
                    absolute.push_back(rest + d);
                    values.insert(values.end(), {rest.x + d.x, rest.y + d.y, rest.z + d.z});
                }
                // The tolerance is 0.4 mm, as translations are in metres.
                const auto kept = reduce(
                    absolute, [](vec3 a, vec3 b, float t) { return a + (b - a) * t; },
                    [](vec3 a, vec3 b) { return glm::length(a - b); }, 0.0004f);
                add("translation", kept, values, 3);
            }
            if (s.scaled) {
                // Scales are written as sampled and replace the node's rest scale rather than
                // multiplying it. A bone resting at 0.01 thus appears at full size where its scale
                // keys add up to 0, and at half size where Grow is -0.5.
                std::vector<float> values;
                for (auto& v : s.scales)
                    values.insert(values.end(), {v.x, v.y, v.z});
                const auto kept = reduce(
                    s.scales, [](vec3 a, vec3 b, float t) { return a + (b - a) * t; },
                    [](vec3 a, vec3 b) { return glm::length(a - b); }, 0.002f);
                // Channels for turns, moves and scales are thinned separately, so their key times
                // may differ.
                add("scale", kept, values, 3);
            }
        }
        model.animations.push_back(animation);
    }
    return w.bytes();
}

std::vector<std::uint8_t> prop_glb(const Prop& prop, const MaterialColours& colours) {
    Writer w;
    auto& model = w.model;
    // Meshes are written first and once each; several nodes may then point at the same one.
    std::vector<int> mesh_of;
    for (const auto& mesh : prop.meshes)
        mesh_of.push_back(w.mesh(mesh, colours));
    tinygltf::Scene scene;
    scene.name = "prop";
    for (const auto& source : prop.nodes) {
        tinygltf::Node node;
        node.name = source.name;
        node.translation = as_doubles(source.translation);
        // Rotation and scale are written only where they differ from glTF's defaults, which mean
        // no turn and a scale of 1.
        if (source.rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
            node.rotation = {source.rotation.x, source.rotation.y, source.rotation.z,
                             source.rotation.w};
        }
        if (source.scale != vec3(1.0f))
            node.scale = as_doubles(source.scale);
        // A negative index marks a node without a mesh, such as a bare pivot; one past the end
        // makes at() throw.
        if (source.mesh >= 0)
            node.mesh = mesh_of.at(std::size_t(source.mesh));
        model.nodes.push_back(node);
    }
    // Nodes were written in the prop's order, so its parent indices hold for the model too. A
    // second pass lets a parent come after its children; nodes without a parent become scene
    // roots.
    for (std::size_t i = 0; i < prop.nodes.size(); ++i) {
        const int up = prop.nodes[i].parent;
        if (up >= 0)
            model.nodes[std::size_t(up)].children.push_back(int(i));
        else
            scene.nodes.push_back(int(i));
    }
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    return w.bytes();
}

}  // namespace quenlo::maker
