// The damped spring against the oscillator's closed-form motion.

#include "motion/spring.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quenlo::motion::spring {
namespace {

// The offset of a damped oscillator after t, from offset x0 and velocity v0,
// written independently of the code under test (double precision).
double closed_form(double omega, double zeta, double x0, double v0, double t) {
    // Critical damping needs its own form: at zeta 1 both wd and r2 - r1 below are zero, and each
    // is a divisor.
    if (std::fabs(zeta - 1) < 1e-9)
        return (x0 + (v0 + omega * x0) * t) * std::exp(-omega * t);
    // Underdamped: the motion swings at wd inside a decaying envelope. With zeta 0 the envelope
    // stays 1 and a start at rest gives a plain cosine.
    if (zeta < 1) {
        double wd = omega * std::sqrt(1 - zeta * zeta);
        return std::exp(-zeta * omega * t) *
               (x0 * std::cos(wd * t) + (v0 + zeta * omega * x0) / wd * std::sin(wd * t));
    }
    // Overdamped: two decays whose weights satisfy c1 + c2 = x0 and r1 * c1 + r2 * c2 = v0. For
    // omega 6 and zeta 2.5, r1 is about -1.25 and r2 about -28.7.
    double h = std::sqrt(zeta * zeta - 1);
    double r1 = -omega * (zeta - h), r2 = -omega * (zeta + h);
    double c2 = (v0 - r1 * x0) / (r2 - r1);
    double c1 = x0 - c2;
    return c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
}

TEST(Spring, ResponseMatchesTheClosedForm) {
    struct Case {
        float omega, zeta, t;
    };
    // The rows cover undamped, underdamped, critical and overdamped motion, and both sides of zeta
    // 1. The reference below takes 0.9995 and 1.0005 as exactly 1, but 0.998 and 1.002 as they
    // are.
    const Case cases[] = {
        {10, 0.3f, 0.05f},  {10, 0.3f, 0.4f},    {25, 0.998f, 0.1f},
        {25, 1.0f, 0.1f},   {25, 1.0005f, 0.1f}, {25, 0.9995f, 0.1f},
        {25, 1.002f, 0.1f}, {6, 2.5f, 0.3f},     {6, 0.0f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "omega " << c.omega << " zeta " << c.zeta << " t " << c.t);
        Response r = response(c.omega, c.zeta, c.t);
        // Offset 1 at rest, then velocity 1 from the rest point.
        double zeta = std::fabs(c.zeta - 1) < 0.001f ? 1.0 : c.zeta;
        EXPECT_NEAR(r.xx, closed_form(c.omega, zeta, 1, 0, c.t), 2e-3);
        EXPECT_NEAR(r.xv, closed_form(c.omega, zeta, 0, 1, c.t), 2e-4);
        // vx and vv are the time derivatives of xx and xv, so they are compared with central
        // differences of the closed form.
        double h = 1e-4;
        double dx = (closed_form(c.omega, zeta, 1, 0, c.t + h) -
                     closed_form(c.omega, zeta, 1, 0, c.t - h)) /
                    (2 * h);
        double dv = (closed_form(c.omega, zeta, 0, 1, c.t + h) -
                     closed_form(c.omega, zeta, 0, 1, c.t - h)) /
                    (2 * h);
        // The tolerance grows with the derivative but never drops below its value at 1: a slope of
        // 10 may be off by 0.2, a slope near 0 by 0.02.
        EXPECT_NEAR(r.vx, dx, 2e-2 * std::max(1.0, std::fabs(dx)));
        EXPECT_NEAR(r.vv, dv, 2e-3 * std::max(1.0, std::fabs(dv)));
    }
}

TEST(Spring, NegativeDampingActsAsNone) {
    Response negative = response(8, -0.5f, 0.2f);
    Response none = response(8, 0, 0.2f);
    EXPECT_EQ(negative.xx, none.xx);
    EXPECT_EQ(negative.vv, none.vv);
    // Undamped, an offset of 1 becomes cos(omega * t), here 8 * 0.2 = 1.6 radians.
    EXPECT_NEAR(none.xx, std::cos(1.6f), 1e-5f);
}

TEST(Spring, ResponseCoastsWithoutFrequencyOrTime) {
    Response coast = response(0, 0.5f, 0.25f);
    EXPECT_EQ(coast.xx, 1);
    EXPECT_EQ(coast.xv, 0.25f);
    EXPECT_EQ(coast.vx, 0);
    EXPECT_EQ(coast.vv, 1);
    // A negative time moves nothing; it does not run the spring backwards.
    EXPECT_EQ(response(5, 0.5f, -1).xv, 0);
}

TEST(Spring, SubstepCounts) {
    struct Case {
        float dt, step;
        int count;
    };
    // 24 steps cover 0.1 s, so 0.5 s would need 120 and is held at 64. A zero or negative time, or
    // a zero step size, still counts as one step.
    const Case cases[] = {
        {0.1f, max_step, 24}, {0.5f, max_step, 64}, {1.0f / 240.0f, max_step, 1},
        {0, max_step, 1},     {0.1f, 0, 1},         {-1, max_step, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt);
        EXPECT_EQ(substeps(c.dt, c.step), c.count);
    }
}

TEST(Spring, FollowingAStillTargetDoesNotDependOnSubsteps) {
    for (float zeta : {0.3f, 1.0f, 1.8f}) {
        SCOPED_TRACE(zeta);
        Spring<float> one{0.2f, -1.0f, 2.0f, zeta};
        Spring<float> many = one;
        // A step limit of 1 s leaves the 0.1 s whole, while max_step splits it into 24.
        one.follow(1, 1, 0, 1, 0.1f, 1.0f);
        many.follow(1, 1, 0, 1, 0.1f, max_step);
        EXPECT_NEAR(one.value, many.value, 1e-5f);
        EXPECT_NEAR(one.velocity, many.velocity, 1e-4f);
        // The closed form works in offsets from the target: it starts at 0.2 - 1 = -0.8, and the
        // target's 1 is added back.
        double exact = 1 + closed_form(two_pi * 2.0, zeta, 0.2 - 1, -1, 0.1);
        EXPECT_NEAR(many.value, exact, 1e-5);
    }
}

TEST(Spring, FollowMovesTheTargetAcrossTheSubsteps) {
    // With no pull the value coasts; the target's path then only matters for a pulling spring.
    Spring<float> still{0, 2, 0, 0.5f};
    still.follow(0, 10, 0, 1, 0.1f, max_step);
    EXPECT_NEAR(still.value, 0.2f, 1e-5f);
    EXPECT_EQ(still.velocity, 2);

    // A very stiff critically damped spring ends close to the moving target's end.
    Spring<float> stiff{0, 0, 200, 1};
    // The tolerance is smaller than one substep's share of the path, 1/24 or about 0.042, so a
    // spring aiming one substep behind would fail.
    stiff.follow(0, 1, 0, 1, 0.1f, max_step);
    EXPECT_NEAR(stiff.value, 1, 0.01f);
    Spring<float> jumped{0, 0, 200, 1};
    // A single step aims at 1 for the whole 0.1 s, so its result must differ from the one that
    // followed the path.
    jumped.step(1, 0, 1, 0.1f);
    EXPECT_GT(std::fabs(jumped.value - stiff.value), 0.0f);
}

TEST(Spring, AForceShiftsTheRestPoint) {
    Spring<glm::vec2> spring{{0, 0}, {0, 0}, 1.5f, 1};
    glm::vec2 accel{3, -2};
    for (int i = 0; i < 200; ++i)
        spring.follow({1, 1}, {1, 1}, accel, 1, 0.1f, max_step);
    // The rest point moves by accel / omega^2. omega^2 is about 88.8, so x settles near 1.034 and
    // y near 0.977.
    float omega = two_pi * 1.5f;
    EXPECT_NEAR(spring.value.x, 1 + 3 / (omega * omega), 1e-4f);
    EXPECT_NEAR(spring.value.y, 1 - 2 / (omega * omega), 1e-4f);

    // Frequency 0 would make that shift a division by zero; the force is ignored and the spring
    // stays put.
    Spring<float> loose{0, 0, 0, 1};
    loose.follow(1, 1, 50, 1, 0.1f, max_step);
    EXPECT_EQ(loose.value, 0);
    EXPECT_EQ(loose.velocity, 0);
}

TEST(Spring, AZeroStepChangesNothing) {
    Spring<float> spring{0.3f, 1.5f, 3, 0.4f};
    spring.follow(1, 2, 0, 1, 0, max_step);
    EXPECT_EQ(spring.value, 0.3f);
    EXPECT_EQ(spring.velocity, 1.5f);
}

TEST(Spring, AnOverflowingStepEndsOnItsTarget) {
    // Coasting 0.5 s at 3e38 would reach about 4.5e38, past the largest float of about 3.4e38.
    Spring<float> spring{3e38f, 3e38f, 0.001f, 0.1f};
    spring.follow(4, 4, 0, 1, 0.5f, max_step);
    EXPECT_EQ(spring.value, 4);
    EXPECT_EQ(spring.velocity, 0);

    // One infinite component puts the whole vector on its target, including y and z, which were
    // finite.
    Spring<glm::vec3> vector{{0, 0, 0}, {std::numeric_limits<float>::infinity(), 0, 0}, 2, 0.5f};
    vector.step({1, 2, 3}, {9, 9, 9}, 1, 0.1f);
    EXPECT_EQ(vector.value, glm::vec3(1, 2, 3));
    EXPECT_EQ(vector.velocity, glm::vec3(0));
}

TEST(Spring, StepIsOneExactStep) {
    Spring<glm::vec3> spring{{0, 0, 0}, {0, 1, 0}, 2, 0.5f};
    // The third argument scales the damping: 0.5 * 2 gives the 1.0 passed to response() below.
    spring.step({1, 0, 0}, {0, 0, 0}, 2, 0.05f);
    Response r = response(two_pi * 2, 1.0f, 0.05f);
    EXPECT_NEAR(spring.value.x, 1 + r.xx * -1, 1e-6f);
    EXPECT_NEAR(spring.value.y, r.xv * 1, 1e-6f);
    EXPECT_NEAR(spring.velocity.x, r.vx * -1, 1e-5f);
}

}  // namespace
}  // namespace quenlo::motion::spring
