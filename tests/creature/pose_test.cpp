/*
 * Checks the math that takes a skeleton from local transforms to skinning matrices.
 * `Skeleton::make` puts joints in an order fit for evaluation, channels write sampled keys into a
 * `Transform`, transforms blend, and `Pose::world` multiplies them down the chain. Expected values
 * are worked out by hand on a two-bone chain or on short key lists. Rotations are compared without
 * regard to sign, since a quaternion and its negative turn alike.
 */
#include "creature/pose.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "creature/asset.hpp"

namespace quenlo::creature::pose {
namespace {

using asset::Channel;
using asset::Joint;
using asset::Skeleton;

// The angle is in radians, and `angleAxis` needs the unit axis given here.
glm::quat about_z(float angle) {
    return glm::angleAxis(angle, glm::vec3(0, 0, 1));
}

void expect_near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

void expect_same_rotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is 1 or -1 exactly when both are the same rotation, so
    // the absolute value accepts either sign.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f);
}

// Two bones: a root moved up by 1 and a child moved up by 1 more.
Skeleton chain(glm::mat4 root = glm::mat4(1.0f)) {
    std::vector<Joint> joints(2);
    joints[0].name = "root";
    joints[0].rest.translation = {0, 1, 0};
    joints[1].name = "tip";
    joints[1].parent = 0;
    joints[1].rest.translation = {0, 1, 0};
    // Undoes the tip's rest position of 1 + 1 = 2 up, which holds only while `root` is the
    // identity. With another root matrix, the skinning matrices at rest are no longer the
    // identity.
    joints[1].inverse_bind = glm::translate(glm::mat4(1.0f), glm::vec3(0, -2, 0));
    // Dereferenced unchecked, because two joints with the second below the first always form a
    // valid skeleton.
    return *Skeleton::make(root, 2, std::move(joints));
}

TEST(Pose, WorldMatricesFollowTheChain) {
    const Skeleton skeleton = chain();
    struct Case {
        const char* name;
        std::vector<Transform> pose;
        glm::vec3 tip;
    };
    Transform turned;
    turned.translation = {0, 1, 0};
    turned.rotation = about_z(std::numbers::pi_v<float> / 2);
    // An entry replaces the bone's rest transform and is not added to it. Turning the root by 90°
    // about z takes the tip's offset (0, 1, 0) to (-1, 0, 0), and the root's own (0, 1, 0) makes
    // it (-1, 1, 0). In the last case two identity entries wipe out both offsets, which puts the
    // tip at the origin.
    const std::vector<Case> cases = {
        {"empty pose is rest", {}, {0, 2, 0}},
        {"root turned, tip at rest", {turned}, {-1, 1, 0}},
        {"extra entries ignored", {Transform{}, Transform{}, turned}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto world = Pose{c.pose}.world(skeleton);
        ASSERT_EQ(world.size(), 2u);
        expect_near(glm::vec3(world[1][3]), c.tip);
    }
    // The root matrix carries the top bone.
    const auto lifted = Pose{}.world(chain(glm::translate(glm::mat4(1.0f), glm::vec3(3, 0, 0))));
    expect_near(glm::vec3(lifted[0][3]), {3, 1, 0});
    // At rest the skinning matrices are the identity.
    const auto skin = skin_matrices(skeleton.joints, Pose::rest(skeleton).world(skeleton));
    ASSERT_EQ(skin.size(), 2u);
    expect_near(glm::vec3(skin[1][3]), {0, 0, 0});
    // One world matrix for two joints: the result stops at the shorter list.
    EXPECT_EQ(skin_matrices(skeleton.joints, {glm::mat4(1.0f)}).size(), 1u);
}

TEST(Pose, SocketPositionUsesItsBone) {
    const auto world = Pose{}.world(chain());
    asset::Socket socket;
    socket.offset.translation = {0.5f, 0, 0};
    socket.offset.rotation = about_z(1.0f);  // does not move the point
    socket.bone = 1;
    expect_near(socket_position(world, socket), {0.5f, 2, 0});
    // The chain has only bones 0 and 1. A bone out of range leaves the offset as it is, as if the
    // parent were the identity.
    socket.bone = 7;
    expect_near(socket_position(world, socket), {0.5f, 0, 0});
}

TEST(Pose, SkeletonOrderAndFaults) {
    auto joint = [](const char* name, std::optional<asset::JointIndex> parent) {
        Joint j;
        j.name = name;
        j.parent = parent;
        return j;
    };
    // Parents have to come before children, so that one pass can build on finished matrices: `b`
    // is the top, `c` hangs from it and `a` from `c`, hence 1, 2, 0. Joints keep their indices;
    // only `order` tells the sequence.
    const auto ordered =
        Skeleton::make(glm::mat4(1.0f), 1, {joint("a", 2), joint("b", {}), joint("c", 1)});
    ASSERT_TRUE(ordered);
    EXPECT_EQ(ordered->order, (std::vector<asset::JointIndex>{1, 2, 0}));
    EXPECT_EQ(Skeleton::make(glm::mat4(1.0f), 3, {joint("a", {})}).error(),
              "skeleton: 3 skin joints but only 1 joints");
    EXPECT_EQ(Skeleton::make(glm::mat4(1.0f), 1, {joint("a", 5)}).error(),
              "skeleton: `a` has parent 5, out of range");
    // Each joint is the other's parent, so there is no top to start from. The first joint caught
    // in the loop is the one named.
    EXPECT_EQ(Skeleton::make(glm::mat4(1.0f), 1, {joint("a", 1), joint("b", 0)}).error(),
              "skeleton: `a` is its own ancestor");
}

TEST(Pose, BlendTakesTheShorterArc) {
    Transform a;
    a.rotation = about_z(0.4f);
    a.translation = {0, 0, 0};
    Transform b;
    b.rotation = -about_z(1.2f);  // the same rotation as about_z(1.2), other sign
    b.translation = {2, 4, 6};
    b.scale = {3, 3, 3};
    // The dot product of these two rotations is negative, so one sign has to be flipped before
    // mixing. Without that, the halfway result would lie half a turn away from the expected 0.8.
    const Transform half = Transform::blend(a, b, 0.5f);
    expect_same_rotation(half.rotation, about_z(0.8f));
    expect_near(half.translation, {1, 2, 3});
    expect_near(half.scale, {2, 2, 2});
    expect_same_rotation(Transform::blend(a, b, 0.0f).rotation, a.rotation);
    expect_same_rotation(Transform::blend(a, b, 1.0f).rotation, about_z(1.2f));
    // Opposite signs of one rotation blend to that rotation.
    Transform c;
    c.rotation = -a.rotation;
    expect_same_rotation(Transform::blend(a, c, 0.3f).rotation, a.rotation);
}

TEST(Pose, FromMatrixUndoesMatrix) {
    struct Case {
        const char* name;
        Transform t;
    };
    const std::vector<Case> cases = {
        {"identity", Transform{}},
        {"moved", Transform{glm::quat(1, 0, 0, 0), {1, 2, 3}, {1, 1, 1}}},
        {"turned and scaled", Transform{about_z(0.7f), {0, -1, 0}, {2, 3, 4}}},
        {"mirrored", Transform{about_z(0.3f), {1, 0, 0}, {-2, 1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Column lengths give the size of a scale but not its sign, and a mirrored matrix does not
        // tell which axis was flipped. The last case expects the minus on x, with the rotation to
        // match.
        const Transform back = Transform::from_matrix(c.t.matrix());
        expect_near(back.translation, c.t.translation);
        expect_near(back.scale, c.t.scale);
        expect_same_rotation(back.rotation, c.t.rotation);
    }
}

// `values` holds one entry per time, or three per time for cubic keys.
Channel translation(std::vector<float> times, std::vector<glm::vec3> values,
                    std::uint8_t interpolation) {
    Channel c;
    c.times = std::move(times);
    c.keys = asset::Translations{std::move(values)};
    c.interpolation = interpolation;
    return c;
}

TEST(Pose, ChannelSampling) {
    // Two keys at time 2 make a jump: 1.999 still heads for 10, while 2.0 already gives 20.
    const Channel linear =
        translation({1, 2, 2, 3}, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}}, asset::linear);
    const Channel step = translation({1, 2}, {{0, 0, 0}, {10, 0, 0}}, asset::step);
    // Cubic: (in, value, out) per key; at its keys it gives the values.
    const Channel cubic =
        translation({0, 1}, {{5, 5, 5}, {1, 0, 0}, {9, 9, 9}, {-4, 4, 4}, {3, 0, 0}, {7, 7, 7}},
                    asset::cubic_spline);
    struct Case {
        const char* name;
        const Channel* channel;
        float time;
        float x;
    };
    const std::vector<Case> cases = {
        {"before the first key", &linear, 0.0f, 0.0f},
        {"after the last key", &linear, 9.0f, 30.0f},
        {"at an inner key", &linear, 1.0f, 0.0f},
        {"between keys", &linear, 1.5f, 5.0f},
        {"just before a double key", &linear, 1.999f, 9.99f},
        {"at a double key: the second", &linear, 2.0f, 20.0f},
        {"after a double key", &linear, 2.5f, 25.0f},
        {"step holds", &step, 1.9f, 0.0f},
        {"cubic at its first key", &cubic, 0.0f, 1.0f},
        {"cubic at its last key", &cubic, 1.0f, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform target;
        // A scale other than the default shows up an `apply` that overwrites the whole transform.
        target.scale = {2, 2, 2};
        c.channel->apply(target, c.time);
        EXPECT_NEAR(target.translation.x, c.x, 1e-3f);
        EXPECT_EQ(target.scale, glm::vec3(2, 2, 2));  // other properties untouched
    }
    // Cubic between keys: h00 v0 + h10 dt out0 + h01 v1 + h11 dt in1, at s = 0.5.
    Transform mid;
    cubic.apply(mid, 0.5f);
    // This comes to 0.5 + 1.125 + 1.5 + 0.5 = 3.625. The first key's in-tangent and the last key's
    // out-tangent play no part.
    EXPECT_NEAR(mid.translation.x, 0.5f * 1 + 0.125f * 9 + 0.5f * 3 - 0.125f * -4, 1e-5f);

    Channel rotation;
    rotation.times = {0, 1};
    // `interpolation` keeps its default, which must blend here and not hold the first key.
    rotation.keys = asset::Rotations{{about_z(0.0f), about_z(1.0f)}};
    Transform turned;
    rotation.apply(turned, 0.5f);
    expect_same_rotation(turned.rotation, about_z(0.5f));

    Channel none;
    // A channel without keys or times has to return before it looks up a key.
    none.keys = asset::Scales{};
    Transform untouched;
    none.apply(untouched, 1.0f);
    EXPECT_EQ(untouched, Transform{});
}

}  // namespace
}  // namespace quenlo::creature::pose
