/*
 * Checks how a session keeps snapshots and returns to its first one. Recording stores a snapshot
 * with the grown value held at that moment; resetting records the state it is given, clears grown
 * and hands back the starting state, or nothing when the two are equal.
 */
#include "module/pocket/session.hpp"

#include <gtest/gtest.h>

namespace quenlo::module::pocket::session {
namespace {

Snapshot state(int n, std::string active = "everyday") {
    Snapshot s{builtin_profiles(), std::move(active)};
    s.profiles[0].name = "state " + std::to_string(n);
    return s;
}

TEST(SessionTest, RecordSkipsRepeats) {
    Session session(state(0));
    session.record(state(1));
    // The repeat comes with another grown value and is still skipped: the snapshot alone decides.
    session.grown = place::Grown{1, 0, 0};
    session.record(state(1));
    ASSERT_EQ(session.steps.size(), 1u);
    EXPECT_EQ(session.steps[0].second, place::Grown{}) << "the grown value of the moment kept";
    session.record(state(2));
    ASSERT_EQ(session.steps.size(), 2u);
    EXPECT_EQ(session.steps[1].second, (place::Grown{1, 0, 0}));
}

TEST(SessionTest, KeepsTheNewestEightySteps) {
    Session session(state(0));
    for (int i = 1; i <= 81; ++i)
        session.record(state(i));
    // Of 81 records the oldest, state 1, is dropped, so the list starts at state 2.
    ASSERT_EQ(session.steps.size(), MAX_STEPS);
    EXPECT_EQ(session.steps.front().first, state(2));
    EXPECT_EQ(session.steps.back().first, state(81));
}

TEST(SessionTest, Reset) {
    Session session(state(0));
    EXPECT_EQ(session.reset(state(0)), std::nullopt);
    EXPECT_TRUE(session.steps.empty());

    session.grown = place::Grown{0, 1, 2};
    EXPECT_EQ(session.reset(state(1)), state(0));
    ASSERT_EQ(session.steps.size(), 1u);
    EXPECT_EQ(session.steps[0].first, state(1));
    EXPECT_EQ(session.grown, place::Grown{});
    EXPECT_EQ(session.reset(state(0)), std::nullopt);
}

TEST(SessionTest, TheActiveIdIsPartOfTheState) {
    EXPECT_NE(state(0, "work"), state(0, "everyday"));
    Session session(state(0));
    EXPECT_EQ(session.reset(state(0, "work")), state(0));
}

}  // namespace
}  // namespace quenlo::module::pocket::session
