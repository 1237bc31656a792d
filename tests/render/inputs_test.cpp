// What a frame prepares before it draws: bursts of popped foam, the elapsed
// time, skin padding, the sprite cap and the geode's glow.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>

#include "glb_fixture.hpp"
#include "render/offscreen.hpp"
#include "render/renderer.hpp"
#include "render/shaders.hpp"
#include "scene_fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::render {
namespace {

using creature::frame::ParticleSpawn;

DrawSettings at(float time, Quality quality = Quality::Balanced) {
    DrawSettings s;
    s.palette = default_palette();
    s.time = time;
    s.quality = quality;
    return s;
}

// The disc creature as jelly.glb in a folder with a suds pile of five.
struct Folder {
    test_support::TempFolder folder;
    std::filesystem::path model;
    // The foam file lies beside the model because the renderer looks for props in the model's
    // folder; both must be written before a renderer is made.
    Folder() {
        model = folder.path() / "jelly.glb";
        test::write(model, test::disc_creature_glb());
        std::vector<test::GlbNode> nodes;
        for (int i = 0; i < 5; ++i)
            nodes.push_back({fmt::format("b{}", i),
                             std::nullopt,
                             {0, 0.01f * float(i), 0},
                             {0.01f, 0.01f, 0.01f},
                             test::triangle(),
                             "M_foam"});
        // The film is a sixth mesh but has its own material, and it is not counted among the five
        // bubbles.
        nodes.push_back({"f", std::nullopt, {}, {1, 1, 1}, test::triangle(), "M_foam_film"});
        test::write(folder.path() / "prop_foam.glb", test::glb(nodes, false));
    }
};

// Returns null after recording the failure, so callers must assert the result before using it.
std::unique_ptr<Renderer> make(const std::shared_ptr<Device>& device,
                               const creature::asset::CreatureAsset& a) {
    auto r = Renderer::make(device, a);
    EXPECT_TRUE(r.has_value()) << r.error();
    return r ? std::move(*r) : nullptr;
}

creature::frame::CreatureFrame with_suds(std::uint8_t bubbles) {
    auto f = test::still_frame();
    creature::frame::ToyPose pose;
    pose.toy = creature::frame::FoamToy{bubbles};
    f.toys.push_back(pose);
    return f;
}

// Bursts come from comparing the bubble count with that of the previous prepare, so the order of
// the calls below is part of the test.
TEST(FrameInputs, PoppedFoamBurstsIntoRingsAndTheLastIntoSparkles) {
    QUENLO_DEVICE_OR_SKIP(device);
    Folder f;
    auto asset = creature::asset::CreatureAsset::load(f.model);
    ASSERT_TRUE(asset.has_value()) << asset.error();
    auto r = make(device, *asset);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->toy_meshes().bubbles.size(), 5u);
    // The inputs hold the bursts of the latest prepare only; each call replaces those of the one
    // before.
    auto seeds = [&] {
        std::vector<std::pair<std::uint8_t, std::uint32_t>> out;
        for (const auto& b : r->inputs().bursts)
            out.emplace_back(b.kind, b.seed);
        return out;
    };
    using Bursts = std::vector<std::pair<std::uint8_t, std::uint32_t>>;
    ASSERT_TRUE(r->prepare(with_suds(5), at(0), std::nullopt, 180, 252, false));
    EXPECT_TRUE(seeds().empty()) << "appearing: nothing to compare with";
    ASSERT_TRUE(r->prepare(with_suds(3), at(0.1f), std::nullopt, 180, 252, false));
    // Each popped bubble gives one ring of kind 4. The seeds match seven times the count before,
    // plus an index: from 5 bubbles 35 and 36, from 3 bubbles 21 and 22, from 1 bubble 7. The last
    // bubble's pop adds three sparkles of kind 2.
    EXPECT_EQ(seeds(), (Bursts{{4, 35}, {4, 36}}));
    ASSERT_TRUE(r->prepare(with_suds(1), at(0.2f), std::nullopt, 180, 252, false));
    EXPECT_EQ(seeds(), (Bursts{{4, 21}, {4, 22}}));
    ASSERT_TRUE(r->prepare(with_suds(0), at(0.3f), std::nullopt, 180, 252, false));
    EXPECT_EQ(seeds(), (Bursts{{4, 7}, {2, 31}, {2, 32}, {2, 33}}));
    // Leaving and coming back with fewer makes nothing.
    ASSERT_TRUE(r->prepare(test::still_frame(), at(0.4f), std::nullopt, 180, 252, false));
    // The frame without the toy ended the comparison, so these 2 bubbles are a new appearance and
    // not a drop from an earlier pile. Growing to 4 afterwards pops nothing either.
    ASSERT_TRUE(r->prepare(with_suds(2), at(0.5f), std::nullopt, 180, 252, false));
    ASSERT_TRUE(r->prepare(with_suds(4), at(0.6f), std::nullopt, 180, 252, false));
    EXPECT_TRUE(seeds().empty());
}

