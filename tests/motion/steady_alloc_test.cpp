// A steady frame update allocates nothing, standing or walking.

#include <gtest/gtest.h>

#include "allocations.hpp"
#include "steady_fixture.hpp"

namespace quenlo::motion::test {
namespace {

TEST(SteadyUpdate, AnUpdateAllocatesNothing) {
    struct Case {
        const char* name;
        creature::scene::State state;
        float speed;
    };
    const Case cases[] = {
        {"standing", creature::scene::State::Stand, 0},
        {"walking", creature::scene::State::Walk, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteadyAnimator animator(c.state, c.speed);
        // Counted from here because constructing the animator already runs its warm-up updates,
        // whose allocations must not enter the difference.
        const std::size_t before = bench::allocations();
        // At the fixture's 75 updates a second this is ten seconds, long enough for an allocation
        // that comes only now and then to show.
        for (int i = 0; i < 750; ++i)
            animator.step();
        EXPECT_EQ(bench::allocations() - before, 0u);
    }
}

}  // namespace
}  // namespace quenlo::motion::test
