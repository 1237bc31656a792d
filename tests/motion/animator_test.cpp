// Animator construction: roles, weights, sockets, hang point, tail, ears,
// glasses and the metadata beside the model.

#include "motion/animator.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <numbers>

#include "model_fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::motion {
namespace {

using test::JointDesc;

// Gives an asset with a skeleton and nothing else; tests add the sockets or clips they need. A
// joint's second field is its parent's index in the same list, and nullopt makes it a root.
creature::asset::CreatureAsset model(std::initializer_list<JointDesc> joints) {
    creature::asset::CreatureAsset asset;
    asset.skeleton = test::skeleton(joints);
    return asset;
}

creature::asset::Socket socket(std::string name, JointIndex bone, glm::vec3 at) {
    creature::asset::Socket s;
    s.name = std::move(name);
    s.bone = bone;
    s.offset.translation = at;
    return s;
}

// Parts looked up by joint or socket must come out absent on an empty skeleton, without failing
// the construction. Those that need no joint, such as the clip library, the springs and the
// director's memory, still get their starting values.
TEST(AnimatorConstruction, AModelWithNoJoints) {
    creature::asset::CreatureAsset asset = test::carrying({0, 15, 89});
    Animator a = Animator::with_meta(asset, meta::Meta::defaults());
    EXPECT_FALSE(a.model().roles.root || a.model().roles.body || a.model().roles.head ||
                 a.model().roles.hand_l);
    EXPECT_FALSE(a.model().sockets.mouth || a.model().sockets.cling_top);
    EXPECT_FALSE(a.model().tail.exists);
    EXPECT_TRUE(a.model().ears.present);  // the clip is there, the ear joints are not
    EXPECT_FALSE(a.model().ears.left);
    EXPECT_EQ(a.model().ears.left_rotation, glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(a.model().hang_point);
    EXPECT_TRUE(a.model().rig.rest_world.empty());
    EXPECT_TRUE(a.model().library.has(0));
    EXPECT_FALSE(a.model().library.has(2));
    // Without an antenna joint to measure from, the tip is the origin raised by 0.104, the same
    // fallback that AntennaTip expects for a refused tail.
    EXPECT_EQ(a.model().antenna_tip, glm::vec3(0, 0.104f, 0));
    EXPECT_EQ(a.memory().director.idle_wait, 25);
    // These words fix the random state that a new animator starts with, so a change to how it is
    // seeded shows up here.
    EXPECT_EQ(a.memory().director.random[0], 0x97A5ABE6E125C1B7ULL);
    EXPECT_EQ(a.memory().director.random[4], 0xBF706871E0C0B15FULL);
    EXPECT_EQ(a.memory().springs.pupil.value, 1);
    EXPECT_EQ(a.memory().springs.antenna[2].frequency, 2.25f);
    EXPECT_EQ(a.model().outline.hull, outline::Outline::defaults().hull);
}

TEST(AnimatorConstruction, ReactionMaskWeights) {
    auto asset = model({{"cog", std::nullopt},
                        {"crown", 0},
                        {"eye_L", 1},
                        {"cog", std::nullopt},
                        {"ctrl_mouth", std::nullopt},
                        {"crystal_a", std::nullopt},
                        {"crystal", std::nullopt},
                        {"geode", std::nullopt},
                        {"geodes", std::nullopt},
                        {"eye", std::nullopt},
                        {"hand_L", std::nullopt},
                        {"leg_L", std::nullopt}});
    Animator a = Animator::with_meta(asset, meta::Meta::defaults());
    // Entry i is the weight of joint i. The first cog is the body at 0.25, and its duplicate at
    // index 3 gets 0. crystal_a counts but plain crystal does not, while geode counts and geodes
    // does not. In the second mask only ctrl_mouth, index 4, has weight.
    const std::vector<float> first{0.25f, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0};
    const std::vector<float> second{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(a.model().rig.mask_1, first);
    EXPECT_EQ(a.model().rig.mask_2, second);
    EXPECT_EQ(a.model().roles.body, JointIndex{0});

    auto headless = model({{"eye_L", std::nullopt}, {"eye_R", std::nullopt}});
    EXPECT_EQ(Animator::with_meta(headless, meta::Meta::defaults()).model().rig.mask_1,
              (std::vector<float>{1, 1}));
}

TEST(AnimatorConstruction, SimulatedBonesAndSockets) {
    auto asset = model({{"root", std::nullopt}, {"antenna_02", 0}, {"cheek_L", 0}});
    // Two sockets share the name socket_mouth on different bones, so bone 0 below shows that the
    // first one wins. socket_grab asks for bone 9 of a skeleton with three joints.
    asset.sockets = {socket("socket_mouth", 0, {0, 1, 0}), socket("socket_mouth", 1, {0, 2, 0}),
                     socket("socket_grab", 9, {0, 0, 0}), socket("socket_bubble", 2, {0, 0, 1})};
    Animator a = Animator::with_meta(asset, meta::Meta::defaults());
    EXPECT_EQ(a.model().rig.simulated, (std::vector<bool>{false, true, true}));
    ASSERT_TRUE(a.model().sockets.mouth);
    EXPECT_EQ(a.model().sockets.mouth->bone, 0u);
    EXPECT_FALSE(a.model().sockets.grab);  // its bone is out of range
    EXPECT_TRUE(a.model().sockets.bubble);
    EXPECT_EQ(a.model().all_sockets.size(), 3u);
}

TEST(AnimatorConstruction, AntennaTip) {
    struct Case {
        const char* what;
        const char* meta;
        glm::vec3 tip;
    };
    // The tail is stored with its third number as height, and the tip is the tail less the joint's
    // place at (1, 2, 0). So [0, 0, 0.5] becomes (0, 0.5, 0) and gives (-1, -1.5, 0). A tip of
    // zero length or too far from the joint is refused for the raised origin: [3.01, 0, 2] lies
    // 2.01 away and fails, [2.99, 0, 2] lies 1.99 away and passes. With 3.4e38 a squared length
    // would overflow a float.
    const Case cases[] = {
        {"raised origin", "{}", {0, 0.104f, 0}},
        {"bone tail",
         R"({"bones": [{"name": "antenna_loop", "tail": [0, 0, 0.5]}]})",
         {-1, -1.5f, 0}},
        {"tail on the origin",
         R"({"bones": [{"name": "antenna_loop", "tail": [1, 0, 2]}]})",
         {0, 0.104f, 0}},
        {"tail far out",
         R"({"bones": [{"name": "antenna_loop", "tail": [3.4e38, 0, 2]}]})",
         {0, 0.104f, 0}},
        {"tail just past reach",
         R"({"bones": [{"name": "antenna_loop", "tail": [3.01, 0, 2]}]})",
         {0, 0.104f, 0}},
        {"tail at reach",
         R"({"bones": [{"name": "antenna_loop", "tail": [2.99, 0, 2]}]})",
         {1.99f, 0, 0}},
    };
    auto asset = model({{"antenna_loop", std::nullopt, {1, 2, 0}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Animator a = Animator::with_meta(asset, *meta::Meta::parse(c.meta));
        EXPECT_NEAR(a.model().antenna_tip.x, c.tip.x, 1e-6f);
        EXPECT_NEAR(a.model().antenna_tip.y, c.tip.y, 1e-6f);
        EXPECT_NEAR(a.model().antenna_tip.z, c.tip.z, 1e-6f);
    }
}

TEST(AnimatorConstruction, HangPoint) {
    struct Case {
        const char* what;
        bool antenna;
        bool hang_clip;
        bool cling;
        bool hands;
        std::optional<glm::vec3> point;
    };
    // An antenna or a missing hang clip means the cling socket in the rest pose, at height 1.
    // Otherwise the clip's pose decides: it lifts the right hand from 2 to 3 and the left from 1.5
    // to 2.5, and the point lies 0.03 below the higher one, at 2.97. Without hands the lifted
    // cling socket is used as it is, 1 + 1 = 2.
    const Case cases[] = {
        {"cling socket at rest with an antenna", true, true, true, true, glm::vec3(0, 1, 0)},
        {"no clip: the cling socket at rest", false, false, true, true, glm::vec3(0, 1, 0)},
        {"hang pose: the highest hand", false, true, true, true, glm::vec3(0.2f, 2.97f, 0)},
        {"hang pose without hands", false, true, true, false, glm::vec3(0, 2, 0)},
        {"nothing to hang from", false, true, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto asset = model({{"root", std::nullopt}, {c.antenna ? "antenna_01" : "other", 0}});
        if (c.cling)
            asset.sockets.push_back(socket("socket_cling_top", 0, {0, 1, 0}));
        if (c.hands) {
            asset.sockets.push_back(socket("socket_hand_L", 0, {-0.2f, 1.5f, 0}));
            asset.sockets.push_back(socket("socket_hand_R", 0, {0.2f, 2, 0}));
        }
        // Both keys of the clip hold the same place, so the pose does not depend on the time at
        // which it is sampled.
        if (c.hang_clip) {
            // The hang pose lifts the root by a metre.
            asset.clips.push_back(
                test::clip("hang_top_loop", 1,
                           {test::translation_channel(0, {0, 1}, {{0, 1, 0}, {0, 1, 0}})}));
        }
        Animator a = Animator::with_meta(asset, meta::Meta::defaults());
        ASSERT_EQ(a.model().hang_point.has_value(), c.point.has_value());
        if (c.point) {
            EXPECT_NEAR(a.model().hang_point->x, c.point->x, 1e-6f);
            EXPECT_NEAR(a.model().hang_point->y, c.point->y, 1e-6f);
        }
    }
}

TEST(AnimatorConstruction, TailFromTheTailKeyElseTheStem) {
    auto asset = model({{"stem_01", std::nullopt},
                        {"stem_02", 0},
                        {"tail_01", std::nullopt},
                        {"ctrl_tail", std::nullopt}});
    struct Case {
        const char* meta;
        bool exists;
        std::vector<JointIndex> joints;
        bool from_stem;
    };
    // A tail key settles the matter even when none of its bones exist: the second row has a usable
    // stem and still gets no tail. Unknown names are skipped, so the first row keeps joint 2
    // alone. A stem puts its leaf last, giving 0 and 1. With {} the tail_01 joint is there but
    // goes unused.
    const Case cases[] = {
        {R"({"tail": {"bones": ["tail_01", "nope"]}})", true, {2}, false},
        {R"({"tail": {"bones": ["x", "y"]}, "stem": {"bones": ["stem_01"]}})", false, {}, false},
        {R"({"stem": {"bones": ["stem_01"], "leaf": "stem_02"}})", true, {0, 1}, true},
        {"{}", false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meta);
        Animator a = Animator::with_meta(asset, *meta::Meta::parse(c.meta));
        EXPECT_EQ(a.model().tail.exists, c.exists);
        EXPECT_EQ(a.model().tail.joints, c.joints);
        if (c.exists) {
            EXPECT_EQ(a.model().tail.from_stem, c.from_stem);
            // The source of the tail chooses the pair of shape values, while the control joint is
            // ctrl_tail, index 3, for both.
            EXPECT_EQ(a.model().tail.shape,
                      c.from_stem ? (std::array{0.85f, 0.8f}) : (std::array{1.9f, 0.72f}));
            EXPECT_EQ(a.model().tail.control, JointIndex{3});
        }
    }
}

TEST(AnimatorConstruction, GlassesLoweredPose) {
    auto asset = model({{"head",
                         std::nullopt,
                         {0, 0, 0},
                         glm::angleAxis(std::numbers::pi_v<float> / 2, glm::vec3(0, 1, 0))},
                        {"shades", 0, {0, 0.5f, 0}},
                        {"brow_a", 0}});
    meta::Meta meta = *meta::Meta::parse(R"({"glasses": {"bone": "shades", "pivot": [0, 0, 0],
        "lowered": {"rot_deg_world_x": 0, "slide_centre": [0, 0, 0], "forward_m": 0.1}},
        "brows": {"bones": ["brow_a", "brow_missing"]}})");
    Animator a = Animator::with_meta(asset, meta);
    ASSERT_TRUE(a.model().glasses.known);
    EXPECT_EQ(a.model().glasses.joint, 1u);
    EXPECT_EQ(a.model().roles.brow_1, JointIndex{2});
    EXPECT_FALSE(a.model().roles.brow_2);
    // Forward (z) in model space is x in the head's frame turned a quarter about y.
    glm::vec3 moved = a.model().glasses.lowered.translation - glm::vec3(0, 0.5f, 0);
    // The lowered pose is relative to the head. Turning (-0.1, 0, 0) by 90 degrees about y gives
    // (0, 0, 0.1), the forward move in model space, hence the minus sign.
    EXPECT_NEAR(moved.x, -0.1f, 1e-6f);
    EXPECT_NEAR(moved.z, 0, 1e-6f);

    // An unknown glasses bone turns off the glasses only; the brows in the same metadata are still
    // resolved.
    meta::Meta missing = *meta::Meta::parse(R"({"glasses": {"bone": "nope", "pivot": [0, 0, 0],
        "lowered": {"slide_centre": [0, 0, 0]}}, "brows": {"bones": ["brow_a"]}})");
    Animator without = Animator::with_meta(asset, missing);
    EXPECT_FALSE(without.model().glasses.known);
    EXPECT_EQ(without.model().roles.brow_1, JointIndex{2});
}

TEST(AnimatorConstruction, ArmChainsThatDoNotLinkAreDropped) {
    auto asset = model({{"chest", std::nullopt},
                        {"arm_L_01", 0, {0.1f, 0, 0}},
                        {"arm_L_02", 1, {0.2f, 0, 0}},
                        {"hand_L", 2, {0.2f, 0, 0}},
                        {"hand_R", 0, {0.2f, 0, 0}},
                        {"flat", 1, {0, 0, 0}},
                        {"flat_hand", 5, {0.1f, 0, 0}}});
    // Each name must exist, each joint must be the parent of the next, and the segments need a
    // length. hand_R hangs from chest and not from arm_L_02, flat sits at the same place as
    // arm_L_01, and a, b and c are not in the model, so only the first chain stays.
    meta::Meta meta = *meta::Meta::parse(R"({"arms": {"chains": [["arm_L_01", "arm_L_02", "hand_L"],
        ["arm_L_01", "arm_L_02", "hand_R"], ["arm_L_01", "flat", "flat_hand"], ["a", "b", "c"]]}})");
    Animator a = Animator::with_meta(asset, meta);
    ASSERT_EQ(a.model().library.arm_chains().size(), 1u);
    EXPECT_EQ(a.model().library.arm_chains()[0].hand, 3u);
}

