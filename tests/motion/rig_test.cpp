// Forward kinematics, rotation extraction, arm chains and the body routines.

#include "motion/rig.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "model_fixture.hpp"
#include "motion/animator.hpp"
#include "motion/arms.hpp"
#include "motion/body.hpp"

namespace quenlo::motion {
namespace {

using creature::pose::Transform;
constexpr float pi = std::numbers::pi_v<float>;

// Compares each component on its own, so the tolerance bounds the error along an axis and not the
// distance.
void expect_near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// ignored.
void expect_same_rotation(glm::quat a, glm::quat b, float tolerance = 1e-5f) {
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1, tolerance);
}

// The child is listed before its parent, so world_into can't rely on parents coming first.
TEST(WorldInto, ShortPosesTakeRestAndOutputsFitTheSkeleton) {
    auto skeleton = test::skeleton({{"child", 1, {0, 1, 0}}, {"root", std::nullopt, {2, 0, 0}}});
    // Starts too long and filled with wrong matrices, to show that the output is resized to the
    // two joints and overwritten.
    std::vector<glm::mat4> out(5, glm::mat4(2.0f));
    Transform moved;
    moved.translation = {0, 0, 3};
    // The posed translation replaces the child's rest offset: (2, 0, 0) from the root plus (0, 0,
    // 3) gives (2, 0, 3), with nothing left of the rest height of one.
    rig::world_into(std::span(&moved, 1), skeleton, out);  // only joint 0 posed
    ASSERT_EQ(out.size(), 2u);
    expect_near(glm::vec3(out[1][3]), {2, 0, 0});  // rest
    expect_near(glm::vec3(out[0][3]), {2, 0, 3});  // posed under its rest parent
    std::vector<glm::mat4> empty;
    rig::world_into({}, skeleton, empty);
    expect_near(glm::vec3(empty[0][3]), {2, 1, 0});
}

// Both extraction routines must ignore translation and scale and still return a proper rotation. A
// matrix mirrored in x has a negative determinant, and the expected answer is the turn before
// mirroring.
TEST(RotationOf, ProperRotationsFromAnyBasis) {
    glm::quat turn = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3)));
    struct Case {
        const char* what;
        glm::mat4 matrix;
        glm::quat rotation;
    };
    const Case cases[] = {
        {"identity", glm::mat4(1), {1, 0, 0, 0}},
        {"turned", glm::mat4_cast(turn), turn},
        {"turned and scaled", glm::scale(glm::mat4_cast(turn), {2, 3, 4}), turn},
        {"mirrored in x", glm::scale(glm::mat4_cast(turn), {-1, 1, 1}), turn},
        {"translated", glm::translate(glm::mat4(1), {5, 6, 7}) * glm::mat4_cast(turn), turn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_same_rotation(rig::rest_rot_of(c.matrix), c.rotation);
        expect_same_rotation(body::rot_of(c.matrix), c.rotation);
    }
    // A zero matrix has no axes to normalise; both routines answer with the identity.
    glm::mat4 broken(0.0f);
    expect_same_rotation(rig::rest_rot_of(broken), {1, 0, 0, 0});
    expect_same_rotation(body::rot_of(broken), {1, 0, 0, 0});
}

// The turn is given in model space but stored in the joint's local rotation, so it has to be
// carried into the parent's frame. Here the parent is turned a quarter about z, so a turn about
// the model's x axis becomes one about -y in the parent's frame.
TEST(RigRotate, TurnsInModelSpace) {
    auto skeleton = test::skeleton(
        {{"parent", std::nullopt, {0, 0, 0}, glm::angleAxis(pi / 2, glm::vec3(0, 0, 1))},
         {"child", 0, {1, 0, 0}}});
    rig::Rig rig;
    auto rest = creature::pose::Pose::rest(skeleton);
    // One rest rotation for each joint, in skeleton order, because the rig is indexed by joint
    // number.
    for (const glm::mat4& m : rest.world(skeleton))
        rig.rest_rotation.push_back(rig::rest_rot_of(m));
    glm::quat about_x = glm::angleAxis(0.5f, glm::vec3(1, 0, 0));
    auto local = rest.joints;
    rig.rotate(skeleton, local, true, 1, about_x);
    // The child's world rotation is the model-space turn applied after its rest one.
    glm::quat world = rig.rest_rotation[0] * local[1].rotation;
    expect_same_rotation(world, about_x * rig.rest_rotation[1]);
    auto untouched = rest.joints;
    // With the flag off, or with joint 7 in a skeleton of two, the pose is left exactly as it was.
    rig.rotate(skeleton, untouched, false, 1, about_x);
    rig.rotate(skeleton, untouched, true, 7, about_x);
    EXPECT_EQ(untouched, rest.joints);
}

