/*
 * Checks how a FaceRig reads a Face from the joints of a pose. Each test builds a skeleton from
 * joint names, makes the rig from it, shifts or turns joints away from rest and decodes the
 * result. The cases pin down the defaults, the clamping and rounding of values, and which joint
 * counts when two share a name.
 */
#include "creature/face.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace quenlo::creature::face {
namespace {

asset::Skeleton skeleton_of(std::vector<std::string> names) {
    std::vector<asset::Joint> joints;
    for (auto& name : names) {
        asset::Joint j;
        j.name = std::move(name);
        j.rest.translation = {0.25f, 0.0f, 0.0f};  // offsets count from rest
        joints.push_back(std::move(j));
    }
    return *asset::Skeleton::make(glm::mat4(1.0f), 0, std::move(joints));
}

// Starts from the rest pose, so the shift given here is exactly the offset that decode should see.
std::vector<pose::Transform> moved(const asset::Skeleton& s, std::size_t joint, glm::vec3 by) {
    auto pose = pose::Pose::rest(s).joints;
    pose[joint].translation += by;
    return pose;
}

TEST(Face, WithoutControlsDecodesToDefaults) {
    const auto s = skeleton_of({"root", "spine"});
    const FaceRig rig = FaceRig::make(s);
    EXPECT_FALSE(rig.gaze);
    EXPECT_EQ(rig.decode(pose::Pose::rest(s).joints, s), Face{});
    // The pupil's default is 1, not the 0 that an empty value would suggest.
    EXPECT_EQ(Face{}.pupil, 1.0f);
}

TEST(Face, ControlsDecodeClampedAndRounded) {
    // The position of a name in this list is the joint index used by the cases below.
    const auto s = skeleton_of({"ctrl_gaze", "ctrl_mouth", "ctrl_fx", "ctrl_glasses", "ctrl_film"});
    const FaceRig rig = FaceRig::make(s);
    struct Case {
        const char* name;
        std::size_t joint;
        glm::vec3 by;
        std::function<void(const Face&)> check;
    };
    const std::vector<Case> cases = {
        {"gaze clamps", 0, {2, -3, 0}, [](const Face& f) { EXPECT_EQ(f.gaze, glm::vec2(1, -1)); }},
        {"mouth 4.5 rounds away from zero",
         1,
         {4.5f, 0.5f, -2},
         [](const Face& f) {
             // A half goes away from zero; rounding to even would give 4.
             EXPECT_EQ(f.mouth_shape, 5);
             EXPECT_FLOAT_EQ(f.mouth.open, 0.5f);
             EXPECT_FLOAT_EQ(f.mouth.curve, -1.0f);
         }},
        {"mouth -0.4 is 0", 1, {-0.4f, 0, 0}, [](const Face& f) { EXPECT_EQ(f.mouth_shape, 0); }},
        {"mouth 20 is 8", 1, {20, 0, 0}, [](const Face& f) { EXPECT_EQ(f.mouth_shape, 8); }},
        {"mouth not finite is 0",
         1,
         {NAN, 0, 0},
         [](const Face& f) { EXPECT_EQ(f.mouth_shape, 0); }},
        {"effects at 1.5 chase",
         2,
         {0, 1.5f, 0},
         [](const Face& f) {
             // One offset feeds two values: of 1.5 the freckles take up to 1 and the remaining 0.5
             // becomes the chase.
             EXPECT_FLOAT_EQ(f.fx.freckles, 1.0f);
             ASSERT_TRUE(f.chase);
             EXPECT_FLOAT_EQ(*f.chase, 0.5f);
         }},
        {"effects at 1 no chase",
         2,
         {0, 1, 0},
         [](const Face& f) {
             EXPECT_FLOAT_EQ(f.fx.freckles, 1.0f);
             // At exactly 1 nothing remains, and the chase is absent instead of present at 0.
             EXPECT_FALSE(f.chase);
         }},
        {"glasses below 2",
         3,
         {5, 5, 0},
         [](const Face& f) {
             // Held just under 2, so cutting off the fraction gives 1.
             EXPECT_FLOAT_EQ(f.glasses.x, 1.999f);
             EXPECT_FLOAT_EQ(f.glasses.y, 1.0f);
         }},
        {"film mode up to 6", 4, {0, 0, 9}, [](const Face& f) { EXPECT_EQ(f.film_mode, 6); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(rig.decode(moved(s, c.joint, c.by), s));
    }
    // A control past the pose counts as absent.
    EXPECT_EQ(rig.decode({pose::Transform{}}, s).mouth_shape, 0);
}

TEST(Face, LidTiltAndFirstOfTwoNames) {
    const auto s = skeleton_of({"ctrl_lid_L", "ctrl_gaze", "ctrl_gaze"});
    const FaceRig rig = FaceRig::make(s);
    EXPECT_EQ(rig.gaze, 1u);
    auto pose = pose::Pose::rest(s).joints;
    const float deg200 = 200.0f * std::numbers::pi_v<float> / 180.0f;
    pose[0].rotation = glm::angleAxis(deg200, glm::vec3(0, 0, 1));
    pose[2].translation.x += 1.0f;  // the second gaze joint is not read
    const Face face = rig.decode(pose, s);
    // The angle wraps into half a turn either way: 200 - 360 = -160 degrees.
    EXPECT_NEAR(face.lid_l.tilt, -160.0f * std::numbers::pi_v<float> / 180.0f, 1e-4f);
    EXPECT_EQ(face.gaze, glm::vec2(0, 0));
}

}  // namespace
}  // namespace quenlo::creature::face