TEST(AnimatorConstruction, LightLeanResolvesNames) {
    auto asset = model({{"stem_02", std::nullopt},
                        {"bud", 0},
                        {"l1", 0},
                        {"l2", 2},
                        {"ctrl_light", std::nullopt}});
    meta::Meta meta = *meta::Meta::parse(R"({"light_lean": {"across_deg": {"bud": 10, "gone": 5}},
        "leaves": {"poses": {"droop": {"leaf": {"lift": 90}}},
                   "each": {"leaf": {"bones": ["l1", "l2"], "lift_axis_gltf": [1, 0, 0],
                            "swing_axis_gltf": [0, 1, 0], "roll_axis_gltf": [0, 0, 1]}}}})");
    Animator a = Animator::with_meta(asset, meta);
    ASSERT_TRUE(a.model().light);
    ASSERT_EQ(a.model().light->across.size(), 1u);
    EXPECT_EQ(a.model().light->across[0].joint, 1u);
    EXPECT_EQ(a.model().light->stems.size(), 2u);  // stem_02 and bud; stem_03 is missing
    // The metadata gives degrees and the model keeps radians: 10 becomes about 0.1745, and the
    // lift of 90 below becomes pi / 2.
    EXPECT_NEAR(a.model().light->across[0].angle, 10 * std::numbers::pi_v<float> / 180, 1e-6f);
    // One entry for the leaf, not one for each of its two bones. Its lift comes from the droop
    // pose, its bones and axes from the part under each.
    ASSERT_EQ(a.model().light->leaves.size(), 1u);
    EXPECT_NEAR(a.model().light->leaves[0].lift, std::numbers::pi_v<float> / 2, 1e-6f);
    EXPECT_EQ(a.model().light->control, JointIndex{4});
    // A ctrl_light joint in the skeleton does not bring in the lean by itself; the metadata has to
    // ask for it.
    EXPECT_FALSE(Animator::with_meta(asset, meta::Meta::defaults()).model().light);
}

