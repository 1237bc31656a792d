/*
 * Builds small GLB and PNG files in memory or on disk as input for loaders under test. A list of
 * nodes becomes a glTF model in two passes, first the nodes with their meshes and then the parent
 * links, and is serialised at the end. The disc creature goes the same way, with the skin switched
 * on.
 */
#include "glb_fixture.hpp"

#include <fmt/format.h>
#include <png.h>

#include <cstdio>
#include <fstream>

#include "scene_fixture.hpp"
#include "test_support/glb_builder.hpp"

namespace quenlo::test {

creature::asset::Primitive triangle() {
    creature::asset::Primitive p;
    p.positions = {{0, 0, 0}, {0.01f, 0, 0}, {0, 0.01f, 0}};
    p.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    p.indices = {0, 1, 2};
    return p;
}

std::vector<std::uint8_t> glb(const std::vector<GlbNode>& nodes, bool skinned) {
    test_support::GlbBuilder b;
    // With a skin the root bone takes index 0, so entry i of the list becomes model node i + 1.
    // Every index taken from the list has to be shifted by this offset.
    const int offset = skinned ? 1 : 0;
    if (skinned) {
        tinygltf::Node root;
        root.name = "root";
        b.model.nodes.push_back(root);
    }
    for (const auto& n : nodes) {
        tinygltf::Node node;
        node.name = n.name;
        if (n.translation != glm::vec3(0.0f))
            node.translation = {n.translation.x, n.translation.y, n.translation.z};
        if (n.scale != glm::vec3(1.0f))
            node.scale = {n.scale.x, n.scale.y, n.scale.z};
        if (n.mesh) {
            const auto& p = *n.mesh;
            tinygltf::Primitive prim;
            std::vector<float> pos, nor, uv;
            for (const auto& v : p.positions)
                pos.insert(pos.end(), {v.x, v.y, v.z});
            for (const auto& v : p.normals)
                nor.insert(nor.end(), {v.x, v.y, v.z});
            for (const auto& v : p.uv0)
                uv.insert(uv.end(), {v.x, v.y});
            prim.attributes["POSITION"] = b.floats(pos, TINYGLTF_TYPE_VEC3);
            if (!nor.empty())
                prim.attributes["NORMAL"] = b.floats(nor, TINYGLTF_TYPE_VEC3);
            if (!uv.empty())
                prim.attributes["TEXCOORD_0"] = b.floats(uv, TINYGLTF_TYPE_VEC2);
            prim.indices = b.uints(p.indices, TINYGLTF_TYPE_SCALAR);
            // Each mesh gets a material and a mesh entry of its own, even when names repeat, so
            // the last index is always the one just added.
            tinygltf::Material material;
            material.name = n.material;
            b.model.materials.push_back(material);
            prim.material = int(b.model.materials.size() - 1);
            prim.mode = TINYGLTF_MODE_TRIANGLES;
            tinygltf::Mesh mesh;
            mesh.primitives.push_back(prim);
            b.model.meshes.push_back(mesh);
            node.mesh = int(b.model.meshes.size() - 1);
        }
        b.model.nodes.push_back(node);
    }
    // Links are made once all nodes exist, so a parent may stand after its child in the list. With
    // a skin, entry 1 under parent 0 makes model node 2 a child of node 1.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].parent)
            b.model.nodes[std::size_t(*nodes[i].parent) + std::size_t(offset)].children.push_back(
                int(i) + offset);
    }
    tinygltf::Scene scene;
    for (std::size_t i = 0; i < b.model.nodes.size(); ++i) {
        // A node with a parent is reached through it; listing it as a scene root too would break
        // glTF's tree. The root bone has no entry in the list, so the offset test comes first and
        // keeps the index from wrapping below zero.
        if (i >= std::size_t(offset) && nodes[i - std::size_t(offset)].parent)
            continue;
        scene.nodes.push_back(int(i));
    }
    if (skinned) {
        tinygltf::Skin skin;
        skin.joints = {0};
        // An identity matrix for the single joint, so binding moves nothing.
        skin.inverseBindMatrices =
            b.floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, TINYGLTF_TYPE_MAT4);
        b.model.skins.push_back(skin);
    }
    b.model.scenes.push_back(scene);
    b.model.defaultScene = 0;
    b.model.asset.version = "2.0";
    return b.bytes();
}

void write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void write_png(const std::filesystem::path& path, int type, int depth, int channels) {
    FILE* f = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, 2, 2, depth, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {{0, 0, 0}, {255, 255, 255}};
    // libpng needs the palette before the header is written out; a palette image without one is an
    // error.
    if (type == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette, 2);
    png_write_info(png, info);
    // Two pixels of whole-byte samples, so depth must be 8 or 16: four channels at 16 bits make 2
    // * 4 * 2 = 16 bytes. In a palette image the bytes are indices, and 1 picks white.
    std::vector<std::uint8_t> row(std::size_t(2 * channels * (depth / 8)),
                                  type == PNG_COLOR_TYPE_PALETTE ? 1 : 200);
    for (int y = 0; y < 2; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

std::vector<std::uint8_t> disc_creature_glb() {
    const auto asset = disc_creature();
    std::vector<GlbNode> nodes;
    // Matched to the primitives by position, so the disc creature may have at most three, in this
    // order.
    const char* materials[] = {"M_body", "M_eye_L", "M_eye_R"};
    for (std::size_t i = 0; i < asset.primitives.size(); ++i)
        nodes.push_back({fmt::format("part_{}", i),
                         std::nullopt,
                         {},
                         {1, 1, 1},
                         asset.primitives[i],
                         materials[i]});
    return glb(nodes, true);
}

}  // namespace quenlo::test
