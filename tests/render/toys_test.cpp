// The props' files, their draw parts and shadows.

#include "render/toys.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "glb_fixture.hpp"
#include "scene_fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::render::toys {
namespace {

using creature::frame::ToyPose;

// A suds pile of five bubbles at heights 0..4 cm.
std::vector<test::GlbNode> suds() {
    std::vector<test::GlbNode> nodes;
    for (int i = 0; i < 5; ++i) {
        // bubble_0 is the highest at 4 cm and bubble_4 lies at 0, so the file lists the pile from
        // the top down. The loader has to sort by height to pass, as file order would give the
        // reverse.
        nodes.push_back({fmt::format("bubble_{}", i),
                         std::nullopt,
                         {0, 0.01f * float(4 - i), 0},
                         {0.01f, 0.01f, 0.01f},
                         test::triangle(),
                         "M_foam"});
    }
    // The film's name also begins with bubble_, yet it must not be counted as a bubble: the test
    // below expects five, not six.
    nodes.push_back({"bubble_film", std::nullopt, {}, {1, 1, 1}, test::triangle(), "M_foam_film"});
    return nodes;
}

// Takes the place of the upload to the GPU, so the loading tests run without an EGL device. Each
// mesh gets the same two fixed numbers, and only the index count comes from the geometry that was
// read.
ToyMeshes::Upload fake_upload() {
    return [](const Read& r, const glm::mat4&) -> std::expected<GpuMesh, std::string> {
        return GpuMesh{1, 2, r.indices.size()};
    };
}

const creature::kind::Plaything suds_toy{"creature.toy.suds", 2, creature::kind::Way::Suds};
const creature::kind::Plaything dish_toy{"creature.toy.bubbleberry", 0, creature::kind::Way::Dish};

TEST(Toys, TheSudsPileLosesItsHighestBubblesFirst) {
    test_support::TempFolder folder;
    test::write(folder.path() / "prop_foam.glb", test::glb(suds(), false));
    const auto meshes = ToyMeshes::load(folder.path(), std::span(&suds_toy, 1), fake_upload());
    ASSERT_EQ(meshes.bubbles.size(), 5u);
    // Asking for 255 gives the five bubbles there are, lowest first.
    const auto left = meshes.foam_left(255);
    ASSERT_EQ(left.size(), 5u);
    EXPECT_LT(left[0].first.y, left[4].first.y);
    // Bubbles pop only when the count falls. An unchanged count (5 to 5) or a growing pile (3 to
    // 5) pops none.
    EXPECT_TRUE(meshes.foam_popped(5, 5).empty());
    EXPECT_TRUE(meshes.foam_popped(3, 5).empty());
    // Going from 5 to 3 pops the entries 3 and 4 of the list sorted by height, the two highest,
    // and leaves 0 to 2 standing.
    const auto popped = meshes.foam_popped(5, 3);
    ASSERT_EQ(popped.size(), 2u);
    EXPECT_EQ(popped[0].first, left[3].first);
    EXPECT_EQ(popped[1].first, left[4].first);
}

TEST(Toys, PartsOfADishAndItsPieces) {
    test_support::TempFolder folder;
    std::vector<test::GlbNode> nodes{
        {"prop_dish_saucer", std::nullopt, {}, {1, 1, 1}, test::triangle(), "M_saucer"}};
    // Both the prop_bite_ and the prop_berry_ names are pieces, while the saucer is not, so three
    // pieces come from four nodes.
    const char* names[] = {"prop_bite_0", "prop_berry_lime", "prop_bite_2"};
    for (int i = 0; i < 3; ++i)
        nodes.push_back({names[i],
                         std::nullopt,
                         {0.01f * float(i), 0.01f, 0},
                         {1, 1, 1},
                         test::triangle(),
                         i == 0 ? "M_can" : "M_berry_red"});
    test::write(folder.path() / "prop_dish.glb", test::glb(nodes, false));
    const auto meshes = ToyMeshes::load(folder.path(), std::span(&dish_toy, 1), fake_upload());
    ASSERT_EQ(meshes.pieces.size(), 3u);
    ToyPose pose;
    // One flag for each piece, in the order of the pieces: the middle one is gone, the two others
    // are still on the dish.
    pose.toy = creature::frame::DishToy{{true, false, true}};
    std::vector<Part> parts;
    const glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(150.0f));
    meshes.parts(std::span(&pose, 1), m, glm::mat4(1.0f), parts);
    ASSERT_EQ(parts.size(), 3u) << "the saucer and pieces 0 and 2";
    std::vector<float> materials;
    for (const auto& p : parts)
        materials.push_back(p.draw.kind.x);
    EXPECT_EQ(std::count(materials.begin(), materials.end(), 18.0f), 1);
    for (const auto& p : parts) {
        if (p.draw.kind.x == 18.0f) {
            // The length of the matrix's first column is the scale along x: 150 points per metre
            // times 1.3 times 1.25 is 243.75.
            EXPECT_NEAR(glm::length(glm::vec3(p.draw.model[0])), 150.0f * 1.3f * 1.25f, 1e-3f)
                << "a can is drawn a quarter larger on the dish";
        }
        // Piece 1 is missing, so numbering by place among the drawn pieces would give this one 1.
        // Its index has to stay 2, or a piece would change colour when another is eaten.
        if (p.draw.kind.x == 2.0f) {
            EXPECT_EQ(p.draw.color, bite_color(2, 2.0f)) << "coloured by its own index";
        }
    }
    // A piece alone with index 7 is piece 2.
    pose.toy = creature::frame::BiteToy{7};
    // The list still holds the three parts of the dish. The call must replace them, not add to
    // them, for the count below to be 1.
    meshes.parts(std::span(&pose, 1), m, glm::mat4(1.0f), parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].draw.color, bite_color(2, 2.0f));
}