TEST(FrameInputs, TimeGoingBackOrJumpingMovesBySteps) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto r = make(device, test::disc_creature());
    ASSERT_TRUE(r);
    ParticleSpawn s;
    s.kind = 4;
    // Long enough that the particle cannot die during the steps, whose ages are read from it.
    s.life = 100.0f;
    s.size = 0.05f;
    auto frame = test::still_frame();
    frame.particles = {s};
    struct Step {
        float time;
        float age;
    };
    // The first frame adds no age. Going back 0.2 s counts as one step of 1/30 s, the ordinary 0.1
    // s counts in full, and the jump of 0.9 s counts as 1/30 s again: 0, 0.033, 0.133, 0.167.
    const Step steps[] = {{10.2f, 0.0f},
                          {10.0f, 1.0f / 30.0f},
                          {10.1f, 0.1f + 1.0f / 30.0f},
                          {11.0f, 0.1f + 2.0f / 30.0f}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.time);
        ASSERT_TRUE(r->prepare(frame, at(step.time), std::nullopt, 180, 252, false));
        // The spawn is handed over once; left in the frame, it would add another particle at every
        // prepare.
        frame.particles.clear();
        ASSERT_FALSE(r->live_particles().live.empty());
        EXPECT_NEAR(r->live_particles().live[0].age, step.age, 1e-4f);
    }
}

TEST(FrameInputs, SkinIsPaddedToTheJointsAndBatteryKeepsEightSprites) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto asset = test::disc_creature();
    std::vector<creature::asset::Joint> joints(40);
    for (std::size_t i = 0; i < joints.size(); ++i)
        joints[i].name = fmt::format("j{}", i);
    asset.skeleton = *creature::asset::Skeleton::make(glm::mat4(1.0f), 40, joints);
    auto r = make(device, asset);
    ASSERT_TRUE(r);
    auto frame = test::still_frame();
    // Two matrices fewer than the 40 joints. They differ from the identity, so the supplied ones
    // can be told from the padding at 38 and 39.
    frame.skin.assign(38, glm::mat4(2.0f));
    for (int i = 0; i < 20; ++i) {
        ParticleSpawn s;
        s.kind = 0;
        s.life = 5.0f;
        s.size = 0.05f;
        // Depth runs from 0 to 0.19, and the smallest z is the farthest away. That sprite must
        // survive the cut from 20 to 8 and stand at the front of its list.
        s.position.z = 0.01f * float(i);
        frame.particles.push_back(s);
    }
    ASSERT_TRUE(r->prepare(frame, at(1, Quality::Battery), std::nullopt, 180, 252, false));
    ASSERT_EQ(r->inputs().skin.size(), 40u);
    EXPECT_EQ(r->inputs().skin[37], glm::mat4(2.0f));
    EXPECT_EQ(r->inputs().skin[39], glm::mat4(1.0f));
    EXPECT_EQ(r->inputs().first.size() + r->inputs().second.size(), 8u);
    EXPECT_EQ(r->inputs().second.front().position_size.z, 0.0f) << "the farthest are kept";
}

TEST(FrameInputs, TheMineralsGeodeGlowsWhenItsCrystalsShine) {
    QUENLO_DEVICE_OR_SKIP(device);
    test_support::TempFolder folder;
    {
        // The meta file is found through the asset's path, by the model's name. The inner block
        // closes the stream, so the text is on disk before the renderer is made. No verazuv.glb is
        // written: the asset itself is already in memory.
        std::ofstream meta(folder.path() / "verazuv.meta.json");
        meta << R"({"palette": {"material_slots": {"M_body": "stone"}}})";
    }
    auto asset = test::disc_creature();
    asset.path = folder.path() / "verazuv.glb";
    auto r = make(device, asset);
    ASSERT_TRUE(r);
    auto frame = test::still_frame();
    ASSERT_TRUE(r->prepare(frame, at(1), std::nullopt, 180, 252, false));
    EXPECT_TRUE(r->inputs().first.empty()) << "dark crystals: no glow";
    frame.face.fx.freckles = 1.0f;
    ASSERT_TRUE(r->prepare(frame, at(1.5f), std::nullopt, 180, 252, false));
    ASSERT_FALSE(r->inputs().first.empty());
    // Kind 9 is the glow's sprite, which comes from the renderer, as the frame spawns no
    // particles.
    EXPECT_EQ(r->inputs().first[0].kind_age.x, 9.0f);
    EXPECT_TRUE(r->easing(frame)) << "the light is still rising: the pacer keeps drawing";
    // Same lit frame and same time; only the window for a lone prop is new, so it alone removes
    // the glow.
    ASSERT_TRUE(r->prepare(frame, at(1.5f), glm::vec2(100, 100), 100, 100, false));
    EXPECT_TRUE(r->inputs().first.empty()) << "a prop shown alone has no geode";
}

TEST(FrameInputs, AShaderThatDoesNotCompileIsAFailureText) {
    QUENLO_DEVICE_OR_SKIP(device);
    // Compiling and releasing shaders are GL calls, so the context has to stay current until
    // release() below has run.
    CurrentScope scope(*device);
    // The guard keeps the bad function out of the vertex stage, so the failure is reported under
    // the fragment function's name.
    shaders::Library broken(
        shaders::source() +
        "\n#ifdef FRAGMENT_STAGE\nvoid broken_fragment() { frag_out = nonsense; }\n#endif\n");
    auto p = broken.program("creature_vertex", "broken_fragment");
    ASSERT_FALSE(p.has_value());
    EXPECT_TRUE(p.error().starts_with("shaders: broken_fragment: ")) << p.error();
    broken.release();
}