// The metadata path is the model's with .glb replaced by .meta.json. Each call to make reads it
// again, so the steps rewrite one file and build a new animator every time.
TEST(AnimatorMake, ReadsTheMetaFileBesideTheModel) {
    test_support::TempFolder folder;
    auto asset = test::carrying({});
    asset.path = folder.path() / "jelly.glb";
    EXPECT_EQ(Animator::make(asset).model().meta, meta::Meta::defaults());  // no file: defaults

    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before make reads it.
    std::ofstream(folder.path() / "jelly.meta.json") << R"({"fps": 24})";
    EXPECT_EQ(Animator::make(asset).model().meta.fps, 24);

    // One field of the wrong type rejects the whole file: the animator is still built, with the
    // defaults, and the reason goes to stderr.
    std::ofstream(folder.path() / "jelly.meta.json", std::ios::trunc) << R"({"fps": "24"})";
    testing::internal::CaptureStderr();
    Animator broken = Animator::make(asset);
    std::string warned = testing::internal::GetCapturedStderr();
    EXPECT_EQ(broken.model().meta, meta::Meta::defaults());
    EXPECT_NE(warned.find("motion: " + (folder.path() / "jelly.meta.json").string() +
                          ": bad meta JSON: invalid type: string \"24\", expected f32"),
              std::string::npos)
        << warned;

    // The path exists but is a folder, so a check for existence alone would go on to try to read
    // it.
    std::filesystem::create_directory(folder.path() / "cave.meta.json");
    asset.path = folder.path() / "cave.glb";
    EXPECT_EQ(Animator::make(asset).model().meta,
              meta::Meta::defaults());  // not a file: no warning
}

}  // namespace
}  // namespace quenlo::motion