TEST(Toys, ShadowsAndPosesThatAreNotFinite) {
    const ToyMeshes none;
    ToyPose pose;
    pose.toy = creature::frame::FoamToy{0};
    pose.shadow = 0.5f;
    pose.scale = {INFINITY, 1, 1};
    std::vector<Part> parts;
    std::vector<ToyShadow> shadows;
    const glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(100.0f));
    // Nothing was loaded into these meshes, so there is no part to draw, whatever the pose says.
    none.parts(std::span(&pose, 1), m, glm::mat4(1.0f), parts);
    EXPECT_TRUE(parts.empty());
    none.shadows(std::span(&pose, 1), m, 3.0f, shadows);
    ASSERT_EQ(shadows.size(), 1u) << "a prop without meshes still casts its shadow";
    pose.scale = {1, 1, 1};
    none.shadows(std::span(&pose, 1), m, 3.0f, shadows);
    // The floor height 3 is passed on as given, while the sizes 0.11 and 0.03 are in metres and
    // become 11 and 3 at 100 points per metre.
    EXPECT_EQ(shadows[0].ellipse, glm::vec4(0, 3, 0.11f * 100, 0.03f * 100));
    // A shadow this faint is left out altogether. The empty list also shows that the entry from
    // the call before was cleared.
    pose.shadow = 0.0005f;
    none.shadows(std::span(&pose, 1), m, 3.0f, shadows);
    EXPECT_TRUE(shadows.empty());
}

TEST(Toys, APropWhoseBufferHoldsNoBytesIsAnError) {
    const auto bytes = test::glb(suds(), false);
    std::string text(bytes.begin(), bytes.end());
    // The buffer's declared length, set to 0 and padded with blanks so that
    // the container keeps its lengths.
    const auto buffers = text.find("\"buffers\"");
    ASSERT_NE(buffers, std::string::npos);
    // The search starts at the buffers key because buffer views have a byteLength of their own,
    // and changing one of those would test something else.
    const auto key = text.find("\"byteLength\":", buffers);
    ASSERT_NE(key, std::string::npos);
    const auto digits = key + std::string("\"byteLength\":").size();
    const auto end = text.find_first_not_of("0123456789", digits);
    // A length of 180, for example, becomes a 0 and two blanks. JSON allows blanks after a number,
    // so the text stays valid.
    text.replace(digits, end - digits, "0" + std::string(end - digits - 1, ' '));
    const std::vector<std::uint8_t> changed(text.begin(), text.end());
    std::expected<std::vector<Read>, std::string> read;
    // The fault has to come back as an error value. An exception escaping from the parser would
    // get past callers that only look at the result.
    EXPECT_NO_THROW(read = read_glb_bytes(changed));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), "buffer 0 says it holds 0 bytes");
}

TEST(Toys, BrokenFilesAreWarnedAndLeaveThatToyOut) {
    test_support::TempFolder folder;
    test::write(folder.path() / "prop_foam.glb", {1, 2, 3});
    // load returns meshes and not an error, so one unreadable file costs that toy alone. The
    // reason is checked through read_glb, which puts the file's path before it.
    const auto meshes = ToyMeshes::load(folder.path(), std::span(&suds_toy, 1), fake_upload());
    EXPECT_FALSE(meshes.foam.has_value());
    const auto read = read_glb(folder.path() / "prop_foam.glb");
    ASSERT_FALSE(read.has_value());
    EXPECT_TRUE(read.error().starts_with((folder.path() / "prop_foam.glb").string() + ": "));
    // A failing upload drops every prop.
    test::write(folder.path() / "prop_foam.glb", test::glb(suds(), false));
    // The file is whole this time, so the empty result can only come from the upload.
    const auto failed =
        ToyMeshes::load(folder.path(), std::span(&suds_toy, 1),
                        [](const Read&, const glm::mat4&) -> std::expected<GpuMesh, std::string> {
                            return std::unexpected("could not make a 88 byte buffer");
                        });
    EXPECT_TRUE(failed.bubbles.empty());
    EXPECT_FALSE(failed.foam.has_value());
}

TEST(Toys, MaterialNumbers) {
    struct Case {
        const char* name;
        bool blended;
        float number;
    };
    // M_berry_ gives 2 but M_berry gives 0, so the closing underscore is part of the prefix;
    // M_berry_red on the dish above is matched by it. Names that match nothing, the empty one
    // included, get 0 and are not blended.
    for (const Case c :
         {Case{"M_marble", true, 4}, Case{"M_berry_", false, 2}, Case{"M_berry", false, 0},
          Case{"M_can", false, 18}, Case{"M_puff", true, 20}, Case{"", false, 0}}) {
        SCOPED_TRACE(c.name);
        const auto m = material::of(c.name);
        EXPECT_EQ(m.blended, c.blended);
        EXPECT_EQ(m.number, c.number);
    }
}

}  // namespace
}  // namespace quenlo::render::toys
