#include "creature/reaction.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace quenlo::creature::reaction {
namespace {

// Advances the queue in steps of at most 0.1 s, as the behaviour ticks it.
// Steps a little past `seconds`, so that sums of tenths reach the mark.
void run(ReactionQueue& q, double seconds) {
    const int steps = int(std::ceil(seconds / 0.1 - 1e-9));
    for (int i = 0; i < steps; ++i)
        q.update(seconds / steps);
    q.update(1e-6);
}

TEST(Reactions, PlayByPriorityAndExpire) {
    ReactionQueue q;
    EXPECT_TRUE(q.push(15, 0));  // priority 2
    EXPECT_TRUE(q.push(0, 7));   // priority 3
    q.update(0.0);
    EXPECT_EQ(q.current, 0);
    EXPECT_EQ(q.current_arg, 7);
    run(q, 1.0);  // think lasts 1 s, then the glance starts
    EXPECT_EQ(q.current, 15);
    run(q, 1.5);
    EXPECT_EQ(q.current, none);

    // A request that cannot start within 4 s is dropped.
    ReactionQueue held;
    held.push(2, 0);  // plays until ended, priority 8
    held.update(0.0);
    EXPECT_TRUE(held.push(15, 0));
    held.update(0.1);  // 2 has played less than 1.5 s and 15 is lower
    EXPECT_EQ(held.current, 2);
    // After 1.5 s a reaction 2 gives way to anything queued.
    run(held, 1.5);
    EXPECT_EQ(held.current, 15);

    // Reaction 2 holds lower requests for 1.5 s; 18 gives way to any at once.
    ReactionQueue stale;
    stale.push(2, 0);
    stale.update(0.0);
    stale.push(18, 0);  // priority 3
    run(stale, 1.0);
    EXPECT_EQ(stale.current, 2);
    run(stale, 0.5);
    EXPECT_EQ(stale.current, 18);
    stale.push(19, 0);
    stale.update(0.1);
    EXPECT_EQ(stale.current, 19);

    // A request older than 4 s is dropped before it can start.
    ReactionQueue late;
    late.push(15, 0);
    late.update(4.5);
    EXPECT_EQ(late.current, none);
    EXPECT_TRUE(late.queued.empty());
    ReactionQueue in_time;
    in_time.push(15, 0);
    in_time.update(3.9);
    EXPECT_EQ(in_time.current, 15);
}

TEST(Reactions, RefusalsAndCooldowns) {
    ReactionQueue q;
    q.push(2, 0);
    q.update(0.0);
    run(q, 1.0);
    EXPECT_FALSE(q.push(2, 0));  // 1 s into its 1.5 s refusal span
    run(q, 0.5);
    EXPECT_FALSE(q.push(2, 0));  // past the refusal span, inside its 2 s cool-down
    run(q, 0.5);
    EXPECT_TRUE(q.push(2, 0));  // at 2 s it is queued again
    // Cool-down: reaction 4 starts again only 3 s after it started.
    ReactionQueue c;
    c.push(4, 0);
    c.update(0.0);
    run(c, 1.0);
    EXPECT_FALSE(c.push(4, 0));
    run(c, 2.0);
    EXPECT_TRUE(c.push(4, 0));
    // Reaction 18 is refused outright while it plays.
    ReactionQueue e;
    e.push(18, 0);
    e.update(0.0);
    run(e, 5.0);
    EXPECT_FALSE(e.push(18, 0));
    e.end(18);
    EXPECT_EQ(e.current, none);
    // Ids outside the table are refused.
    EXPECT_FALSE(e.push(22, 0));
    EXPECT_FALSE(e.push(0xFFFF, 0));
}

TEST(Reactions, QuietSwitchMutes) {
    ReactionQueue q;
    EXPECT_TRUE(q.push(9, 0));
    EXPECT_TRUE(q.quiet);
    for (std::uint16_t id = 0; id < count; ++id) {
        if (id >= 7 && id <= 13)
            continue;
        SCOPED_TRACE(id);
        ReactionQueue fresh = q;
        const bool allowed = id == 1 || id == 2 || id == 3 || id == 16;
        EXPECT_EQ(fresh.push(id, 0), allowed);
    }
    EXPECT_TRUE(q.push(7, 120));
    EXPECT_EQ(q.tempo, 120);
    EXPECT_TRUE(q.push(8, 0));
    q.push(2, 0);
    q.update(0.0);
    EXPECT_TRUE(q.push(10, 0));  // reset: switches off, tempo gone, reaction 2 ends
    EXPECT_FALSE(q.quiet || q.busy || q.tempo);
    EXPECT_EQ(q.current, none);
}

TEST(Reactions, NudgeStreakAndOrder) {
    ReactionQueue q;
    int starts = 0;
    for (int i = 0; i < 4; ++i) {
        if (q.push(3, 0)) {
            q.update(0.0);
            if (q.current == 3)
                ++starts;
        }
        run(q, 8.0);  // past its 8 s cool-down
    }
    EXPECT_EQ(starts, 3);  // the fourth within a minute of the first is refused
    // Equal priorities start in the order asked; a refresh keeps its place,
    // takes the new argument and waits another 4 s.
    ReactionQueue o;
    o.push(1, 0);  // priority 7 for 1.8 s holds the others back
    o.update(0.0);
    o.push(17, 1);  // priority 2
    run(o, 1.0);
    o.push(15, 2);  // priority 2
    EXPECT_TRUE(o.push(17, 9));
    ASSERT_EQ(o.queued.size(), 2u);
    EXPECT_EQ(o.queued[0].id, 17);
    EXPECT_EQ(o.queued[0].at, o.clock);
    run(o, 0.9);
    EXPECT_EQ(o.current, 17);
    EXPECT_EQ(o.current_arg, 9);
}

}  // namespace
}  // namespace quenlo::creature::reaction