TEST(SlerpDir, AlongTheSphere) {
    struct Case {
        glm::vec3 a, b;
        float t;
        glm::vec3 expected;
    };
    const float h = std::sqrt(0.5f);
    // Inputs are normalised first, so lengths of 2 and 5 don't matter. Opposite directions have no
    // unique path between them and need a chosen axis: x to -x turns about z and passes through y.
    // For a zero input the angle counts as 90 degrees, and the other direction gets the weight sin
    // 45°, about 0.707.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 0.5f, {h, h, 0}},
        {{2, 0, 0}, {0, 0, 5}, 0, {1, 0, 0}},
        {{1, 0, 0}, {1, 0.0001f, 0}, 0.5f, {1, 0.00005f, 0}},
        {{1, 0, 0}, {-1, 0, 0}, 0.5f, {0, 1, 0}},  // about x × y = z
        {{0, 1, 0}, {0, -1, 0}, 0.5f, {1, 0, 0}},  // about y × x, the fallback
        {{0, 0, 0}, {0, 1, 0}, 0.5f, {0, h, 0}},   // a zero input counts as zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.a.x << c.a.y << c.a.z << " " << c.b.x << c.b.y << c.b.z);
        expect_near(arms::slerp_dir(c.a, c.b, c.t), c.expected, 1e-4f);
    }
}

// A two-segment arm along x under a parent.
struct ArmModel {
    // The upper arm is 0.3 long and the forearm 0.2, so the wrist can be between 0.1 and 0.5 from
    // the shoulder. The loose joint has no parent and serves as a broken link.
    creature::asset::Skeleton skeleton = test::skeleton({{"chest", std::nullopt, {0, 0, 0}},
                                                         {"arm", 0, {0.2f, 0.5f, 0}},
                                                         {"fore", 1, {0.3f, 0, 0}},
                                                         {"hand", 2, {0.2f, 0, 0}},
                                                         {"loose", std::nullopt, {0, 0, 0}}});
    // Built from the skeleton member, so it has to be declared after it: members are initialised
    // in declaration order.
    std::vector<glm::mat4> world = creature::pose::Pose::rest(skeleton).world(skeleton);

    std::optional<arms::ArmChain> chain(std::array<std::string, 3> names = {"arm", "fore",
                                                                            "hand"}) const {
        return arms::ArmChain::make(skeleton, world, names, std::nullopt);
    }
};

// A chain needs three known joints, each the parent of the next, and segments with a length.
// Swapping hand and fore fails because the hand hangs from the fore, not from the arm.
TEST(ArmChainMake, OnlyLinkedChainsWithLengths) {
    ArmModel model;
    auto chain = model.chain();
    ASSERT_TRUE(chain);
    EXPECT_FLOAT_EQ(chain->upper_length, 0.3f);
    EXPECT_FLOAT_EQ(chain->fore_length, 0.2f);
    expect_near(chain->upper_dir, {1, 0, 0});
    // The pole is perpendicular to the upper arm, so together they fix a bend plane.
    EXPECT_NEAR(glm::dot(chain->upper_dir, chain->upper_pole), 0, 1e-6f);
    EXPECT_TRUE(chain->parent_rest);
    EXPECT_FALSE(model.chain({"arm", "fore", "nope"}));
    EXPECT_FALSE(model.chain({"arm", "hand", "fore"}));
    EXPECT_FALSE(model.chain({"arm", "fore", "loose"}));
    // Joint b sits on top of a, so the upper segment has zero length and no direction.
    auto zero = test::skeleton({{"a", std::nullopt}, {"b", 0, {0, 0, 0}}, {"c", 1, {1, 0, 0}}});
    EXPECT_FALSE(arms::ArmChain::make(zero, creature::pose::Pose::rest(zero).world(zero),
                                      {"a", "b", "c"}, std::nullopt));
}

// Poses the arm by two turns about z, in radians; zero for both leaves it straight along x. The
// shoulder offset repeats the arm's rest offset in ArmModel, and the other two offsets come from
// the chain so that the bone lengths stay at rest.
arms::ChainPose bent(const arms::ArmChain& chain, float shoulder_angle, float elbow_angle) {
    arms::ChainPose pose;
    pose[0].rotation = glm::angleAxis(shoulder_angle, glm::vec3(0, 0, 1));
    pose[0].translation = {0.2f, 0.5f, 0};
    pose[1].rotation = glm::angleAxis(elbow_angle, glm::vec3(0, 0, 1));
    pose[1].translation = chain.fore_rest;
    pose[2].translation = chain.hand_rest;
    return pose;
}

