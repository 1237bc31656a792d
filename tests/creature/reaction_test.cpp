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
    EXPECT_TRUE(q.push(Id::LookAround, 0));  // priority 2
    EXPECT_TRUE(q.push(Id::Think, 7));       // priority 3
    q.update(0.0);
    EXPECT_EQ(q.current, Id::Think);
    EXPECT_EQ(q.current_arg, 7);
    run(q, 1.0);  // think lasts 1 s, then the glance starts
    EXPECT_EQ(q.current, Id::LookAround);
    run(q, 1.5);
    EXPECT_EQ(q.current, none);

    // A request that cannot start within 4 s is dropped.
    ReactionQueue held;
    held.push(Id::Sad, 0);  // plays until ended, priority 8
    held.update(0.0);
    EXPECT_TRUE(held.push(Id::LookAround, 0));
    held.update(0.1);  // Sad has played less than 1.5 s and LookAround is lower
    EXPECT_EQ(held.current, Id::Sad);
    // After 1.5 s Sad gives way to anything queued.
    run(held, 1.5);
    EXPECT_EQ(held.current, Id::LookAround);

    // Sad holds lower requests for 1.5 s; Curious gives way to any at once.
    ReactionQueue stale;
    stale.push(Id::Sad, 0);
    stale.update(0.0);
    stale.push(Id::Curious, 0);  // priority 3
    run(stale, 1.0);
    EXPECT_EQ(stale.current, Id::Sad);
    run(stale, 0.5);
    EXPECT_EQ(stale.current, Id::Curious);
    stale.push(Id::Swat, 0);
    stale.update(0.1);
    EXPECT_EQ(stale.current, Id::Swat);

    // A request older than 4 s is dropped before it can start.
    ReactionQueue late;
    late.push(Id::LookAround, 0);
    late.update(4.5);
    EXPECT_EQ(late.current, none);
    EXPECT_TRUE(late.queued.empty());
    ReactionQueue in_time;
    in_time.push(Id::LookAround, 0);
    in_time.update(3.9);
    EXPECT_EQ(in_time.current, Id::LookAround);
}

TEST(Reactions, RefusalsAndCooldowns) {
    ReactionQueue q;
    q.push(Id::Sad, 0);
    q.update(0.0);
    run(q, 1.0);
    EXPECT_FALSE(q.push(Id::Sad, 0));  // 1 s into its 1.5 s refusal span
    run(q, 0.5);
    EXPECT_FALSE(q.push(Id::Sad, 0));  // past the refusal span, inside its 2 s cool-down
    run(q, 0.5);
    EXPECT_TRUE(q.push(Id::Sad, 0));  // at 2 s it is queued again
    // Cool-down: Surprise starts again only 3 s after it started.
    ReactionQueue c;
    c.push(Id::Surprise, 0);
    c.update(0.0);
    run(c, 1.0);
    EXPECT_FALSE(c.push(Id::Surprise, 0));
    run(c, 2.0);
    EXPECT_TRUE(c.push(Id::Surprise, 0));
    // Curious is refused outright while it plays.
    ReactionQueue e;
    e.push(Id::Curious, 0);
    e.update(0.0);
    run(e, 5.0);
    EXPECT_FALSE(e.push(Id::Curious, 0));
    e.end(Id::Curious);
    EXPECT_EQ(e.current, none);
    // Ids outside the table are refused.
    EXPECT_FALSE(e.push(Id{22}, 0));
    EXPECT_FALSE(e.push(Id::None, 0));
}

TEST(Reactions, QuietSwitchMutes) {
    ReactionQueue q;
    EXPECT_TRUE(q.push(Id::QuietOn, 0));
    EXPECT_TRUE(q.quiet);
    for (std::uint16_t n = 0; n < count; ++n) {
        const Id id{n};
        if (is_control(id))
            continue;
        SCOPED_TRACE(n);
        ReactionQueue fresh = q;
        const bool allowed =
            id == Id::Proud || id == Id::Sad || id == Id::Nudge || id == Id::Glance;
        EXPECT_EQ(fresh.push(id, 0), allowed);
    }
    EXPECT_TRUE(q.push(Id::SetTempo, 120));
    EXPECT_EQ(q.tempo, 120);
    EXPECT_TRUE(q.push(Id::BusyOn, 0));
    q.push(Id::Sad, 0);
    q.update(0.0);
    EXPECT_TRUE(q.push(Id::Reset, 0));  // switches off, tempo gone, Sad ends
    EXPECT_FALSE(q.quiet || q.busy || q.tempo);
    EXPECT_EQ(q.current, none);
}

TEST(Reactions, NudgeStreakAndOrder) {
    ReactionQueue q;
    int starts = 0;
    for (int i = 0; i < 4; ++i) {
        if (q.push(Id::Nudge, 0)) {
            q.update(0.0);
            if (q.current == Id::Nudge)
                ++starts;
        }
        run(q, 8.0);  // past its 8 s cool-down
    }
    EXPECT_EQ(starts, 3);  // the fourth within a minute of the first is refused
    // Equal priorities start in the order asked; a refresh keeps its place,
    // takes the new argument and waits another 4 s.
    ReactionQueue o;
    o.push(Id::Proud, 0);  // priority 7 for 1.8 s holds the others back
    o.update(0.0);
    o.push(Id::Remark, 1);  // priority 2
    run(o, 1.0);
    o.push(Id::LookAround, 2);  // priority 2
    EXPECT_TRUE(o.push(Id::Remark, 9));
    ASSERT_EQ(o.queued.size(), 2u);
    EXPECT_EQ(o.queued[0].id, Id::Remark);
    EXPECT_EQ(o.queued[0].at, o.clock);
    run(o, 0.9);
    EXPECT_EQ(o.current, Id::Remark);
    EXPECT_EQ(o.current_arg, 9);
}

}  // namespace
}  // namespace quenlo::creature::reaction
