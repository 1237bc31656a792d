/*
 * Checks the frame rate limit on made-up times: the first frame passes, and later ones are
 * measured from the last that did.
 */
#include <gtest/gtest.h>

#include "ui/frame_link.hpp"

namespace quenlo::ui::frame_link {
namespace {

TEST(FrameTarget, PassesFramesNoFasterThanTheRate) {
    // At 30 the limit lies between 23.3 ms, which drops, and 25.3 ms, which passes.
    struct Case {
        double rate;
        double first;
        double next;
        bool passes;
    } cases[] = {
        {30.0, 1.0, 1.0 + 0.76 / 30.0, true},   // just past the gap
        {30.0, 1.0, 1.0 + 0.70 / 30.0, false},  // too soon
        {0.0, 1.0, 1.0001, true},               // no rate asked: every frame
        {30.0, 1.0, 0.5, true},                 // the clock went back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " " << c.first << " -> " << c.next);
        FrameTarget target{c.rate};
        ASSERT_TRUE(target.pass(c.first)) << "the first frame always goes on";
        EXPECT_EQ(target.pass(c.next), c.passes);
    }
}

TEST(FrameTarget, AfterAClockStepBackTheGapCountsFromTheNewTime) {
    FrameTarget target{30.0};
    ASSERT_TRUE(target.pass(10.0));
    ASSERT_TRUE(target.pass(2.0));
    // 10 ms after 2.0; measured from 10.0 it would pass as another step back.
    EXPECT_FALSE(target.pass(2.01));
    EXPECT_TRUE(target.pass(2.03));
}

}  // namespace
}  // namespace quenlo::ui::frame_link
