/*
 * Puts together a whole glTF model in memory: a node tree, a skin, one skinned triangle, a clip
 * with two channels and a scene. Vertex, index and key data go in through `floats` and `shorts`,
 * and what these return is stored where glTF wants an accessor. Everything else is linked by
 * position in the model's vectors, so the order of the pushes decides what each number refers to.
 */
#include "glb_fixture.hpp"

namespace quenlo::test {

GlbBuilder GlbBuilder::two_bones() {
    GlbBuilder b;
    auto node = [&](const char* name, std::vector<int> children) {
        tinygltf::Node n;
        n.name = name;
        n.children = std::move(children);
        b.model.nodes.push_back(n);
    };
    // These calls must keep the order of the constants `armature` = 0 to `body` = 5. Children,
    // skin joints and channel targets use them as node indices, so swapping two calls would
    // silently rewire the tree.
    node("armature", {root, gaze, body});
    node("root", {spine});
    node("spine", {socket});
    node("socket_mouth", {});
    node("ctrl_gaze", {});
    node("body", {});
    b.model.nodes[spine].translation = {0.0, 1.0, 0.0};
    b.model.nodes[socket].translation = {0.0, 0.5, 0.25};
    b.model.nodes[gaze].translation = {0.0, 2.0, 0.0};
    b.model.nodes[armature].translation = {0.0, 0.0, -1.0};

    tinygltf::Skin skin;
    skin.joints = {root, spine};
    // Inverse binds of root at (0, 0, -1) and spine at (0, 1, -1).
    const std::vector<float> binds = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,  1, 1,
                                      1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 1, 1};
    // Matrices are column-major, so the translation sits in the last four floats. The spine rests
    // at (0, 0, -1) + (0, 1, 0) = (0, 1, -1), and its inverse moves by (0, -1, 1).
    skin.inverseBindMatrices = b.floats(binds, TINYGLTF_TYPE_MAT4);
    b.model.skins.push_back(skin);

    tinygltf::Material material;
    material.name = "M_body";
    b.model.materials.push_back(material);

    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.material = 0;
    primitive.attributes["POSITION"] = b.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, TINYGLTF_TYPE_VEC3);
    primitive.attributes["NORMAL"] = b.floats({0, 0, 1, 0, 0, 1, 0, 0, 1}, TINYGLTF_TYPE_VEC3);
    // Joint numbers count within `skin.joints`, not the nodes: 0 is root, 1 is spine. With the
    // weights below, the first vertex is shared half and half, the second follows root and the
    // third spine.
    primitive.attributes["JOINTS_0"] =
        b.shorts({0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0}, TINYGLTF_TYPE_VEC4);
    primitive.attributes["WEIGHTS_0"] =
        b.floats({0.5f, 0.5f, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, TINYGLTF_TYPE_VEC4);
    primitive.indices = b.shorts({0, 1, 2}, TINYGLTF_TYPE_SCALAR);
    tinygltf::Mesh mesh;
    mesh.name = "body_mesh";
    mesh.primitives.push_back(primitive);
    b.model.meshes.push_back(mesh);
    b.model.nodes[body].mesh = 0;
    b.model.nodes[body].skin = 0;

    tinygltf::Animation wave;
    wave.name = "wave";
    tinygltf::AnimationSampler turn;
    turn.input = b.floats({0.0f, 0.5f}, TINYGLTF_TYPE_SCALAR);
    // Quaternions are stored x, y, z, w: from no rotation to a quarter turn about x, as sin 45° =
    // cos 45° = 0.7071068.
    turn.output = b.floats({0, 0, 0, 1, 0, 0, 0.7071068f, 0.7071068f}, TINYGLTF_TYPE_VEC4);
    turn.interpolation = "LINEAR";
    wave.samplers.push_back(turn);
    tinygltf::AnimationChannel channel;
    channel.sampler = 0;
    channel.target_node = spine;
    channel.target_path = "rotation";
    wave.channels.push_back(channel);
    // A channel on the mesh node, which the loader leaves out.
    tinygltf::AnimationSampler slide;
    // Ends at 2 s where the turn ends at 0.5 s, so a clip length that counted this channel would
    // differ.
    slide.input = b.floats({0.0f, 2.0f}, TINYGLTF_TYPE_SCALAR);
    slide.output = b.floats({0, 0, 0, 1, 0, 0}, TINYGLTF_TYPE_VEC3);
    wave.samplers.push_back(slide);
    // `push_back` stored a copy, so reusing `channel` leaves the spine's channel as it was.
    channel.sampler = 1;
    channel.target_node = body;
    channel.target_path = "translation";
    wave.channels.push_back(channel);
    b.model.animations.push_back(wave);

    tinygltf::Scene scene;
    scene.nodes = {armature};
    b.model.scenes.push_back(scene);
    b.model.defaultScene = 0;
    b.model.asset.version = "2.0";
    return b;
}

}  // namespace quenlo::test
