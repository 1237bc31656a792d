// Primitives packed for drawing, and the masks image.

#include "render/mesh.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>

#include "glb_fixture.hpp"
#include "scene_fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::render {
namespace {

// Builds small quads, JSON looks and hand-made meshes in memory, passes them through the mesh and
// mask functions, and compares the numbers that come out. quad gives a unit square in the plane z
// = 0, and look_of turns JSON text into the look that steers the shading. prepare answers in two
// layers: the outer one fails with an error text, the inner one is empty when no triangle is left,
// so both matter before a vertex is read. The tests share no state and can run in any order.
creature::asset::Primitive quad(std::string_view material) {
    creature::asset::Primitive p;
    p.material = creature::asset::MaterialKind::of(material);
    p.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    p.indices = {0, 1, 2, 0, 2, 3};
    return p;
}

look::Look look_of(const char* meta) {
    return look::Look::from_text(meta);
}

TEST(Mesh, TrianglesPastThePositionsAreDropped) {
    auto p = quad("M_body");
    // Index 4 is one past the four positions, so the whole triangle 0, 1, 4 goes, while 0, 2, 3
    // keeps its indices unchanged.
    p.indices = {0, 1, 4, 0, 2, 3};
    auto m = prepare(p, look::Look{}, 1);
    ASSERT_TRUE(m && *m);
    EXPECT_EQ((*m)->indices, (std::vector<std::uint32_t>{0, 2, 3}));
    // With its only triangle dropped the mesh has nothing to draw, which is no error: the outer
    // result holds and the inner one is empty.
    p.indices = {0, 1, 4};
    auto none = prepare(p, look::Look{}, 1);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());
}

TEST(Mesh, NormalsAreMadeWhenTheyDoNotMatchThePositions) {
    auto p = quad("M_body");
    // Three normals cannot be paired with four positions, so they are ignored. The first
    // triangle's edges give (1, 0, 0) x (1, 1, 0) = (0, 0, 1), hence the z of 1 expected below.
    p.normals.assign(3, {1, 0, 0});
    auto m = prepare(p, look::Look{}, 1);
    ASSERT_TRUE(m && *m);
    EXPECT_FLOAT_EQ((*m)->vertices[0].normal[2], 1.0f) << "made from the triangles";
    p.normals.assign(4, {1, 0, 0});
    m = prepare(p, look::Look{}, 1);
    EXPECT_FLOAT_EQ((*m)->vertices[0].normal[0], 1.0f) << "one per position: used as given";
    auto line = quad("M_body");
    // Points on one line give triangles whose cross product is zero, which has no direction to
    // normalise, so a fixed normal has to take its place.
    line.positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    m = prepare(line, look::Look{}, 1);
    EXPECT_EQ((*m)->vertices[1].normal[2], 1.0f) << "collinear points face the viewer";
    EXPECT_EQ((*m)->vertices[1].color[1], 0.5f) << "no colours: (1, 0.5, 0, 1)";
    EXPECT_EQ((*m)->vertices[1].uv1[0], 5.0f) << "no second set: out of every tile";
}

TEST(Mesh, ShadingByMaterialAndSurface) {
    struct Case {
        const char* name;
        const char* material;
        const char* meta;
        Shading shading;
        // Compared with the packed info: kind and side with material[0] and [1], lids and ripples
        // with options[2] and [0]. A change of that layout must be made here too.
        float kind, side, lids, ripples;
        bool thick;
    };
    // Neither slot names M_eye_R, the material drawn with this look, so the slots can act on the
    // eye only through the look as a whole.
    const char* furry_stone = R"({"palette": {"material_slots": {"M_a": "fur", "M_b": "stone"}}})";
    const char* leafy = R"({"palette": {"material_slots": {"M_leaf": "leaf"}}})";
    // Differs from leafy only by the added pot, so Rind against Plant shows that a leaf's shading
    // depends on another material of the same look.
    const char* potted = R"({"palette": {"material_slots": {"M_leaf": "leaf", "M_pot": "pot"}}})";
    for (const Case c : {
             Case{"jelly body", "M_body", "{}", Shading::Body, 0, 0, 0, 1, true},
             Case{"feet", "M_feet", "{}", Shading::Body, 1, 0, 0, 1, false},
             Case{"right eye of a furry mineral", "M_eye_R", furry_stone, Shading::FurEye, 0, 1, 1,
                  0, false},
             Case{"other name without slot", "M_hat", "{}", Shading::Body, 4, 0, 0, 0, false},
             Case{"a leaf without a pot", "M_leaf", leafy, Shading::Rind, 8, 0, 0, 0, false},
             Case{"a leaf with a pot", "M_leaf", potted, Shading::Plant, 8, 0, 0, 0, false},
             Case{"film", "M_film", "{}", Shading::Film, 0, 0, 0, 0, false},
         }) {
        SCOPED_TRACE(c.name);
        auto m = prepare(quad(c.material), look_of(c.meta), 1);
        ASSERT_TRUE(m && *m);
        EXPECT_EQ((*m)->shading, c.shading);
        EXPECT_EQ((*m)->info.material[0], c.kind);
        EXPECT_EQ((*m)->info.material[1], c.side);
        EXPECT_EQ((*m)->info.options[2], c.lids);
        EXPECT_EQ((*m)->info.options[0], c.ripples);
        EXPECT_EQ((*m)->thick, c.thick);
    }
}