// Sends two poses through read and back through mix. Weight 0 must return the first and weight 1
// the second, which shows that the reach, pole and twists kept by read are enough to rebuild the
// joint rotations.
TEST(ArmMix, EndsAreTheSourcesWithRestLengths) {
    ArmModel model;
    auto chain = *model.chain();
    arms::ChainPose a_pose = bent(chain, 0.3f, 0.8f);
    arms::ChainPose b_pose = bent(chain, -0.4f, 0.5f);
    arms::ArmPose a = chain.read(a_pose, chain.bend(a_pose));
    arms::ArmPose b = chain.read(b_pose, chain.bend(b_pose));
    ASSERT_TRUE(a.valid && b.valid);
    for (float w : {0.0f, 1.0f}) {
        SCOPED_TRACE(w);
        const arms::ChainPose& source = w == 0 ? a_pose : b_pose;
        arms::ArmMix mixed = chain.mix(a, b, w);
        expect_same_rotation(mixed.joints[0].rotation, source[0].rotation, 1e-4f);
        expect_same_rotation(mixed.joints[1].rotation, source[1].rotation, 1e-4f);
        expect_near(mixed.joints[0].translation, source[0].translation);
        expect_near(mixed.joints[1].translation, chain.fore_rest);
        expect_near(mixed.joints[1].scale, glm::vec3(1));
    }
    arms::ArmMix half = chain.mix(a, b, 0.5f);
    // The wrist stays within reach of the rest bone lengths.
    glm::vec3 wrist =
        half.joints[0].rotation * (chain.fore_rest + half.joints[1].rotation * chain.hand_rest);
    EXPECT_LE(glm::length(wrist), 0.5f);
}

// The wanted reach is held just inside what the two bones can form, with a margin of 0.0001 at
// each end. A target at 2 is pulled in to 0.4999, and one almost at the shoulder is pushed out to
// 0.1001, the difference of the bone lengths plus the margin.
TEST(ArmMix, ReachIsClampedToTheChain) {
    ArmModel model;
    auto chain = *model.chain();
    // Filled in by hand instead of by read, so valid has to be set here.
    arms::ArmPose far;
    far.valid = true;
    far.reach = {2, 0, 0};
    far.pole = {0, 1, 0};
    arms::ArmMix straight = chain.mix(far, far, 0.5f);
    glm::vec3 wrist = straight.joints[0].rotation *
                      (chain.fore_rest + straight.joints[1].rotation * chain.hand_rest);
    EXPECT_NEAR(glm::length(wrist), 0.5f - 0.0001f, 1e-4f);
    arms::ArmPose near = far;
    near.reach = {0.0f, 0.00001f, 0};
    near.reach = {0.001f, 0, 0};
    arms::ArmMix folded = chain.mix(near, near, 0.5f);
    wrist =
        folded.joints[0].rotation * (chain.fore_rest + folded.joints[1].rotation * chain.hand_rest);
    EXPECT_NEAR(glm::length(wrist), 0.1f + 0.0001f, 1e-4f);
}

TEST(ArmTwists, BlendTheShorterWayRound) {
    // The two angles are 20 degrees apart across the half turn, while a plain average would give
    // 0. The result may come out as plus or minus pi, so its sign is dropped.
    EXPECT_NEAR(std::fabs(arms::twist_mix(170 * pi / 180, -170 * pi / 180, 0.5f)), pi, 1e-5f);
    EXPECT_NEAR(arms::twist_mix(0.2f, 0.6f, 0.5f), 0.4f, 1e-6f);
}

// An elbow turned by pi folds the forearm back, which still leaves a reach of 0.3 - 0.2 = 0.1 and
// a valid pose. A straight arm along x with a hint along x defines no bend plane, so that pose is
// invalid.
TEST(ArmRead, InvalidForNoReachOrAParallelHint) {
    ArmModel model;
    auto chain = *model.chain();
    arms::ChainPose folded = bent(chain, 0, pi);
    folded[2].translation = chain.hand_rest;
    EXPECT_TRUE(chain.read(folded, {0, 1, 0}).valid);  // a 0.1 reach
    EXPECT_FALSE(chain.read(bent(chain, 0, 0), {1, 0, 0}).valid);
}

