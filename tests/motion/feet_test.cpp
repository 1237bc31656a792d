// Foot holds, the galloper's body lag, and the arm chain solved toward a
// table of reachable and unreachable targets.

#include "motion/feet.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "model_fixture.hpp"
#include "motion/arms.hpp"

namespace quenlo::motion {
namespace {

using body::FootHold;
using body::GALLOP;
using body::PLANT;
using body::STOPPING;

constexpr float dt = 1.0f / 60;

// A foot at the floor (rest height 0) under a body moving at `speed` along x:
// the clip keeps the foot under the body, the hold pins it to the floor.
struct Walk {
    FootHold hold;
    float x = 0;  // the body's floor position
    glm::vec3 foot{0.1f, 0, 0};

    glm::vec3 frame(std::uint32_t flags, float speed, float height = 0) {
        x += speed * dt;
        foot.y = height;
        return hold.advance(foot, flags, 0, 1, x, dt);
    }
};

TEST(FootHold, PlantedFootKeepsItsFloorSpot) {
    Walk w;
    glm::vec3 o = w.frame(PLANT, 0.3f);
    EXPECT_TRUE(w.hold.planted);
    float spot = w.hold.planted->x;
    for (int i = 0; i < 10; ++i) {
        o = w.frame(PLANT, 0.3f);
        SCOPED_TRACE(i);
        // Floor position of the corrected foot stays where it landed.
        EXPECT_NEAR(w.x + (w.foot.x + o.x), spot, 1e-5f);
        EXPECT_FLOAT_EQ(o.y, 0);
    }
}

TEST(FootHold, ReachesByGaitThenStepsAlongAnArc) {
    struct Case {
        const char* name;
        std::uint32_t flags;
        float reach;
        float arc;
    };
    const Case cases[] = {{"walk", PLANT, 0.07f, 0.022f},
                          {"stopping", PLANT | STOPPING, 0.1f, 0.022f},
                          {"gallop", PLANT | GALLOP, 0.15f, 0.03f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walk w;
        int frames = 0;
        glm::vec3 o{0};
        while (!w.hold.step && frames < 1000) {
            o = w.frame(c.flags, 0.6f);
            ++frames;
        }
        ASSERT_TRUE(w.hold.step);
        // The correction outgrew the reach by at most one frame of travel.
        EXPECT_GT(std::fabs(o.x), c.reach);
        EXPECT_LT(std::fabs(o.x), c.reach + 0.6f * dt + 1e-4f);
        float top = 0;
        int steps = 0;
        while (w.hold.step) {
            glm::vec3 s = w.hold.advance(w.foot, c.flags, 0, 1, w.x, dt);
            top = std::max(top, s.y);
            ++steps;
        }
        EXPECT_NEAR(steps * dt, 0.16f, dt + 1e-4f);
        EXPECT_NEAR(top, c.arc, 0.002f);
        EXPECT_NEAR(glm::length(w.hold.offset), 0, 1e-6f);
    }
}

TEST(FootHold, LiftedFeetLetGoByGait) {
    struct Case {
        const char* name;
        std::uint32_t flags;
        float height;
        float tau;  // decay time constant; 0 when the foot settles instead
    };
    const Case cases[] = {{"walk", PLANT, 0.013f, 0.07f},
                          {"stopping", PLANT | STOPPING, 0.013f, 0.16f},
                          {"gallop", PLANT | GALLOP, 0.021f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FootHold hold;
        hold.offset = {0.04f, 0, 0};
        glm::vec3 o = hold.advance({0.1f, c.height, 0}, c.flags, 0, 1, 0, dt);
        EXPECT_FALSE(hold.planted);
        if (c.tau > 0) {
            EXPECT_NEAR(o.x, 0.04f * std::exp(-dt / c.tau), 1e-6f);
        } else {
            EXPECT_TRUE(hold.settle);
            for (int i = 0; i < 20; ++i)
                o = hold.advance({0.1f, c.height, 0}, c.flags, 0, 1, 0, dt);
            EXPECT_EQ(o, glm::vec3(0));  // settled within 0.2 s
        }
    }
}

TEST(FootHold, AnIdleFootReplantsSlightlyAboveTheFloor) {
    FootHold hold;
    hold.replant = true;
    hold.advance({0.1f, 0.01f, 0}, PLANT, 0, 1, 0, dt);
    EXPECT_TRUE(hold.planted);
    FootHold fresh;
    fresh.advance({0.1f, 0.01f, 0}, PLANT, 0, 1, 0, dt);
    EXPECT_FALSE(fresh.planted);  // 10 mm up and never planted: lifted
}

TEST(FootHold, NothingMovesWithoutTime) {
    Walk w;
    w.frame(PLANT, 0.3f);
    FootHold before = w.hold;
    glm::vec3 o = w.hold.advance(w.foot, PLANT, 0, 1, w.x, 0);
    EXPECT_EQ(o, before.offset);
    EXPECT_FALSE(w.hold.sliding && !before.sliding);
}

TEST(BodyLag, FollowsTheFeetAndRelaxes) {
    body::Lag lag;
    float out = 0;
    for (int i = 0; i < 60; ++i)
        out = lag.follow(0.1f, 0.1f, 1, true, false, 0.1f, dt);
    EXPECT_NEAR(out, 0.1f, 0.001f);  // both feet together: the body goes over them
    float flipped = lag.follow(-0.1f, -0.1f, -1, true, false, -0.1f, 0);
    EXPECT_LT(flipped, 0);                                             // a turn mirrors the lag
    EXPECT_EQ(lag.follow(0.1f, 0.1f, -1, false, false, 0.1f, dt), 0);  // off the ground
    EXPECT_EQ(lag.follow(0.1f, 0.1f, -1, true, true, 0.1f, dt), 0);    // a jump
}

// A two-bone arm solved toward targets in its parent space: within reach the
// wrist lands on the target, beyond it the arm points straight at it, and
// inside the smallest reach the arm folds; the bones keep their lengths.
TEST(ArmReach, TwoBoneSolveOverTargets) {
    auto skeleton = test::skeleton({{"chest", std::nullopt, {0, 0, 0}},
                                    {"arm", 0, {0, 0, 0}},
                                    {"fore", 1, {0.3f, 0, 0}},
                                    {"hand", 2, {0.2f, 0, 0}}});
    auto world = creature::pose::Pose::rest(skeleton).world(skeleton);
    auto chain = arms::ArmChain::make(skeleton, world, {"arm", "fore", "hand"}, std::nullopt);
    ASSERT_TRUE(chain);
    struct Case {
        glm::vec3 target;
        float expected_reach;
    };
    const float hi = 0.5f - 0.0001f, lo = 0.1f + 0.0001f;
    const Case cases[] = {
        {{0.4f, 0, 0}, 0.4f},          {{0, 0.35f, 0}, 0.35f},    {{0.2f, -0.2f, 0.1f}, 0.3f},
        {{0.0f, 0.0f, -0.45f}, 0.45f}, {{2, 0, 0}, hi},           {{0, -1, 1}, hi},
        {{0.05f, 0, 0}, lo},           {{0.0f, 0.02f, 0.0f}, lo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << " " << c.target.y << " " << c.target.z);
        arms::ArmPose pose;
        pose.valid = true;
        pose.reach = c.target;
        glm::vec3 d = glm::normalize(c.target);
        glm::vec3 side = std::fabs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        pose.pole = glm::normalize(side - d * glm::dot(side, d));
        arms::ArmMix mix = chain->mix(pose, pose, 0.5f);
        glm::vec3 elbow = mix.joints[0].rotation * chain->fore_rest;
        glm::vec3 wrist =
            elbow + mix.joints[0].rotation * (mix.joints[1].rotation * chain->hand_rest);
        EXPECT_NEAR(glm::length(elbow), 0.3f, 1e-4f);
        EXPECT_NEAR(glm::length(wrist - elbow), 0.2f, 1e-4f);
        EXPECT_NEAR(glm::length(wrist), c.expected_reach, 2e-4f);
        EXPECT_NEAR(glm::dot(glm::normalize(wrist), d), 1, 1e-4f);
        // The elbow bends toward the pole.
        if (c.expected_reach < hi - 1e-3f) {
            EXPECT_GT(glm::dot(elbow, pose.pole), 0);
        }
    }
}

}  // namespace
}  // namespace quenlo::motion