TEST(Mesh, UnskinnedVerticesArePlacedAndSkinnedOnesRefusedPastTheSkeleton) {
    auto p = quad("M_body");
    p.world = glm::mat4(2.0f);
    // Replacing the last column sets the move and brings w back from 2 to 1. Vertex 2 at y = 1
    // then lands at 2 * 1 + 1 = 3.
    p.world[3] = glm::vec4(0, 1, 0, 1);
    auto m = prepare(p, look::Look{}, 1);
    EXPECT_EQ((*m)->vertices[2].position[1], 3.0f);
    // Joint 1 stands in the fourth place, where the weight is 0: the refusal below goes by the
    // joint's number, even when it has no pull on the vertex.
    p.joints.assign(4, {0, 0, 0, 1});
    p.weights.assign(4, {1, 0, 0, 0});
    // The last argument is the model's joint count. With 2, joints 0 and 1 are in range; with 1,
    // joint 1 is the first one past the end.
    m = prepare(p, look::Look{}, 2);
    ASSERT_TRUE(m);
    EXPECT_EQ((*m)->vertices[2].position[1], 1.0f) << "skinned: as given";
    EXPECT_EQ((*m)->vertices[0].joints[3], 1.0f);
    EXPECT_EQ(prepare(p, look::Look{}, 1).error(),
              "a vertex names joint 1 of a model with 1 joints");
}