// Each track adds the layer's share times its part of the total weight to the body parts its clip
// covers. Two equal tracks at 0.8 give 0.4 each, so a part covered by both gets the full 0.8.
TEST(BodyAccumulate, SharesOfTheLayers) {
    auto clips = meta::Meta::defaults().clips;
    mixer::Track walk;
    walk.clip = 2;  // L S Q F B
    walk.weight = 1;
    mixer::Track sleep;
    sleep.clip = 6;  // B M
    sleep.weight = 1;
    body::Coverage coverage{};
    mixer::Track tracks[] = {walk, sleep};
    ASSERT_TRUE(body::accumulate(coverage, clips, tracks, 0.8f));
    EXPECT_FLOAT_EQ(coverage[0], 0.4f);  // L
    EXPECT_FLOAT_EQ(coverage[4], 0.8f);  // B from both
    EXPECT_FLOAT_EQ(coverage[5], 0.4f);  // M
    EXPECT_FLOAT_EQ(coverage[6], 0);     // P
    mixer::Track silent = walk;
    // A negative weight leaves nothing to share out: the call reports false and the coverage keeps
    // its old values.
    silent.weight = -1;
    body::Coverage unchanged{};
    EXPECT_FALSE(body::accumulate(unchanged, clips, {&silent, 1}, 1));
    EXPECT_EQ(unchanged, body::Coverage{});
}

TEST(DanceTurns, TimingCurve) {
    body::DanceWindow settled{2, 4, 8, true};
    // Without an end the spin can't be stretched to fit one; a full turn is reached by beat 5.
    body::DanceWindow open{2, 4, 0, false};
    struct Case {
        const body::DanceWindow* window;
        float beat, turns;
    };
    const Case cases[] = {
        {&settled, 1, 0},  {&settled, 3, -0.04f}, {&settled, 4, -0.08f}, {&settled, 8, 1.03f},
        {&settled, 16, 1}, {&settled, 20, 1},     {&settled, 6, 0.475f}, {&open, 4, -0.08f},
        {&open, 5, 1},     {&open, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.beat << (c.window->has_end ? " settled" : " open"));
        EXPECT_NEAR(body::dance_turns(*c.window, c.beat), c.turns, 1e-5f);
    }
    // The landing is the first beat at which a full turn is reached, which comes before the end
    // because of the overshoot. It's checked to one 240th of the spin: one such step earlier the
    // turn must still be short of 1.
    float land = body::spin_land(settled);
    EXPECT_GT(land, 4);
    EXPECT_LT(land, 8);
    EXPECT_GE(body::dance_turns(settled, land), 1);
    EXPECT_LT(body::dance_turns(settled, land - (8 - 4) / 240.0f), 1);
    // A spin that starts and ends on the same beat has no length and lands right there.
    EXPECT_EQ(body::spin_land({0, 1, 1.0f, true}), 1.0f);
}

}  // namespace
}  // namespace quenlo::motion

namespace quenlo::motion {
namespace {

// An arm chain in a unit-sphere body centred on the shoulder's parent origin.
arms::ArmChain body_chain() {
    // The shoulder sits at the centre of the body, so the length of the wrist vector is also its
    // distance from that centre. Two segments of 0.6 reach 1.2, enough to leave the unit sphere.
    auto skeleton = test::skeleton({{"chest", std::nullopt},
                                    {"arm", 0, {0, 0, 0}},
                                    {"fore", 1, {0.6f, 0, 0}},
                                    {"hand", 2, {0.6f, 0, 0}}});
    auto world = creature::pose::Pose::rest(skeleton).world(skeleton);
    return *arms::ArmChain::make(skeleton, world, {"arm", "fore", "hand"},
                                 std::pair{glm::vec3(0), glm::vec3(1)});
}

TEST(ArmMix, BlendedWristsStayOutOfTheBody) {
    arms::ArmChain chain = body_chain();
    ASSERT_TRUE(chain.body);
    struct Case {
        const char* what;
        glm::vec3 a, b;
        float least;
    };
    // Both ends can be outside while the path between them cuts through the body: a straight blend
    // of the first pair at 0.5 is (0.6, 0, 0.65), only about 0.88 from the centre. When one wrist
    // starts inside, the limit drops to its own depth, so the blend isn't forced out of a pose the
    // source asked for.
    const Case cases[] = {
        {"two wrists outside keep 1.06", {1.2f, 0, 0}, {0, 0, 1.3f}, 1.06f},
        {"one wrist inside keeps that depth", {0.8f, 0, 0}, {0, 0, 1.3f}, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arms::ArmPose a;
        a.valid = true;
        a.reach = c.a;
        // Perpendicular to both reach directions, so each pose has a defined bend plane.
        a.pole = {0, 1, 0};
        arms::ArmPose b = a;
        b.reach = c.b;
        for (float w : {0.25f, 0.5f, 0.75f}) {
            arms::ArmMix mixed = chain.mix(a, b, w);
            glm::vec3 wrist = mixed.joints[0].rotation *
                              (chain.fore_rest + mixed.joints[1].rotation * chain.hand_rest);
            EXPECT_GE(glm::length(wrist), c.least - 1e-3f) << w;
        }
    }
}

}  // namespace
}  // namespace quenlo::motion
