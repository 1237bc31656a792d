/*
 * Builds small GLB files in memory and checks what the loader makes of them, or the error it
 * gives. Most cases start from the valid two-bone model, change the model before it is turned into
 * bytes, and load the result, so a failure points to that change. The tests of the container edit
 * the finished bytes instead, keeping their length where the container must stay well formed. A
 * refusal comes back as a value holding its message, and the messages are compared as text, so
 * rewording one breaks its test.
 */
#include "creature/asset.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "base/files.hpp"
#include "glb_fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::creature::asset {
namespace {

using test::GlbBuilder;

std::expected<CreatureAsset, std::string> load(const GlbBuilder& builder) {
    // The bytes last only until this function returns, so the asset it gives back must not refer
    // to them.
    const auto bytes = builder.bytes();
    return CreatureAsset::from_glb(bytes);
}

TEST(Asset, LoadsTheTwoBoneCreature) {
    auto b = GlbBuilder::two_bones();
    tinygltf::Value::Object extras;
    extras["role"] = tinygltf::Value(std::string("hand"));
    b.model.nodes[GlbBuilder::spine].extras = tinygltf::Value(extras);
    auto asset = load(b);
    ASSERT_TRUE(asset) << asset.error();

    const Skeleton& s = asset->skeleton;
    // Two joints come from the skin and the list below has three, so this count marks where the
    // skin's own joints end.
    EXPECT_EQ(s.skin_joint_count, 2u);
    // The face control under the armature follows the skin's joints.
    ASSERT_EQ(s.joints.size(), 3u);
    EXPECT_EQ(s.joints[0].name, "root");
    EXPECT_EQ(s.joints[1].name, "spine");
    EXPECT_EQ(s.joints[2].name, "ctrl_gaze");
    EXPECT_FALSE(s.joints[0].parent);
    EXPECT_EQ(s.joints[1].parent, 0u);
    EXPECT_FALSE(s.joints[2].parent);
    // Lists joints so that a parent comes before its child: `spine`, 1, follows its parent `root`,
    // 0.
    EXPECT_EQ(s.order, (std::vector<JointIndex>{0, 1, 2}));
    // The root is the armature's world matrix.
    EXPECT_FLOAT_EQ(s.root[3][2], -1.0f);
    // A further bone's inverse bind undoes its rest world matrix (0, 2, -1).
    const glm::vec4 back = s.joints[2].inverse_bind * glm::vec4(0, 2, -1, 1);
    EXPECT_NEAR(glm::length(glm::vec3(back)), 0.0f, 1e-6f);
    // The spine rests at a height of 1 in the bind pose, so its inverse moves by -1 in y.
    EXPECT_FLOAT_EQ(s.joints[1].inverse_bind[3][1], -1.0f);
    EXPECT_EQ(s.joints[1].extras, nlohmann::json({{"role", "hand"}}));
    EXPECT_EQ(asset->node_extras.at("spine"), nlohmann::json({{"role", "hand"}}));
    // A node without extras has no entry, rather than an empty one, so a lookup has to allow for
    // its absence.
    EXPECT_EQ(asset->node_extras.count("root"), 0u);

    ASSERT_EQ(asset->primitives.size(), 1u);
    const Primitive& p = asset->primitives[0];
    EXPECT_EQ(p.name, "body");
    EXPECT_EQ(p.material.role, MaterialKind::Role::Body);
    EXPECT_EQ(p.positions.size(), 3u);
    EXPECT_EQ(p.normals.size(), 3u);
    EXPECT_TRUE(p.uv0.empty());
    // These numbers index the skeleton's joints: 0 is `root` and 1 is `spine`.
    EXPECT_EQ(p.joints[0], (std::array<std::uint16_t, 4>{0, 1, 0, 0}));
    EXPECT_FLOAT_EQ(p.weights[0].y, 0.5f);
    EXPECT_EQ(p.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(p.world[3][2], -1.0f);

    ASSERT_EQ(asset->sockets.size(), 1u);
    EXPECT_EQ(asset->sockets[0].name, "socket_mouth");
    // The socket is stored by its bone's index in the skeleton, here `spine`, with an offset from
    // that bone, and not as a joint of its own.
    EXPECT_EQ(asset->sockets[0].bone, 1u);
    EXPECT_FLOAT_EQ(asset->sockets[0].offset.translation.z, 0.25f);

    // The channel on the mesh node is dropped, and so is its longer time.
    ASSERT_EQ(asset->clips.size(), 1u);
    EXPECT_EQ(asset->clips[0].name, "wave");
    ASSERT_EQ(asset->clips[0].channels.size(), 1u);
    EXPECT_EQ(asset->clips[0].channels[0].joint, 1u);
    EXPECT_FLOAT_EQ(asset->clips[0].duration, 0.5f);
    // An asset made from bytes has no file behind it, so there is no folder in which to look for a
    // sidecar.
    EXPECT_FALSE(asset->path);
    EXPECT_FALSE(asset->stem_sidecar(".meta.json"));
}

// Each fault, made from the valid model, and the error it must give.
struct Fault {
    const char* name;
    std::function<void(GlbBuilder&)> bend;
    std::string error;
};

TEST(Asset, EachFaultGivesItsError) {
    using B = GlbBuilder;
    // The first case clears the mesh node's skin along with the list, since the node would
    // otherwise point at a skin that is gone.
    const std::vector<Fault> faults = {
        {"no skin", [](B& b) { b.model.skins.clear(), b.model.nodes[B::body].skin = -1; },
         "no skin: the creature needs an armature with bones"},
        {"joint twice",
         [](B& b) {
             b.model.skins[0].joints = {B::root, B::root};
         },
         "the skin lists a joint twice"},
        {"top bones apart",
         [](B& b) {
             // `root` stays under the armature while `spine` moves to the top of the scene, so the
             // two bones no longer share the node they hang from.
             b.model.nodes[B::root].children.clear();
             b.model.scenes[0].nodes.push_back(B::spine);
         },
         "the skin's top bones hang from different nodes"},
        {"joints in a cycle", [](B& b) { b.model.nodes[B::spine].children.push_back(B::root); },
         "skeleton: `root` is its own ancestor"},
        {"nodes in a cycle", [](B& b) { b.model.nodes[B::body].children.push_back(B::armature); },
         "node 0 is its own ancestor"},
        {"wrong position type",
         [](B& b) {
             // Six floats make three pairs, still one for each vertex, so the type is wrong but
             // the count is not.
             b.model.meshes[0].primitives[0].attributes["POSITION"] =
                 b.floats({0, 0, 1, 0, 0, 1}, TINYGLTF_TYPE_VEC2);
         },
         "mesh `body`: positions have the wrong accessor type"},
        {"float joints",
         [](B& b) {
             // Twelve floats give three vectors of four, the right shape and count; the component
             // type is the fault.
             b.model.meshes[0].primitives[0].attributes["JOINTS_0"] =
                 b.floats(std::vector<float>(12, 0.0f), TINYGLTF_TYPE_VEC4);
         },
         "mesh `body`: JOINTS_0 have the wrong accessor type"},
        {"bind matrices as vectors",
         [](B& b) {
             // Eight floats are two vectors, one for each of the two joints, so the count cannot
             // be what is refused.
             b.model.skins[0].inverseBindMatrices =
                 b.floats(std::vector<float>(8, 0.0f), TINYGLTF_TYPE_VEC4);
         },
         "the skin's inverse bind matrices are not 4x4 float matrices"},
        {"rotation keys as vectors",
         [](B& b) {
             // Two vectors of three match the two keys, but a rotation needs four components.
             b.model.animations[0].samplers[0].output =
                 b.floats({0, 0, 0, 1, 1, 1}, TINYGLTF_TYPE_VEC3);
         },
         "clip `wave`: a channel's values have the wrong accessor type"},
        {"uri buffer",
         [](B& b) {
             tinygltf::Buffer extra;
             // The four bytes are there; it is the uri, which places them outside the binary
             // chunk, that makes the buffer unacceptable.
             extra.data = {1, 2, 3, 4};
             extra.uri = "extra.bin";
             b.model.buffers.push_back(extra);
         },
         "buffer 1 is not in the GLB's binary chunk"},
        {"view past its buffer", [](B& b) { b.model.bufferViews[0].byteLength += 4096; },
         "buffer view 0 runs past its buffer"},
        {"accessor past its view", [](B& b) { b.model.accessors[0].count = 3; },
         "accessor 0 runs past its buffer view"},
        {"sparse accessor",
         [](B& b) {
             // The sparse block is filled in completely, so the refusal is for sparse storage
             // itself and not for a missing field.
             auto& a = b.model.accessors[0];
             a.sparse.isSparse = true;
             a.sparse.count = 1;
             a.sparse.indices.bufferView = 0;
             a.sparse.indices.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
             a.sparse.values.bufferView = 0;
         },
         "accessor 0: sparse accessors are not supported"},
        {"joint past the skin",
         [](B& b) {
             // The skin has joints 0 and 1. The skeleton's list does have an entry 2, the face
             // control, but a mesh may refer to the skin's joints only, so the limit has to be the
             // skin's count.
             b.model.meshes[0].primitives[0].attributes["JOINTS_0"] =
                 b.shorts({0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, TINYGLTF_TYPE_VEC4);
         },
         "mesh `body`: joint 2 is not in the skin"},
        {"index past the vertices",
         [](B& b) {
             // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
             b.model.meshes[0].primitives[0].indices = b.shorts({0, 1, 3}, TINYGLTF_TYPE_SCALAR);
         },
         "mesh `body`: index 3 past its 3 vertices"},
        {"joints without weights",
         [](B& b) { b.model.meshes[0].primitives[0].attributes.erase("WEIGHTS_0"); },
         "mesh `body`: JOINTS_0 and WEIGHTS_0 go together"},
        {"normals short",
         [](B& b) {
             b.model.meshes[0].primitives[0].attributes["NORMAL"] =
                 b.floats({0, 0, 1}, TINYGLTF_TYPE_VEC3);
         },
         "mesh `body`: 1 normals for 3 vertices"},
        {"lines", [](B& b) { b.model.meshes[0].primitives[0].mode = TINYGLTF_MODE_LINE; },
         "mesh `body`: only triangle lists are supported"},
        {"another skin",
         [](B& b) {
             // The second skin is an exact copy, so the mesh is refused for which skin it names,
             // not for what that skin contains.
             b.model.skins.push_back(b.model.skins[0]);
             b.model.nodes[B::body].skin = 1;
         },
         "mesh `body` uses another skin than the creature's"},
        {"socket on a mesh",
         [](B& b) {
             // The socket is taken from the bone before it is given to the mesh, so that it has a
             // single parent.
             b.model.nodes[B::spine].children.clear();
             b.model.nodes[B::body].children.push_back(B::socket);
         },
         "socket `socket_mouth` is not parented to a bone"},
        {"no mesh",
         [](B& b) {
             // The skin goes too, so that the lack of a mesh is the one thing left to report.
             b.model.nodes[B::body].mesh = -1;
             b.model.nodes[B::body].skin = -1;
         },
         "no mesh"},
        {"keys backwards",
         [](B& b) {
             // Still two keys for two values, so nothing but their order is wrong.
             b.model.animations[0].samplers[0].input =
                 b.floats({0.5f, 0.25f}, TINYGLTF_TYPE_SCALAR);
         },
         "clip `wave`: key times go backwards"},
        {"cubic spline with one value a key",
         [](B& b) { b.model.animations[0].samplers[0].interpolation = "CUBICSPLINE"; },
         "clip `wave`: 2 values for 2 key times"},
        {"seven vertices, no indices",
         [](B& b) {
             auto& p = b.model.meshes[0].primitives[0];
             p.indices = -1;
             // The whole attribute set is replaced, since the old ones hold three entries and
             // would fail on their count first. 21 floats are 7 vertices, and without indices
             // these are taken in order: two triangles and one vertex over.
             p.attributes = {
                 {"POSITION", b.floats(std::vector<float>(21, 0.0f), TINYGLTF_TYPE_VEC3)}};
         },
         "mesh `body`: 7 indices is not whole triangles"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        // A new model for each fault, so that one change cannot carry over into the next case.
        auto b = GlbBuilder::two_bones();
        fault.bend(b);
        const auto asset = load(b);
        ASSERT_FALSE(asset);
        EXPECT_EQ(asset.error(), fault.error);
    }
}

TEST(Asset, RefusesWhatIsNotAWholeGlb) {
    const auto valid = GlbBuilder::two_bones().bytes();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string starts;
    };
    std::vector<std::uint8_t> other_magic = valid;
    other_magic[0] = 'X';
    // The cases get further into the container in turn: too short for the magic, a wrong magic,
    // then a good magic with the rest cut off. The header of a GLB is 12 bytes, so the last case
    // has no chunk at all.
    const std::vector<Case> cases = {
        {"three bytes", {'g', 'l', 'T'}, "not a GLB file"},
        {"other magic", other_magic, "not a GLB file"},
        {"truncated", {valid.begin(), valid.begin() + valid.size() / 2}, "bad GLB: "},
        {"header only", {valid.begin(), valid.begin() + 12}, "bad GLB: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto asset = CreatureAsset::from_glb(c.bytes);
        ASSERT_FALSE(asset);
        // Only the beginning is compared, so the detail after "bad GLB: " is free to vary; it is
        // printed if the check fails.
        EXPECT_TRUE(asset.error().starts_with(c.starts)) << asset.error();
    }
}

TEST(Asset, BufferLongerThanTheChunk) {
    auto b = GlbBuilder::two_bones();
    auto bytes = b.bytes();
    // Rewrite the declared length in the JSON chunk to a larger number of
    // the same width, so that the container stays well formed.
    const std::string length = "\"byteLength\":" + std::to_string(b.model.buffers[0].data.size());
    std::string text(bytes.begin(), bytes.end());
    const auto at = text.find(length);
    ASSERT_NE(at, std::string::npos);
    std::string larger = std::to_string(b.model.buffers[0].data.size() + 100);
    larger.resize(std::to_string(b.model.buffers[0].data.size()).size(), '9');
    // `length` ends with the digits, so counting back from the end of the match finds the first of
    // them, and only the number is overwritten.
    text.replace(at + length.size() - larger.size(), larger.size(), larger);
    bytes.assign(text.begin(), text.end());
    const auto asset = CreatureAsset::from_glb(bytes);
    ASSERT_FALSE(asset);
    // The message has to quote the declared size, which shows that the edited number was the one
    // read.
    EXPECT_TRUE(
        asset.error().starts_with("buffer 0 says " + larger + " bytes, the binary chunk has"))
        << asset.error();
}

// A buffer that says it holds no bytes (or less than one) is refused before
// the glTF reader, which would throw copying it, sees the file.
TEST(Asset, BufferOfNoBytesIsRefused) {
    auto b = GlbBuilder::two_bones();
    const auto bytes = b.bytes();
    const std::string size = std::to_string(b.model.buffers[0].data.size());
    const std::string length = "\"byteLength\":" + size;
    for (const std::string declared : {"0", "-1", "0.5"}) {
        SCOPED_TRACE(declared);
        // The same width, padded with blanks, keeps the container well formed.
        std::string text(bytes.begin(), bytes.end());
        const auto at = text.find(length);
        ASSERT_NE(at, std::string::npos);
        std::string padded = declared;
        // JSON allows blanks after a number, so "0" followed by spaces still reads as 0.
        padded.resize(size.size(), ' ');
        text.replace(at + length.size() - size.size(), size.size(), padded);
        const std::vector<std::uint8_t> changed(text.begin(), text.end());
        // A default std::expected holds a value, so the check for a refusal below can pass only if
        // the load really assigned an error.
        std::expected<CreatureAsset, std::string> asset;
        EXPECT_NO_THROW(asset = CreatureAsset::from_glb(changed));
        ASSERT_FALSE(asset);
        EXPECT_EQ(asset.error(), "buffer 0 says it holds " + declared + " bytes");
    }
}

TEST(Asset, EdgeCasesThatLoad) {
    using B = GlbBuilder;
    struct Case {
        const char* name;
        std::function<void(GlbBuilder&)> bend;
        std::function<void(const CreatureAsset&)> check;
    };
    const std::vector<Case> cases = {
        {"top bones at the scene root",
         [](B& b) {
             // The control and the mesh stay under the armature while `root` moves to the top of
             // the scene. With nothing above the bones, the skeleton's root is the identity.
             b.model.nodes[B::armature].children = {B::gaze, B::body};
             b.model.scenes[0].nodes.push_back(B::root);
         },
         [](const CreatureAsset& a) {
             EXPECT_EQ(a.skeleton.root, glm::mat4(1.0f));
             EXPECT_EQ(a.skeleton.joints.size(), 2u);  // the control is not under the bones
         }},
        {"a socket's children are not bones",
         [](B& b) {
             tinygltf::Node tip;
             tip.name = "under_socket";
             b.model.nodes.push_back(tip);
             // The new node is the last in the list, and nodes refer to each other by index, so
             // its place is the size less one.
             b.model.nodes[B::socket].children.push_back(int(b.model.nodes.size() - 1));
         },
         [](const CreatureAsset& a) {
             EXPECT_EQ(a.skeleton.joints.size(), 3u);
             for (const auto& j : a.skeleton.joints)
                 EXPECT_NE(j.name, "under_socket");
         }},
        {"an unused empty accessor", [](B& b) { b.floats({}, TINYGLTF_TYPE_VEC3); },
         [](const CreatureAsset& a) { EXPECT_EQ(a.primitives.size(), 1u); }},
        {"lower-case material", [](B& b) { b.model.materials[0].name = "m_body"; },
         [](const CreatureAsset& a) {
             // The role is matched with its case, so `m_body` is not the body. The file still
             // loads, and the name is kept as written.
             EXPECT_EQ(a.primitives[0].material.role, MaterialKind::Role::Other);
             EXPECT_EQ(a.primitives[0].material.name, "m_body");
         }},
        {"cubic spline, three values a key",
         [](B& b) {
             auto& s = b.model.animations[0].samplers[0];
             s.interpolation = "CUBICSPLINE";
             // A cubic spline stores an in-tangent, a value and an out-tangent for each key: 2
             // keys × 3 × 4 components = 24 floats.
             s.output = b.floats(std::vector<float>(24, 0.5f), TINYGLTF_TYPE_VEC4);
         },
         [](const CreatureAsset& a) {
             EXPECT_EQ(a.clips[0].channels[0].interpolation, cubic_spline);
         }},
        {"no indices", [](B& b) { b.model.meshes[0].primitives[0].indices = -1; },
         [](const CreatureAsset& a) {
             // Without indices the vertices are taken in order, and the list is written out, so a
             // reader of the asset need not treat such a mesh apart.
             EXPECT_EQ(a.primitives[0].indices, (std::vector<std::uint32_t>{0, 1, 2}));
         }},
        {"normalised byte colours",
         [](B& b) {
             // Three colours of three bytes. Normalised, 255 becomes 1, so the second, 0 255 0, is
             // read as green, and the alpha it lacks is filled in as 1.
             const std::uint8_t colours[] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
             b.model.meshes[0].primitives[0].attributes["COLOR_0"] =
                 b.accessor(colours, sizeof colours, TINYGLTF_TYPE_VEC3,
                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, 3, true);
         },
         [](const CreatureAsset& a) {
             EXPECT_EQ(a.primitives[0].colours[1], glm::vec4(0, 1, 0, 1));
         }},
        {"unnamed clip", [](B& b) { b.model.animations[0].name.clear(); },
         [](const CreatureAsset& a) { EXPECT_EQ(a.clips[0].name, "animation 0"); }},
        {"scene extras",
         [](B& b) {
             tinygltf::Value::Object o;
             o["kind"] = tinygltf::Value(std::string("jelly"));
             b.model.scenes[0].extras = tinygltf::Value(o);
         },
         [](const CreatureAsset& a) {
             EXPECT_EQ(a.scene_extras, nlohmann::json({{"kind", "jelly"}}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = GlbBuilder::two_bones();
        c.bend(b);
        const auto asset = load(b);
        ASSERT_TRUE(asset) << asset.error();
        c.check(*asset);
    }
}

TEST(Asset, LoadRecordsThePathAndItsSidecars) {
    test_support::TempFolder folder;
    const auto file = folder.path() / "verazuv.glb";
    const auto bytes = GlbBuilder::two_bones().bytes();
    ASSERT_TRUE(base::write_file(
        file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        base::Access::Private));
    const auto asset = CreatureAsset::load(file);
    ASSERT_TRUE(asset) << asset.error();
    EXPECT_EQ(asset->path, file);
    // The suffix takes the place of `.glb` and is not added after it: `verazuv.glb` gives
    // `verazuv.meta.json` in the same folder.
    EXPECT_EQ(asset->stem_sidecar(".meta.json"), folder.path() / "verazuv.meta.json");

    const auto missing = CreatureAsset::load(folder.path() / "none.glb");
    ASSERT_FALSE(missing);
    // An error from loading a file begins with its path, which errors from loading bytes cannot
    // give.
    EXPECT_TRUE(missing.error().starts_with((folder.path() / "none.glb").string() + ": "));
}

}  // namespace
}  // namespace quenlo::creature::asset