// One triangle of a mesh wearing the mouth, at three mouth coordinates (uv1:
// the decal's centre at 0, v down) with three normals' z, sorted near or far.
TEST(Mesh, OnlyTrianglesTheMouthDecalMayReachAreNearIt) {
    struct Case {
        const char* name;
        std::array<glm::vec2, 3> uv1;
        // One vertex facing forward is enough to keep a triangle near. In the cases a z of 0.15
        // still counts as facing away, while 0.5 counts as forward.
        std::array<float, 3> facing;  // each vertex's normal z
        bool near;
    };
    constexpr std::array<float, 3> forward{1.0f, 1.0f, 1.0f};
    // The triangle across the decal has no vertex on it, so testing vertices one by one would miss
    // it; its extent has to be compared. Sideways, a triangle starting at 0.07 is near and one
    // ending at -0.08 is far.
    const Case cases[] = {
        {"round the decal's centre",
         {{{-0.01f, 0.0f}, {0.01f, 0.0f}, {0.0f, 0.01f}}},
         forward,
         true},
        {"across the decal, every vertex beyond it",
         {{{-0.2f, 0.0f}, {0.2f, 0.01f}, {0.0f, 0.3f}}},
         forward,
         true},
        {"left of it", {{{-0.3f, 0.0f}, {-0.08f, 0.0f}, {-0.2f, 0.05f}}}, forward, false},
        {"right of it, touching its edge",
         {{{0.07f, 0.0f}, {0.2f, 0.0f}, {0.1f, 0.05f}}},
         forward,
         true},
        // v runs down: v 0.09 is 0.09 m below the centre, past its half height.
        {"below it", {{{-0.01f, 0.09f}, {0.01f, 0.09f}, {0.0f, 0.2f}}}, forward, false},
        {"above it", {{{-0.01f, -0.09f}, {0.01f, -0.09f}, {0.0f, -0.2f}}}, forward, false},
        {"on it, facing away",
         {{{-0.01f, 0.0f}, {0.01f, 0.0f}, {0.0f, 0.01f}}},
         {{0.15f, -1.0f, 0.0f}},
         false},
        {"on it, one vertex facing forward",
         {{{-0.01f, 0.0f}, {0.01f, 0.0f}, {0.0f, 0.01f}}},
         {{-1.0f, 0.5f, -1.0f}},
         true},
        {"no second set (5, 5)", {{{5.0f, 5.0f}, {5.0f, 5.0f}, {5.0f, 5.0f}}}, forward, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshData mesh;
        mesh.info.material = {0.0f, 0.0f, 1.0f, 1.0f};
        // A far triangle first, so that the case's indices must be carried.
        mesh.vertices.resize(6);
        // The first three vertices face forward at uv1 (1, 1), so only their distance can make
        // them far. The case's own three become vertices 3 to 5.
        for (std::size_t i = 0; i < 6; ++i) {
            const glm::vec2 uv = i < 3 ? glm::vec2(1.0f) : c.uv1[i - 3];
            mesh.vertices[i].uv1[0] = uv.x;
            mesh.vertices[i].uv1[1] = uv.y;
            mesh.vertices[i].normal[2] = i < 3 ? 1.0f : c.facing[i - 3];
        }
        mesh.indices = {0, 1, 2, 3, 4, 5};
        const auto split = split_at_mouth(mesh);
        // The split keeps the mesh's vertex numbers and does not count again from 0, so both lists
        // still point into the same vertices.
        const std::vector<std::uint32_t> theirs{3, 4, 5};
        EXPECT_EQ(split.near, c.near ? theirs : std::vector<std::uint32_t>{});
        std::vector<std::uint32_t> far{0, 1, 2};
        if (!c.near)
            far.insert(far.end(), theirs.begin(), theirs.end());
        EXPECT_EQ(split.far, far);
        // A mesh wearing no mouth is all far.
        mesh.info.material[3] = 0.0f;
        EXPECT_TRUE(split_at_mouth(mesh).near.empty());
        EXPECT_EQ(split_at_mouth(mesh).far, mesh.indices);
    }
}

TEST(Masks, FormsAndTheirFailures) {
    test_support::TempFolder folder;
    struct Case {
        const char* name;
        int type, depth, channels;
        const char* error;  // none: read
    };
    for (const Case c :
         {Case{"grey", PNG_COLOR_TYPE_GRAY, 8, 1, nullptr},
          Case{"rgba", PNG_COLOR_TYPE_RGBA, 8, 4, nullptr},
          Case{"indexed", PNG_COLOR_TYPE_PALETTE, 8, 1, "unexpected colour type Indexed"},
          Case{"sixteen", PNG_COLOR_TYPE_RGB, 16, 3, "unexpected format Sixteen"}}) {
        SCOPED_TRACE(c.name);
        const auto path = folder.path() / (std::string(c.name) + ".png");
        test::write_png(path, c.type, c.depth, c.channels);
        auto read = read_mask(path);
        if (c.error) {
            ASSERT_FALSE(read.has_value());
            EXPECT_EQ(read.error(), path.string() + ": " + c.error);
        } else {
            ASSERT_TRUE(read.has_value()) << read.error();
            // Four bytes a texel whatever the file holds, so a grey image is widened as it is
            // read.
            EXPECT_EQ(read->rgba.size(), 16u);
            // An image without alpha gets 0 in the fourth byte, not 255.
            EXPECT_EQ(read->rgba[3], c.channels == 4 ? 200 : 0);
        }
    }
    EXPECT_FALSE(read_mask(folder.path() / "missing.png").has_value());
    // Two channels are a grey and a fourth value: 7 is repeated over the first three bytes and 9
    // goes last.
    EXPECT_EQ(mask_rgba({7, 9}, 2), (std::vector<std::uint8_t>{7, 7, 7, 9}));
    EXPECT_EQ(mask_rgba({1, 2, 3}, 3), (std::vector<std::uint8_t>{1, 2, 3, 0}));
}

}  // namespace
}  // namespace quenlo::render