// Window pixel of window point (x, y), y up, in a 180 x 252 frame.
const std::uint8_t* pt(const Pixels& p, float x, float y) {
    // Rows are stored from the top, so y is flipped: 1 becomes row 250 of 0 to 251. Fractions are
    // cut off, not rounded.
    return p.at(std::uint32_t(x), std::uint32_t(251.0f - y));
}

TEST(FrameInputs, TheFilmShowsOnlyWhileItCovers) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto asset = test::disc_creature();
    asset.primitives.push_back(test::disc({0, 0.3f, 0.05f}, 0.1f, "M_film"));
    auto r = make(device, asset);
    auto target = Offscreen::on(device, 180, 252);
    ASSERT_TRUE(r && target);
    auto frame = test::still_frame();
    frame.film_coverage = 0.0f;
    // Both frames use the same time and renderer, so film coverage is the only thing that differs
    // between the pictures.
    auto bare = (*target)->render(*r, frame, at(2));
    frame.film_coverage = 1.0f;
    auto filmed = (*target)->render(*r, frame, at(2));
    ASSERT_TRUE(bare && filmed);
    // At 150 pixels a unit around x = 90, the film's centre (0, 0.3) falls on (90, 45). Its size
    // of 0.1 is 15 pixels, so the point (60, 75), some 42 pixels away, lies outside and must match
    // in all four channels.
    const auto* a = pt(*bare, 90, 45);
    const auto* b = pt(*filmed, 90, 45);
    EXPECT_NE(std::vector<std::uint8_t>(a, a + 3), std::vector<std::uint8_t>(b, b + 3));
    const auto* outside_a = pt(*bare, 60, 75);
    const auto* outside_b = pt(*filmed, 60, 75);
    EXPECT_EQ(std::vector<std::uint8_t>(outside_a, outside_a + 4),
              std::vector<std::uint8_t>(outside_b, outside_b + 4));
}

TEST(FrameInputs, APropShownAloneLeavesTheCreatureOut) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto r = make(device, test::disc_creature());
    auto target = Offscreen::on(device, 180, 252);
    ASSERT_TRUE(r && target);
    // The last argument asks for a prop alone, and the frame holds no toys, so the picture stays
    // transparent where the body and its shadow would be.
    auto px = (*target)->render(*r, test::still_frame(), at(2), glm::vec2(180, 252));
    ASSERT_TRUE(px.has_value()) << px.error();
    EXPECT_EQ(pt(*px, 90, 60)[3], 0);
    EXPECT_EQ(pt(*px, 90, 1)[3], 0) << "no contact shadow either";
    EXPECT_FALSE(r->ran_thickness());
}

TEST(FrameInputs, APropIsDrawnWhereItsPoseSaysWithItsShadow) {
    QUENLO_DEVICE_OR_SKIP(device);
    Folder f;
    const auto ball = test::disc({0, 0, 0}, 0.03f, "M_marble_swirl");
    // Written before the creature is loaded and the renderer made, so that the ball is found as a
    // prop in the model's folder.
    test::write(
        f.folder.path() / "prop_marble.glb",
        test::glb({{"prop_marble", std::nullopt, {}, {1, 1, 1}, ball, "M_marble_swirl"}}, false));
    auto asset = creature::asset::CreatureAsset::load(f.model);
    ASSERT_TRUE(asset.has_value()) << asset.error();
    auto r = make(device, *asset);
    auto target = Offscreen::on(device, 180, 252);
    ASSERT_TRUE(r && target);
    ASSERT_EQ(r->toy_meshes().balls.size(), 1u);
    auto frame = test::still_frame();
    creature::frame::ToyPose pose;
    pose.toy = creature::frame::BallToy{1};
    pose.position = {0.45f, 0.1f, 0.2f};
    pose.shadow = 1.0f;
    frame.toys.push_back(pose);
    auto px = (*target)->render(*r, frame, at(2));
    ASSERT_TRUE(px.has_value()) << px.error();
    // Window point (90 + 0.45 x 150, 0.1 x 150), a little above it for the 6-degree pitch.
    bool found = false;
    // Scans a column of 15 pixels around the expected height, so the test does not hang on the
    // exact row. Alpha must be full, which separates the solid ball from a faint shadow.
    for (float y = 10; y < 25 && !found; y += 1)
        found = pt(*px, 157, y)[3] == 255;
    EXPECT_TRUE(found) << "the ball is drawn opaque where it lies";
    EXPECT_EQ(r->inputs().shadows.size(), 1u);
    // Near the bottom edge, well below the ball. A shadow is blended, so some alpha is enough
    // here.
    EXPECT_GT(pt(*px, 157, 1)[3], 0) << "its shadow on the ground";
}

}  // namespace
}  // namespace quenlo::render
